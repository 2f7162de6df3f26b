// Grupo ED sin las instrucciones de bloque: aritmética de 16 bits, NEG, modos y retornos de
// interrupción, I y R, RRD y RLD, cargas por dirección, puertos por C y los códigos sin
// instrucción.
#include <gtest/gtest.h>

#include <cstdint>
#include <initializer_list>

#include "apoyo/maquina_de_prueba.h"
#include "z80/prefijos_apoyo.h"
#include "z80/registros.h"

namespace velmora::prueba {
namespace {

constexpr uint16_t kOrigen = 0x8000;

// Ejecuta ED op (y sus operandos) en kOrigen.
void EjecutaED(Maquina& m, std::initializer_list<uint8_t> resto) {
  Coloca(m, kOrigen, {0xED});
  Coloca(m, kOrigen + 1, resto);
  m.cpu.PC = kOrigen;
  EjecutaInstruccion(m);
}

struct CasoHL {
  uint8_t op;  // 4A 5A 6A 7A: ADC HL,rr; 42 52 62 72: SBC HL,rr (rr = BC DE HL SP)
  uint16_t hl, rr;
  bool acarreo;
  uint16_t resultado;
  int f;
};

// Comprobados a mano: H es el acarreo (o el préstamo) del bit 11 y P/V el desbordamiento de
// HL, rr y el acarreo juntos.
TEST(EDAritmetica16, ADCySBCdeHL) {
  const CasoHL casos[] = {
      {0x7A, 0x9010, 0xF000, false, 0x8010, 0x81},  // S y C, sin desbordamiento
      {0x4A, 0x7FFF, 0x0000, true, 0x8000, 0x94},   // el acarreo desborda
      {0x4A, 0x0000, 0x7FFF, true, 0x8000, 0x94},   // rr + acarreo = 0x8000 también desborda
      {0x5A, 0x0800, 0x0800, false, 0x1000, 0x10},  // acarreo del bit 11
      {0x5A, 0x00FF, 0x00FF, false, 0x01FE, 0x00},  // del byte bajo no hay H
      {0x6A, 0x8000, 0x8000, false, 0x0000, 0x45},  // ADC HL,HL: Z, P/V y C
      {0x62, 0x1234, 0x1234, true, 0xFFFF, 0x93},   // SBC HL,HL con acarreo
      {0x62, 0x1234, 0x1234, false, 0x0000, 0x42},  // SBC HL,HL sin acarreo
      {0x42, 0x1000, 0x0001, false, 0x0FFF, 0x12},  // préstamo del bit 12 al 11
      {0x42, 0x0100, 0x0001, false, 0x00FF, 0x02},  // préstamo del byte bajo: sin H
      {0x52, 0x8000, 0x0001, false, 0x7FFF, 0x16},  // desborda
      {0x52, 0x8000, 0x7FFF, true, 0x0000, 0x56},   // desborda por el acarreo
      {0x42, 0x0000, 0x7FFF, true, 0x8000, 0x93},   // rr + acarreo = 0x8000: no desborda
      {0x72, 0x7FFF, 0xFFFF, true, 0x7FFF, 0x13},
  };
  for (const CasoHL& c : casos) {
    SCOPED_TRACE(testing::Message() << std::hex << "ED " << int{c.op} << " HL=" << c.hl
                                    << " rr=" << c.rr << " acarreo=" << c.acarreo);
    auto m = NuevaMaquina();
    PonPar16(m->cpu, (c.op >> 4) & 3, c.rr);
    PonHL(m->cpu, c.hl);
    PonF(m->cpu, c.acarreo ? kBitC : 0);
    EjecutaED(*m, {c.op});
    EXPECT_EQ(HL(m->cpu), c.resultado);
    EXPECT_EQ(int{m->cpu.F}, c.f);
    EXPECT_EQ(m->cpu.tciclos, 15);
    EXPECT_EQ(m->cpu.PC, kOrigen + 2);
  }
}

// NEG y sus siete duplicados.
TEST(EDNeg, NiegaAconTodasLasBanderas) {
  const struct {
    uint8_t a, resultado;
    int f;
  } casos[] = {{0x80, 0x80, 0x87}, {0x00, 0x00, 0x42}, {0x01, 0xFF, 0x93}, {0x10, 0xF0, 0x83}};
  for (uint8_t op : {0x44, 0x4C, 0x54, 0x5C, 0x64, 0x6C, 0x74, 0x7C}) {
    for (const auto& c : casos) {
      SCOPED_TRACE(testing::Message() << std::hex << "ED " << int{op} << " A=" << int{c.a});
      auto m = NuevaMaquina();
      m->cpu.A = c.a;
      EjecutaED(*m, {op});
      EXPECT_EQ(int{m->cpu.A}, c.resultado);
      EXPECT_EQ(int{m->cpu.F}, c.f);
      EXPECT_EQ(m->cpu.tciclos, 8);
    }
  }
}

// RETN, RETI y sus duplicados: desapilan con la vuelta en 0xFFFF y dejan IFF como estaba.
TEST(EDRetorno, DesapilaSinTocarIFF) {
  for (uint8_t op : {0x45, 0x4D, 0x55, 0x5D, 0x65, 0x6D, 0x75, 0x7D}) {
    for (uint8_t iff : {0, 1}) {
      SCOPED_TRACE(testing::Message() << std::hex << "ED " << int{op} << " IFF=" << int{iff});
      auto m = NuevaMaquina();
      m->cpu.SP = 0xFFFF;
      m->cpu.IFF = iff;
      Coloca(*m, 0xFFFF, {0x34});
      Coloca(*m, 0x0000, {0x12});
      EjecutaED(*m, {op});
      EXPECT_EQ(m->cpu.PC, 0x1234);
      EXPECT_EQ(m->cpu.SP, 0x0001);
      EXPECT_EQ(m->cpu.IFF, iff);
      EXPECT_EQ(m->cpu.tciclos, 14);
    }
  }
}

TEST(EDModo, IMconSusDuplicados) {
  const struct {
    uint8_t op, modo;
  } casos[] = {{0x46, 0}, {0x4E, 0}, {0x66, 0}, {0x6E, 0},
               {0x56, 1}, {0x76, 1}, {0x5E, 2}, {0x7E, 2}};
  for (const auto& c : casos) {
    SCOPED_TRACE(testing::Message() << std::hex << "ED " << int{c.op});
    auto m = NuevaMaquina();
    m->cpu.IM = (c.modo + 1) % 3;
    EjecutaED(*m, {c.op});
    EXPECT_EQ(m->cpu.IM, c.modo);
    EXPECT_EQ(m->cpu.tciclos, 8);
  }
}

// Los segundos bytes sin instrucción: dos bytes de 8 T-estados que no hacen nada.
TEST(EDSinInstruccion, OchoTestadosSinEfecto) {
  for (uint8_t op : {0x00, 0x3F, 0x77, 0x7F, 0x80, 0xA4, 0xAF, 0xB7, 0xBC, 0xC0, 0xFF}) {
    SCOPED_TRACE(testing::Message() << std::hex << "ED " << int{op});
    auto m = NuevaMaquina();
    LlenaRegistros(m->cpu);
    m->cpu.R = 0x10;
    Coloca(*m, kOrigen, {0xED, op});
    const Registros antes = FotoRegistros(m->cpu);
    const auto memoria = m->memoria;
    m->cpu.PC = kOrigen;
    EjecutaInstruccion(*m);
    EXPECT_EQ(FotoRegistros(m->cpu), antes);
    EXPECT_TRUE(m->memoria == memoria);
    EXPECT_EQ(m->cpu.PC, kOrigen + 2);
    EXPECT_EQ(m->cpu.tciclos, 8);
    EXPECT_EQ(m->cpu.R, 0x12);
  }
}

// LD A,I y LD A,R: S y Z del valor, H = N = 0, C se queda y P/V copia IFF.
TEST(EDInterrupcion, LDAdeIyRcopiaIFFenPV) {
  for (uint8_t op : {0x57, 0x5F}) {
    for (uint8_t iff : {0, 1}) {
      SCOPED_TRACE(testing::Message() << std::hex << "ED " << int{op} << " IFF=" << int{iff});
      auto m = NuevaMaquina();
      m->cpu.I = 0x80;
      m->cpu.R = 0x00;
      m->cpu.R7 = 0x80;
      m->cpu.IFF = iff;
      PonF(m->cpu, kBitH | kBitN | kBitC);
      EjecutaED(*m, {op});
      EXPECT_EQ(int{m->cpu.A}, 0x80);
      EXPECT_EQ(int{m->cpu.F}, 0x81 | (iff ? 0x04 : 0));
      EXPECT_EQ(m->cpu.tciclos, 9);
    }
  }
}

TEST(EDInterrupcion, LDRdeAyLuegoLDAdeR) {
  auto m = NuevaMaquina();
  m->cpu.A = 0x85;
  EjecutaPrograma(*m, kOrigen, {0xED, 0x4F, 0xED, 0x5F}, 2);
  EXPECT_EQ(m->cpu.R7, 0x80);
  EXPECT_EQ(int{m->cpu.A}, 0x87);  // bit 7 de R7; 0x05 más las 2 de LD R,A
  EXPECT_EQ(m->cpu.tciclos, 18);
}

TEST(EDInterrupcion, LDIdeA) {
  auto m = NuevaMaquina();
  m->cpu.A = 0x5A;
  EjecutaED(*m, {0x47});
  EXPECT_EQ(m->cpu.I, 0x5A);
  EXPECT_EQ(m->cpu.tciclos, 9);
}

TEST(EDNibbles, RLDyRRD) {
  const struct {
    uint8_t op, a, byte, nuevaa, nuevobyte;
    int f;
  } casos[] = {
      {0x6F, 0x12, 0x34, 0x13, 0x42, 0x01},  // RLD; 0x13 de paridad impar, C se queda
      {0x67, 0x12, 0x34, 0x14, 0x23, 0x05},  // RRD; 0x14 de paridad par
      {0x6F, 0x80, 0x0F, 0x80, 0xF0, 0x81},
      {0x67, 0x00, 0x00, 0x00, 0x00, 0x45},
  };
  for (const auto& c : casos) {
    SCOPED_TRACE(testing::Message() << std::hex << "ED " << int{c.op} << " A=" << int{c.a});
    auto m = NuevaMaquina();
    m->cpu.A = c.a;
    PonHL(m->cpu, 0x9000);
    m->memoria[0x9000] = c.byte;
    PonF(m->cpu, kBitH | kBitN | kBitC);
    EjecutaED(*m, {c.op});
    EXPECT_EQ(int{m->cpu.A}, c.nuevaa);
    EXPECT_EQ(int{m->memoria[0x9000]}, c.nuevobyte);
    EXPECT_EQ(int{m->cpu.F}, c.f);
    EXPECT_EQ(m->cpu.tciclos, 18);
  }
}

// LD (nn),rr y LD rr,(nn), también los duplicados de HL (63 y 6B), con nn + 1 dando la vuelta.
TEST(EDCargas, PalabrasEnNNconVueltaEnFFFF) {
  for (uint8_t op : {0x43, 0x53, 0x63, 0x73, 0x4B, 0x5B, 0x6B, 0x7B}) {
    SCOPED_TRACE(testing::Message() << std::hex << "ED " << int{op});
    const int par = (op >> 4) & 3;
    const bool carga = op & 0x08;
    auto m = NuevaMaquina();
    m->cpu.SP = 0x7000;
    PonPar16(m->cpu, par, 0xA1B2);
    Coloca(*m, 0xFFFF, {0xC3});
    Coloca(*m, 0x0000, {0xD4});
    EjecutaED(*m, {op, 0xFF, 0xFF});
    if (carga) {
      EXPECT_EQ(Par16(m->cpu, par), 0xD4C3);
    } else {
      EXPECT_EQ(int{m->memoria[0xFFFF]}, 0xB2);
      EXPECT_EQ(int{m->memoria[0x0000]}, 0xA1);
    }
    EXPECT_EQ(m->cpu.PC, kOrigen + 4);
    EXPECT_EQ(m->cpu.tciclos, 20);
  }
}

// Escribir en la ROM no se hace, pero la instrucción acaba igual.
TEST(EDCargas, EscrituraEnROMseIgnora) {
  auto m = NuevaMaquina();
  m->limiterom = 0x4000;
  PonBC(m->cpu, 0x1234);
  EjecutaED(*m, {0x43, 0x00, 0x10});
  EXPECT_EQ(int{m->memoria[0x1000]}, 0);
  EXPECT_EQ(m->cpu.PC, kOrigen + 4);
  EXPECT_EQ(m->cpu.tciclos, 20);
}

// IN r,(C): el byte alto del puerto es B. Con B = 0xFE se elige la semifila de Z, que está
// pulsada; A = 0xFF no elegiría ninguna.
TEST(EDPuertos, INrDeCleeConBcomoByteAlto) {
  for (int r : {0, 1, 2, 3, 4, 5, 7}) {
    SCOPED_TRACE(testing::Message() << "registro " << r);
    auto m = NuevaMaquina();
    m->cpu.A = 0xFF;
    m->cpu.B = 0xFE;
    m->cpu.C = 0xFE;
    m->teclado.pulsada['Z'] = true;
    PonF(m->cpu, kBitH | kBitN | kBitC);
    EjecutaED(*m, {static_cast<uint8_t>(0x40 | r << 3)});
    EXPECT_EQ(int{LeeRegistro8(m->cpu, r)}, 0xFD);
    EXPECT_EQ(int{m->cpu.F}, 0x81);  // S de 0xFD, paridad impar, C se queda
    EXPECT_EQ(m->cpu.altopuerto, 2);
    EXPECT_EQ(m->cpu.tciclos, 12);
  }
}

// ED 70 lee el puerto y pone las banderas, pero no guarda el byte en ningún registro.
TEST(EDPuertos, IN_C_soloPoneBanderas) {
  auto m = NuevaMaquina();
  LlenaRegistros(m->cpu);
  m->cpu.B = 0xFD;
  m->cpu.C = 0xFE;  // semifila de A a G, nada pulsado: 0xFF
  Registros esperado = FotoRegistros(m->cpu);
  esperado.F = 0x84;
  EjecutaED(*m, {0x70});
  EXPECT_EQ(FotoRegistros(m->cpu), esperado);
  EXPECT_EQ(m->cpu.altopuerto, 2);
  EXPECT_EQ(m->cpu.tciclos, 12);
}

// OUT (C),r al puerto 0xFE pone el borde; ED 71 escribe un 0.
TEST(EDPuertos, OUTdeCyOUTdeCero) {
  const struct {
    uint8_t op, valor;
    int borde;
  } casos[] = {{0x79, 0x15, 5}, {0x41, 0xFE, 6}, {0x71, 0xFF, 0}};
  for (const auto& c : casos) {
    SCOPED_TRACE(testing::Message() << std::hex << "ED " << int{c.op});
    auto m = NuevaMaquina();
    m->cpu.C = 0xFE;
    m->cpu.A = c.valor;
    m->cpu.B = c.valor;
    m->cpu.H = c.valor;
    m->colorborde = 3;
    EjecutaED(*m, {c.op});
    EXPECT_EQ(m->colorborde, c.borde);
    EXPECT_EQ(m->cpu.tciclos, 12);
  }
}

}  // namespace
}  // namespace velmora::prueba
