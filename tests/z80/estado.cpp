// Estado del procesador, reinicio, pila y carga de F entera.
#include <gtest/gtest.h>

#include <array>

#include "apoyo/maquina_de_prueba.h"
#include "maquina/ejecuta.h"
#include "z80/banderas.h"
#include "z80/registros_cuadro.h"

namespace velmora {
namespace {

using prueba::Coloca;
using prueba::EjecutaPrograma;
using prueba::NuevaMaquina;

TEST(Reinicio, DejaLosValoresDeArranqueYConservaPCyR) {
  auto m = NuevaMaquina();
  Z80& z = m->cpu;
  z.A = z.B = z.L = z.Aprima = z.Lprima = 0x55;
  z.IX = z.IY = 0x1234;
  z.SP = 0;
  z.fS = kBitS;
  z.fC = kBitC;
  z.F = 0xFF;
  z.I = 0;
  z.IM = 2;
  z.IFF = 0;
  z.enhalt = 1;
  z.tciclos = 500;
  z.PC = 0x4321;
  z.R = 0x9A;
  z.R7 = 0x80;
  m->memoria.fill(0xAA);

  ReiniciaZ80(*m);

  EXPECT_EQ(z.A, 0);
  EXPECT_EQ(z.B, 0);
  EXPECT_EQ(z.L, 0);
  EXPECT_EQ(z.Aprima, 0);
  EXPECT_EQ(z.Lprima, 0);
  EXPECT_EQ(z.IX, 0);
  EXPECT_EQ(z.IY, 0);
  EXPECT_EQ(z.SP, 0xFFFF);
  EXPECT_EQ(z.F, 0);
  EXPECT_EQ(z.fS | z.fZ | z.fH | z.fPV | z.fN | z.fC, 0);
  EXPECT_EQ(z.I, 0x3F);
  EXPECT_EQ(z.IM, 0);
  EXPECT_EQ(z.IFF, 1);
  EXPECT_EQ(z.enhalt, 0);
  EXPECT_EQ(z.tciclos, 0);
  EXPECT_EQ(z.tciclosporcuadro, 70000);
  EXPECT_EQ(z.PC, 0x4321);
  EXPECT_EQ(z.R, 0x9A);
  EXPECT_EQ(z.R7, 0x80);
  for (uint8_t b : m->memoria) ASSERT_EQ(b, 0);
}

// PUSH BC con la pila en los bordes de la memoria: las direcciones dan la vuelta.
TEST(Pila, ApilaDandoLaVueltaEnLosBordes) {
  struct Caso {
    uint16_t sp, alto, bajo, spdespues;
  };
  for (const Caso c : {Caso{0x0000, 0xFFFF, 0xFFFE, 0xFFFE}, Caso{0x0001, 0x0000, 0xFFFF, 0xFFFF},
                       Caso{0x8000, 0x7FFF, 0x7FFE, 0x7FFE}}) {
    auto m = NuevaMaquina();
    m->cpu.SP = c.sp;
    PonBC(m->cpu, 0x12AB);
    EjecutaPrograma(*m, 0x9000, {0xC5});
    EXPECT_EQ(m->memoria[c.alto], 0x12) << std::hex << c.sp;
    EXPECT_EQ(m->memoria[c.bajo], 0xAB) << std::hex << c.sp;
    EXPECT_EQ(m->cpu.SP, c.spdespues) << std::hex << c.sp;
  }
}

TEST(Pila, DesapilaDandoLaVueltaEn0xFFFF) {
  auto m = NuevaMaquina();
  m->cpu.SP = 0xFFFF;
  Coloca(*m, 0xFFFF, {0x34});
  Coloca(*m, 0x0000, {0x12});
  EjecutaPrograma(*m, 0x9000, {0xD1});  // POP DE
  EXPECT_EQ(DE(m->cpu), 0x1234);
  EXPECT_EQ(m->cpu.SP, 0x0001);
}

TEST(Pila, LaPilaPasaPorLaGuardaDeLaRom) {
  auto m = NuevaMaquina();
  m->limiterom = 0x4000;
  m->cpu.SP = 0x4001;
  PonBC(m->cpu, 0x12AB);
  EjecutaPrograma(*m, 0x9000, {0xC5});
  EXPECT_EQ(m->memoria[0x4000], 0x12);
  EXPECT_EQ(m->memoria[0x3FFF], 0x00);  // rechazada
  EXPECT_EQ(m->cpu.SP, 0x3FFF);
}

// POP AF carga F entera, bits 3 y 5 incluidos, y PUSH AF la devuelve igual; la siguiente
// instrucción que toca banderas compone F sin ellos.
TEST(RegistroF, PopAfYPushAfConservanFEntera) {
  auto m = NuevaMaquina();
  m->cpu.SP = 0x9000;
  Coloca(*m, 0x9000, {0xFF, 0x12});
  EjecutaPrograma(*m, 0x8000, {0xF1, 0xF5}, 2);  // POP AF; PUSH AF
  const Z80& z = m->cpu;
  EXPECT_EQ(z.A, 0x12);
  EXPECT_EQ(z.F, 0xFF);
  EXPECT_EQ(z.fS, kBitS);
  EXPECT_EQ(z.fZ, kBitZ);
  EXPECT_EQ(z.fH, kBitH);
  EXPECT_EQ(z.fPV, kBitPV);
  EXPECT_EQ(z.fN, kBitN);
  EXPECT_EQ(z.fC, kBitC);
  EXPECT_EQ(m->memoria[0x9000], 0xFF);
  EXPECT_EQ(m->memoria[0x9001], 0x12);

  EjecutaPrograma(*m, 0x8002, {0x37});  // SCF
  EXPECT_EQ(z.F, 0xC5);
}

// En el bucle de un cuadro F sólo se compone donde se lee: PUSH AF y EX AF,AF' la ven igual
// que si se compusiera tras cada instrucción, y al acabar está al día.
TEST(RegistroF, EnElBucleDelCuadroSeLeeComoSiSeCompusieraSiempre) {
  auto m = NuevaMaquina();
  m->cpu.SP = 0x9000;
  Coloca(*m, 0x9000, {0xFF, 0x88});
  // POP AF; PUSH AF; POP DE; PUSH DE; POP AF; SCF; PUSH AF; POP BC; EX AF,AF' dos veces;
  // ADD A,A; PUSH AF; DI; HALT.
  Coloca(*m, 0x8000,
         {0xF1, 0xF5, 0xD1, 0xD5, 0xF1, 0x37, 0xF5, 0xC1, 0x08, 0x08, 0x87, 0xF5, 0xF3, 0x76});
  m->cpu.PC = 0x8000;
  ASSERT_TRUE(EjecutaCuadro(*m, true));
  EXPECT_EQ(m->cpu.E, 0xFF);  // F entera, bits 3 y 5 incluidos
  EXPECT_EQ(m->cpu.C, 0xC5);  // SCF tras POP AF: ya sin ellos
  // 0x88 + 0x88: H, P/V y C.
  EXPECT_EQ(m->memoria[0x9000], kBitH | kBitPV | kBitC);
  EXPECT_EQ(m->memoria[0x9001], 0x10);
  EXPECT_EQ(m->cpu.F, kBitH | kBitPV | kBitC);
}

TEST(RegistroF, ExAfDosVecesLoDejaTodoComoEstaba) {
  auto m = NuevaMaquina();
  Z80& z = m->cpu;
  z.A = 0x12;
  z.F = 0x28 | kBitS | kBitC;  // con los bits 3 y 5
  DescomponeF(z);
  z.Aprima = 0x34;
  z.Fprima = kBitZ | kBitN;

  EjecutaPrograma(*m, 0x8000, {0x08});
  EXPECT_EQ(z.A, 0x34);
  EXPECT_EQ(z.F, kBitZ | kBitN);
  EXPECT_EQ(z.fZ, kBitZ);
  EXPECT_EQ(z.fN, kBitN);
  EXPECT_EQ(z.fS | z.fC | z.fH | z.fPV, 0);

  EjecutaPrograma(*m, 0x8001, {0x08});
  EXPECT_EQ(z.A, 0x12);
  EXPECT_EQ(z.F, 0x28 | kBitS | kBitC);
  EXPECT_EQ(z.Aprima, 0x34);
  EXPECT_EQ(z.Fprima, kBitZ | kBitN);
  EXPECT_EQ(z.fS, kBitS);
  EXPECT_EQ(z.fC, kBitC);
  EXPECT_EQ(z.fZ | z.fN | z.fH | z.fPV, 0);
}

// Los registros de un cuadro guardan S, Z, H y C de otra forma: lo que sale de ellos al
// devolverlos es lo que los bytes de Z80 tendrían con las mismas operaciones, y lo que no son
// esas banderas pasa tal cual, ida y vuelta.
TEST(RegistrosDeUnCuadro, DanLasMismasBanderasQueLosBytes) {
  for (int f = 0; f < 256; ++f) {
    Z80 bytes;
    bytes.F = static_cast<uint8_t>(f);
    DescomponeF(bytes);
    bytes.F = static_cast<uint8_t>(f ^ 0x28);  // F no se recompone al pasar
    bytes.fpendiente = static_cast<uint8_t>(f & 1);
    bytes.A = static_cast<uint8_t>(f + 1);
    bytes.instrucciones = 1000u + static_cast<unsigned>(f);
    Z80EnCuadro cuadro;
    cuadro.Toma(bytes);
    Z80 vuelta;
    cuadro.Devuelve(vuelta);
    EXPECT_EQ(SumaDeBanderas(vuelta), SumaDeBanderas(bytes)) << f;
    EXPECT_EQ(vuelta.F, bytes.F);
    EXPECT_EQ(vuelta.fpendiente, bytes.fpendiente);
    EXPECT_EQ(vuelta.A, bytes.A);
    EXPECT_EQ(vuelta.instrucciones, bytes.instrucciones);
    EXPECT_EQ(SumaDeBanderas(cuadro), SumaDeBanderas(bytes)) << f;

    // Cada forma de poner una bandera, con valores que llevan otros bits además del suyo.
    const auto v = static_cast<uint8_t>(f);
    const unsigned x = static_cast<unsigned>(f) * 0x0101u;
    const auto pon = [&](auto& z, int como) {
      switch (como) {
        case 0: PonSigno(z, v); break;
        case 1: PonCero(z, v & 1); break;
        case 2: PonSignoCero(z, v); break;
        case 3: PonMedioAcarreo(z, x); break;
        case 4: PonAcarreo(z, x); break;
        default: PonSignoCero16(z, static_cast<uint16_t>(x ^ 0x8000)); break;
      }
    };
    for (int como = 0; como < 6; ++como) {
      Z80 esperado = bytes;
      pon(esperado, como);
      Z80EnCuadro puesto;
      puesto.Toma(bytes);
      pon(puesto, como);
      EXPECT_EQ(SumaDeBanderas(puesto), SumaDeBanderas(esperado)) << f << " " << como;
      EXPECT_EQ(Acarreo(puesto), Acarreo(esperado)) << f << " " << como;
      puesto.Devuelve(vuelta);
      const auto seis = [](const Z80& z) {
        return std::array<uint8_t, 6>{z.fS, z.fZ, z.fH, z.fPV, z.fN, z.fC};
      };
      EXPECT_EQ(seis(vuelta), seis(esperado)) << f << " " << como;
    }
  }
}

TEST(Intercambios, ExxYExDeHl) {
  auto m = NuevaMaquina();
  Z80& z = m->cpu;
  PonBC(z, 0x1111);
  PonDE(z, 0x2222);
  PonHL(z, 0x3333);
  z.Bprima = 0x44;
  z.Cprima = 0x45;
  z.Dprima = 0x55;
  z.Eprima = 0x56;
  z.Hprima = 0x66;
  z.Lprima = 0x67;
  EjecutaPrograma(*m, 0x8000, {0xD9, 0xEB}, 2);  // EXX; EX DE,HL
  EXPECT_EQ(BC(z), 0x4445);
  EXPECT_EQ(DE(z), 0x6667);
  EXPECT_EQ(HL(z), 0x5556);
  EXPECT_EQ(Par(z.Bprima, z.Cprima), 0x1111);
  EXPECT_EQ(Par(z.Dprima, z.Eprima), 0x2222);
  EXPECT_EQ(Par(z.Hprima, z.Lprima), 0x3333);
}

TEST(Intercambios, ExSpHlDandoLaVueltaEn0xFFFF) {
  auto m = NuevaMaquina();
  Z80& z = m->cpu;
  z.SP = 0xFFFF;
  PonHL(z, 0x1234);
  Coloca(*m, 0xFFFF, {0xCD});
  Coloca(*m, 0x0000, {0xAB});
  EjecutaPrograma(*m, 0x8000, {0xE3});
  EXPECT_EQ(HL(z), 0xABCD);
  EXPECT_EQ(m->memoria[0xFFFF], 0x34);
  EXPECT_EQ(m->memoria[0x0000], 0x12);
  EXPECT_EQ(z.SP, 0xFFFF);
  EXPECT_EQ(z.tciclos, 19);
}

}  // namespace
}  // namespace velmora
