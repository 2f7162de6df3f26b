// El ciclo de instrucción: T-estados de cada forma, avance de R, HALT, puertos y el paso al
// fin de cuadro.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "apoyo/maquina_de_prueba.h"
#include "io/teclado.h"
#include "maquina/puertos.h"
#include "io/teclas_virtuales.h"
#include "z80/banderas.h"

namespace velmora {
namespace {

using prueba::Coloca;
using prueba::EjecutaPrograma;
using prueba::NuevaMaquina;

struct CasoTiempo {
  std::string nombre;
  std::vector<uint8_t> bytes;
  uint8_t f;         // banderas antes (para las condiciones)
  uint8_t b;         // B antes (para DJNZ)
  int tciclos;
  uint16_t pcdespues;
};

// Cada instrucción desde 0x8000, con HL = 0x9000, SP = 0xA000 y la pila llena de ceros.
TEST(Ciclo, TEstadosYSiguienteInstruccion) {
  constexpr uint8_t Z = kBitZ;
  const std::vector<CasoTiempo> casos = {
      {"NOP", {0x00}, 0, 0, 4, 0x8001},
      {"LD BC,nn", {0x01, 0x34, 0x12}, 0, 0, 10, 0x8003},
      {"LD (BC),A", {0x02}, 0, 0, 7, 0x8001},
      {"INC BC", {0x03}, 0, 0, 6, 0x8001},
      {"INC B", {0x04}, 0, 0, 4, 0x8001},
      {"LD B,n", {0x06, 0x12}, 0, 0, 7, 0x8002},
      {"EX AF,AF'", {0x08}, 0, 0, 4, 0x8001},
      {"ADD HL,BC", {0x09}, 0, 0, 11, 0x8001},
      {"DEC BC", {0x0B}, 0, 0, 6, 0x8001},
      {"DJNZ sin salto", {0x10, 0x10}, 0, 1, 8, 0x8002},
      {"DJNZ con salto", {0x10, 0x10}, 0, 2, 13, 0x8012},
      {"JR d", {0x18, 0x05}, 0, 0, 12, 0x8007},
      {"JR NZ sin salto", {0x20, 0x05}, Z, 0, 7, 0x8002},
      {"JR NZ con salto", {0x20, 0x05}, 0, 0, 12, 0x8007},
      {"JR C con salto", {0x38, 0xFE}, kBitC, 0, 12, 0x8000},
      {"LD (nn),HL", {0x22, 0x00, 0xB0}, 0, 0, 16, 0x8003},
      {"LD HL,(nn)", {0x2A, 0x00, 0xB0}, 0, 0, 16, 0x8003},
      {"LD (nn),A", {0x32, 0x00, 0xB0}, 0, 0, 13, 0x8003},
      {"LD A,(nn)", {0x3A, 0x00, 0xB0}, 0, 0, 13, 0x8003},
      {"INC (HL)", {0x34}, 0, 0, 11, 0x8001},
      {"DEC (HL)", {0x35}, 0, 0, 11, 0x8001},
      {"LD (HL),n", {0x36, 0x12}, 0, 0, 10, 0x8002},
      {"DAA", {0x27}, 0, 0, 4, 0x8001},
      {"LD B,C", {0x41}, 0, 0, 4, 0x8001},
      {"LD B,(HL)", {0x46}, 0, 0, 7, 0x8001},
      {"LD (HL),B", {0x70}, 0, 0, 7, 0x8001},
      {"HALT", {0x76}, 0, 0, 4, 0x8001},
      {"ADD A,B", {0x80}, 0, 0, 4, 0x8001},
      {"SBC A,(HL)", {0x9E}, 0, 0, 7, 0x8001},
      {"CP n", {0xFE, 0x01}, 0, 0, 7, 0x8002},
      {"RET NZ sin salto", {0xC0}, Z, 0, 5, 0x8001},
      {"RET NZ con salto", {0xC0}, 0, 0, 11, 0x0000},
      {"RET", {0xC9}, 0, 0, 10, 0x0000},
      {"POP BC", {0xC1}, 0, 0, 10, 0x8001},
      {"PUSH BC", {0xC5}, 0, 0, 11, 0x8001},
      {"JP nn", {0xC3, 0x00, 0x90}, 0, 0, 10, 0x9000},
      {"JP Z sin salto", {0xCA, 0x00, 0x90}, 0, 0, 10, 0x8003},
      {"JP PE con salto", {0xEA, 0x00, 0x90}, kBitPV, 0, 10, 0x9000},
      {"CALL nn", {0xCD, 0x00, 0x90}, 0, 0, 17, 0x9000},
      {"CALL M sin salto", {0xFC, 0x00, 0x90}, 0, 0, 10, 0x8003},
      {"CALL M con salto", {0xFC, 0x00, 0x90}, kBitS, 0, 17, 0x9000},
      {"RST 38", {0xFF}, 0, 0, 11, 0x0038},
      {"OUT (n),A", {0xD3, 0xFF}, 0, 0, 11, 0x8002},
      {"IN A,(n)", {0xDB, 0xFF}, 0, 0, 11, 0x8002},
      {"EXX", {0xD9}, 0, 0, 4, 0x8001},
      {"EX (SP),HL", {0xE3}, 0, 0, 19, 0x8001},
      {"JP (HL)", {0xE9}, 0, 0, 4, 0x9000},
      {"EX DE,HL", {0xEB}, 0, 0, 4, 0x8001},
      {"DI", {0xF3}, 0, 0, 4, 0x8001},
      {"EI", {0xFB}, 0, 0, 4, 0x8001},
      {"LD SP,HL", {0xF9}, 0, 0, 6, 0x8001},
  };
  for (const CasoTiempo& c : casos) {
    auto m = NuevaMaquina();
    Z80& z = m->cpu;
    PonHL(z, 0x9000);
    z.SP = 0xA000;
    z.B = c.b;
    z.F = c.f;
    DescomponeF(z);
    for (size_t i = 0; i < c.bytes.size(); ++i) m->memoria[0x8000 + i] = c.bytes[i];
    z.PC = 0x8000;
    EjecutaInstruccion(*m);
    EXPECT_EQ(z.tciclos, c.tciclos) << c.nombre;
    EXPECT_EQ(z.PC, c.pcdespues) << c.nombre;
  }
}

// R sube floor((T - 3) / 4) + 1 por instrucción, con sus ocho bits; DJNZ cuenta uno menos.
TEST(Ciclo, AvanceDeR) {
  struct Caso {
    std::vector<uint8_t> bytes;
    uint8_t b, rantes, rdespues;
  };
  const std::vector<Caso> casos = {
      {{0x00}, 0, 0x10, 0x11},                    // 4
      {{0x02}, 0, 0x10, 0x12},                    // 7
      {{0x01, 0, 0}, 0, 0x10, 0x12},              // 10
      {{0x34}, 0, 0x10, 0x13},                    // 11
      {{0x22, 0, 0xB0}, 0, 0x10, 0x14},           // 16
      {{0xCD, 0, 0x90}, 0, 0x10, 0x14},           // 17
      {{0xE3}, 0, 0x10, 0x15},                    // 19
      {{0x10, 0x00}, 1, 0x10, 0x11},              // DJNZ sin salto, 8
      {{0x10, 0x00}, 2, 0x10, 0x12},              // DJNZ con salto, 13
      {{0x00}, 0, 0x7F, 0x80},                    // el bit 7 también cuenta
      {{0x00}, 0, 0xFF, 0x00},
  };
  for (const Caso& c : casos) {
    auto m = NuevaMaquina();
    PonHL(m->cpu, 0x9000);
    m->cpu.SP = 0xA000;
    m->cpu.B = c.b;
    m->cpu.R = c.rantes;
    for (size_t i = 0; i < c.bytes.size(); ++i) m->memoria[0x8000 + i] = c.bytes[i];
    m->cpu.PC = 0x8000;
    EjecutaInstruccion(*m);
    EXPECT_EQ(m->cpu.R, c.rdespues) << std::hex << int{c.bytes[0]} << " R " << int{c.rantes};
  }
}

// Tras cada instrucción tciclosprevios señala su final, que es el comienzo de la siguiente: el
// altavoz fecha por él las escrituras del puerto.
TEST(Ciclo, CadaInstruccionDejaSuFinEnTciclosprevios) {
  auto m = NuevaMaquina();
  std::vector<uint8_t> nops(160, 0x00);
  for (size_t i = 0; i < nops.size(); ++i) m->memoria[0x8000 + i] = nops[i];
  m->cpu.PC = 0x8000;
  for (int i = 0; i < 160; ++i) EjecutaInstruccion(*m);
  EXPECT_EQ(m->cpu.tciclosprevios, 640);
  EXPECT_EQ(m->cpu.tciclos, 640);
}

// HALT deja PC en el byte siguiente; parado, cada llamada cuesta 4 T-estados, sube R y no
// ejecuta nada.
TEST(Ciclo, HaltEsperaSinEjecutar) {
  auto m = NuevaMaquina();
  Z80& z = m->cpu;
  z.R = 0;
  EjecutaPrograma(*m, 0x8000, {0x76, 0x3C});  // HALT; INC A
  EXPECT_EQ(z.PC, 0x8001);
  EXPECT_EQ(z.enhalt, 1);
  for (int i = 0; i < 5; ++i) EjecutaInstruccion(*m);
  EXPECT_EQ(z.PC, 0x8001);
  EXPECT_EQ(z.A, 0);
  EXPECT_EQ(z.tciclos, 24);
  EXPECT_EQ(z.R, 6);
}

// IN A,(n): A toma lo que dé el lector de puertos con A como byte alto; ninguna bandera cambia.
TEST(Puertos, InANoTocaLasBanderas) {
  for (const uint8_t puerto : {uint8_t{0xFE}, uint8_t{0x1F}}) {
    auto m = NuevaMaquina();
    Z80& z = m->cpu;
    z.A = 0xFE;
    z.altopuerto = 2;
    z.F = 0xFF;
    DescomponeF(z);
    m->teclado.pulsada[VK_SHIFT] = true;  // con A = 0xFE baja un bit
    z.altopuerto = 1;
    const uint8_t esperado = LeePuerto(*m, puerto);
    z.altopuerto = 2;

    EjecutaPrograma(*m, 0x8000, {0xDB, puerto});
    EXPECT_EQ(z.A, esperado) << int{puerto};
    EXPECT_EQ(z.altopuerto, 1);
    EXPECT_EQ(z.F, 0xFF);
    EXPECT_EQ(z.fS | z.fZ | z.fH | z.fPV | z.fN | z.fC, 0xD7);
  }
}

// La instrucción que llega a 70000 T-estados cierra el cuadro; lo que pasa de 70000 se pierde.
TEST(Ciclo, FinDeCuadroA70000) {
  struct Caso {
    int32_t antes;
    uint8_t codigo;
    int32_t despues;
  };
  for (const Caso c : {Caso{69995, 0x00, 69999}, Caso{69996, 0x00, 0}, Caso{69999, 0x01, 0}}) {
    auto m = NuevaMaquina();
    m->cpu.IFF = 0;
    m->cpu.tciclos = c.antes;
    m->cpu.tciclosprevios = c.antes;
    EjecutaPrograma(*m, 0x8000, {c.codigo, 0x00, 0x00});
    EXPECT_EQ(m->cpu.tciclos, c.despues) << c.antes;
    EXPECT_EQ(m->cpu.tciclosprevios, c.despues) << c.antes;
  }
}

TEST(Ciclo, ElCuadroSiguienteEmpiezaEnCero) {
  auto m = NuevaMaquina();
  m->cpu.IFF = 0;
  m->cpu.tciclos = m->cpu.tciclosprevios = 69999;
  Coloca(*m, 0x8000, {0xE3, 0x00});  // EX (SP),HL: 19 T-estados, hasta 70018
  m->cpu.PC = 0x8000;
  EjecutaInstruccion(*m);
  EjecutaInstruccion(*m);
  EXPECT_EQ(m->cpu.tciclos, 4);
  EXPECT_EQ(m->cpu.PC, 0x8002);
}

// EjecutaCuadro es el bucle de EjecutaInstruccion hasta que tciclos vuelve a 0, ni una más;
// también cuando espera en HALT (que adelanta de una vez) a mitad de cuadro.
TEST(Ciclo, EjecutaCuadroParaTrasElFinDeCuadro) {
  auto paso = NuevaMaquina();
  auto cuadro = NuevaMaquina();
  for (Maquina* m : {paso.get(), cuadro.get()}) {
    m->cpu.IM = 1;
    m->cpu.SP = 0xF000;
    // EI; RET en 0x38; el programa cuenta un rato y espera en HALT al fin del cuadro.
    Coloca(*m, 0x0038, {0xFB, 0xC9});
    Coloca(*m, 0x8000, {0x06, 0x00, 0x3C, 0x23, 0x10, 0xFC, 0x76, 0x18, 0xF7});
    m->cpu.PC = 0x8000;
  }
  for (int i = 0; i < 3; ++i) {
    do {
      EjecutaInstruccion(*paso);
    } while (paso->cpu.tciclos != 0);
    EjecutaCuadro(*cuadro);
    EXPECT_EQ(cuadro->cpu.PC, 0x0038);
    EXPECT_EQ(cuadro->cpu.PC, paso->cpu.PC);
    EXPECT_EQ(HL(cuadro->cpu), HL(paso->cpu));
    EXPECT_EQ(cuadro->cpu.A, paso->cpu.A);
    EXPECT_EQ(cuadro->cpu.R, paso->cpu.R);
    EXPECT_EQ(cuadro->cpu.tciclos, 0);
    EXPECT_EQ(cuadro->cpu.SP, paso->cpu.SP);
    EXPECT_EQ(cuadro->memoria[0xEFFE], paso->memoria[0xEFFE]);  // la vuelta tras el HALT
  }
  EXPECT_EQ(HL(cuadro->cpu), 3 * 256);
}

}  // namespace
}  // namespace velmora
