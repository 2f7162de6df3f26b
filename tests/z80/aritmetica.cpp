// Aritmética de 8 y 16 bits, el ajuste decimal y sus banderas, a través de las instrucciones.
#include <gtest/gtest.h>

#include "apoyo/maquina_de_prueba.h"
#include "z80/aritmetica.h"
#include "z80/banderas.h"

namespace velmora {
namespace {

using prueba::EjecutaPrograma;
using prueba::NuevaMaquina;

void PonF(Z80& z, uint8_t f) {
  z.F = f;
  DescomponeF(z);
}

// Un operando inmediato: ADD C6, ADC CE, SUB D6, SBC DE, AND E6, XOR EE, OR F6, CP FE.
struct CasoAlu {
  uint8_t codigo, a, v, fantes, adespues, fdespues;
};

void CompruebaAlu(const CasoAlu& c) {
  auto m = NuevaMaquina();
  m->cpu.A = c.a;
  PonF(m->cpu, c.fantes);
  EjecutaPrograma(*m, 0x8000, {c.codigo, c.v});
  EXPECT_EQ(m->cpu.A, c.adespues) << std::hex << int{c.codigo} << " " << int{c.a} << " " << int{c.v};
  EXPECT_EQ(m->cpu.F, c.fdespues) << std::hex << int{c.codigo} << " " << int{c.a} << " " << int{c.v};
  EXPECT_EQ(m->cpu.tciclos, 7);
}

// Calculadas a mano. ADC y SBC toman H de los nibbles bajos y el acarreo juntos, y P/V del
// desbordamiento de A, v y el acarreo juntos.
TEST(Alu, SumaConAcarreo) {
  constexpr uint8_t C = kBitC;
  for (const CasoAlu& c : {
           CasoAlu{0xCE, 0x00, 0x0F, C, 0x10, 0x10},  // H por el acarreo
           CasoAlu{0xCE, 0x0E, 0x01, C, 0x10, 0x10},
           CasoAlu{0xCE, 0x7F, 0x00, C, 0x80, 0x94},  // desborda por el acarreo
           CasoAlu{0xCE, 0x00, 0x7F, C, 0x80, 0x94},  // v + c = 0x80 no cuenta como negativo
           CasoAlu{0xCE, 0xFF, 0xFF, C, 0xFF, 0x91},
           CasoAlu{0xCE, 0x80, 0xFF, C, 0x80, 0x91},
           CasoAlu{0xCE, 0x01, 0xFF, 0, 0x00, 0x51},
           CasoAlu{0xCE, 0x80, 0x80, 0, 0x00, 0x45},
           CasoAlu{0xC6, 0x00, 0x0F, C, 0x0F, 0x00},  // ADD no mira el acarreo
           CasoAlu{0xC6, 0x7F, 0x01, 0, 0x80, 0x94},
       }) {
    CompruebaAlu(c);
  }
}

TEST(Alu, RestaConAcarreo) {
  constexpr uint8_t C = kBitC;
  for (const CasoAlu& c : {
           CasoAlu{0xDE, 0x10, 0x0F, C, 0x00, 0x52},  // H por el acarreo
           CasoAlu{0xDE, 0x80, 0x00, C, 0x7F, 0x16},  // desborda por el acarreo
           CasoAlu{0xDE, 0x00, 0x7F, C, 0x80, 0x93},  // 0 - 127 - 1 = -128 no desborda
           CasoAlu{0xDE, 0x00, 0xFF, C, 0x00, 0x53},
           CasoAlu{0xDE, 0x7F, 0xFF, C, 0x7F, 0x13},
           CasoAlu{0xDE, 0x05, 0x03, 0, 0x02, 0x02},
           CasoAlu{0xD6, 0x80, 0x01, C, 0x7F, 0x16},  // SUB no mira el acarreo
           CasoAlu{0xD6, 0x00, 0x01, 0, 0xFF, 0x93},
       }) {
    CompruebaAlu(c);
  }
}

// P/V es el desbordamiento con signo, para todo A y v: con acarreo 0 fijo (ADD, SUB y CP, que
// lo toman de la operación del anfitrión) y con el acarreo de las banderas (ADC y SBC).
TEST(Alu, DesbordamientoDeTodasLasSumasYRestas) {
  for (int a = 0; a < 256; ++a) {
    for (int v = 0; v < 256; ++v) {
      const int sa = static_cast<int8_t>(a), sv = static_cast<int8_t>(v);
      const auto desborda = [](int r) { return r < -128 || r > 127 ? kBitPV : 0; };
      Z80 z;
      z.A = static_cast<uint8_t>(a);
      SumaA(z, static_cast<uint8_t>(v), 0);
      EXPECT_EQ(z.fPV, desborda(sa + sv)) << a << " + " << v;
      z.A = static_cast<uint8_t>(a);
      RestaA(z, static_cast<uint8_t>(v), 0);
      EXPECT_EQ(z.fPV, desborda(sa - sv)) << a << " - " << v;
      z.A = static_cast<uint8_t>(a);
      PonF(z, kBitC);
      SumaA(z, static_cast<uint8_t>(v), Acarreo(z));
      EXPECT_EQ(z.fPV, desborda(sa + sv + 1)) << a << " + " << v << " + 1";
      z.A = static_cast<uint8_t>(a);
      PonF(z, kBitC);
      RestaA(z, static_cast<uint8_t>(v), Acarreo(z));
      EXPECT_EQ(z.fPV, desborda(sa - sv - 1)) << a << " - " << v << " - 1";
    }
  }
}

TEST(Alu, ComparaSinCambiarA) {
  for (const CasoAlu& c : {
           CasoAlu{0xFE, 0x3C, 0x0F, 0, 0x3C, 0x12},
           CasoAlu{0xFE, 0x80, 0x01, 0, 0x80, 0x16},
           CasoAlu{0xFE, 0x42, 0x42, 0, 0x42, 0x42},
           CasoAlu{0xFE, 0x00, 0x01, 0, 0x00, 0x93},
       }) {
    CompruebaAlu(c);
  }
}

// AND pone H; las tres quitan C y N y dan la paridad del resultado.
TEST(Alu, OperacionesLogicas) {
  constexpr uint8_t todas = 0xD7;
  for (const CasoAlu& c : {
           CasoAlu{0xE6, 0xF3, 0x0F, todas, 0x03, 0x14},
           CasoAlu{0xE6, 0xF0, 0x0F, 0, 0x00, 0x54},
           CasoAlu{0xEE, 0x5A, 0x5A, todas, 0x00, 0x44},
           CasoAlu{0xEE, 0x00, 0x80, 0, 0x80, 0x80},
           CasoAlu{0xF6, 0x80, 0x01, todas, 0x81, 0x84},
           CasoAlu{0xF6, 0x00, 0x07, 0, 0x07, 0x00},
       }) {
    CompruebaAlu(c);
  }
}

// Los códigos con registro y con (HL) llegan a la misma operación.
TEST(Alu, OperandoRegistroYMemoria) {
  auto m = NuevaMaquina();
  Z80& z = m->cpu;
  z.A = 0x10;
  z.B = 0x05;
  PonHL(z, 0x9000);
  m->memoria[0x9000] = 0x20;
  EjecutaPrograma(*m, 0x8000, {0x80, 0x96, 0xB8}, 3);  // ADD A,B; SUB (HL); CP B
  EXPECT_EQ(z.A, 0xF5);
  EXPECT_EQ(z.F, kBitS | kBitN);  // F5 - 05 = F0: sin medio acarreo ni desborde
  EXPECT_EQ(z.tciclos, 4 + 7 + 4);
}

// INC y DEC de 8 bits: C no cambia.
TEST(Alu, IncrementoYDecremento) {
  struct Caso {
    uint8_t codigo, x, fantes, resultado, fdespues;
  };
  constexpr uint8_t C = kBitC;
  for (const Caso c : {
           Caso{0x04, 0x7F, C, 0x80, 0x95},
           Caso{0x04, 0xFF, 0, 0x00, 0x50},
           Caso{0x04, 0x0F, 0, 0x10, 0x10},
           Caso{0x04, 0x00, kBitN, 0x01, 0x00},
           Caso{0x05, 0x80, C, 0x7F, 0x17},
           Caso{0x05, 0x01, 0, 0x00, 0x42},
           Caso{0x05, 0x00, 0, 0xFF, 0x92},
           Caso{0x05, 0x11, 0, 0x10, 0x02},
       }) {
    auto m = NuevaMaquina();
    m->cpu.B = c.x;
    PonF(m->cpu, c.fantes);
    EjecutaPrograma(*m, 0x8000, {c.codigo});
    EXPECT_EQ(m->cpu.B, c.resultado) << std::hex << int{c.codigo} << " " << int{c.x};
    EXPECT_EQ(m->cpu.F, c.fdespues) << std::hex << int{c.codigo} << " " << int{c.x};
  }
}

TEST(Alu, IncrementoYDecrementoEnMemoria) {
  auto m = NuevaMaquina();
  PonHL(m->cpu, 0x9000);
  m->memoria[0x9000] = 0xFF;
  EjecutaPrograma(*m, 0x8000, {0x34});
  EXPECT_EQ(m->memoria[0x9000], 0x00);
  EXPECT_EQ(m->cpu.F, kBitZ | kBitH);
  EjecutaPrograma(*m, 0x8001, {0x35});
  EXPECT_EQ(m->memoria[0x9000], 0xFF);
  EXPECT_EQ(m->cpu.F, kBitS | kBitH | kBitN);
  EXPECT_EQ(m->cpu.tciclos, 22);
}

// ADD HL,rr: H es el acarreo del bit 11; S, Z y P/V no cambian; N se borra.
TEST(Alu, SumaDe16Bits) {
  struct Caso {
    uint8_t codigo;
    uint16_t hl, bc, resultado;
    uint8_t fantes, fdespues;
  };
  constexpr uint8_t SZPV = kBitS | kBitZ | kBitPV;
  for (const Caso c : {
           Caso{0x09, 0x0FFF, 0x0001, 0x1000, 0, 0x10},
           Caso{0x09, 0x00FF, 0x00FF, 0x01FE, 0, 0x00},
           Caso{0x09, 0x0080, 0x0080, 0x0100, 0, 0x00},
           Caso{0x09, 0xFFFF, 0x0001, 0x0000, SZPV | kBitN, SZPV | kBitH | kBitC},
           Caso{0x09, 0x8000, 0x8000, 0x0000, 0, kBitC},
           Caso{0x09, 0x1234, 0x0000, 0x1234, kBitH | kBitC, 0x00},
           Caso{0x29, 0x8800, 0x0000, 0x1000, 0, kBitH | kBitC},  // ADD HL,HL
       }) {
    auto m = NuevaMaquina();
    PonHL(m->cpu, c.hl);
    PonBC(m->cpu, c.bc);
    PonF(m->cpu, c.fantes);
    EjecutaPrograma(*m, 0x8000, {c.codigo});
    EXPECT_EQ(HL(m->cpu), c.resultado) << std::hex << c.hl << " + " << c.bc;
    EXPECT_EQ(m->cpu.F, c.fdespues) << std::hex << c.hl << " + " << c.bc;
    EXPECT_EQ(m->cpu.tciclos, 11);
  }
}

TEST(Alu, SumaDe16BitsConDeYSp) {
  auto m = NuevaMaquina();
  PonHL(m->cpu, 0x1000);
  PonDE(m->cpu, 0x0234);
  m->cpu.SP = 0x0100;
  EjecutaPrograma(*m, 0x8000, {0x19, 0x39}, 2);
  EXPECT_EQ(HL(m->cpu), 0x1334);
}

uint8_t Bcd(int n) { return static_cast<uint8_t>((n / 10) << 4 | (n % 10)); }

// ADD o SUB de dos números BCD válidos seguido de DAA da el resultado decimal y su acarreo.
TEST(AjusteDecimal, SumaYRestaDeTodosLosParesBcd) {
  auto m = NuevaMaquina();
  Z80& z = m->cpu;
  z.IFF = 0;  // tantas instrucciones pasan de un cuadro
  for (int a = 0; a < 100; ++a) {
    for (int b = 0; b < 100; ++b) {
      z.A = Bcd(a);
      EjecutaPrograma(*m, 0x8000, {0xC6, Bcd(b), 0x27}, 2);  // ADD A,b; DAA
      ASSERT_EQ(z.A, Bcd((a + b) % 100)) << a << " + " << b;
      ASSERT_EQ(z.fC, a + b >= 100 ? kBitC : 0) << a << " + " << b;
      ASSERT_EQ(z.fZ, (a + b) % 100 == 0 ? kBitZ : 0) << a << " + " << b;

      z.A = Bcd(a);
      EjecutaPrograma(*m, 0x8000, {0xD6, Bcd(b), 0x27}, 2);  // SUB b; DAA
      ASSERT_EQ(z.A, Bcd((a - b + 100) % 100)) << a << " - " << b;
      ASSERT_EQ(z.fC, a < b ? kBitC : 0) << a << " - " << b;
      ASSERT_EQ(z.fN, kBitN) << a << " - " << b;
    }
  }
}

// Valores sueltos, también fuera de BCD, con las banderas que deja el Z80.
TEST(AjusteDecimal, CasosDeBanderas) {
  struct Caso {
    uint8_t a, fantes, adespues, fdespues;
  };
  for (const Caso c : {
           Caso{0x3C, 0x00, 0x42, kBitH | kBitPV},
           Caso{0x9A, kBitH, 0x00, kBitZ | kBitH | kBitPV | kBitC},
           Caso{0x12, kBitH, 0x18, kBitPV},                // H de la suma anterior se borra
           Caso{0x0F, kBitH | kBitN, 0x09, kBitPV | kBitN},  // tras restar: nibble 0xF >= 6
           Caso{0x00, kBitH | kBitN, 0xFA, kBitS | kBitH | kBitPV | kBitN},
           Caso{0x75, kBitC, 0xD5, kBitS | kBitC},
           Caso{0xA0, 0x00, 0x00, kBitZ | kBitPV | kBitC},
           Caso{0x99, kBitN | kBitC, 0x39, kBitPV | kBitN | kBitC},
       }) {
    auto m = NuevaMaquina();
    m->cpu.A = c.a;
    PonF(m->cpu, c.fantes);
    EjecutaPrograma(*m, 0x8000, {0x27});
    EXPECT_EQ(m->cpu.A, c.adespues) << std::hex << int{c.a} << " F " << int{c.fantes};
    EXPECT_EQ(m->cpu.F, c.fdespues) << std::hex << int{c.a} << " F " << int{c.fantes};
  }
}

// RLCA, RRCA, RLA y RRA: C es el bit que sale, H y N se borran, S, Z y P/V no cambian.
TEST(Alu, RotacionesDeA) {
  struct Caso {
    uint8_t codigo, a, fantes, adespues, fdespues;
  };
  constexpr uint8_t SZPV = kBitS | kBitZ | kBitPV;
  for (const Caso c : {
           Caso{0x07, 0x81, SZPV | kBitH | kBitN, 0x03, SZPV | kBitC},
           Caso{0x07, 0x40, kBitC, 0x80, 0x00},
           Caso{0x0F, 0x01, 0, 0x80, kBitC},
           Caso{0x0F, 0x02, kBitC, 0x01, 0x00},
           Caso{0x17, 0x80, 0, 0x00, kBitC},
           Caso{0x17, 0x00, kBitC, 0x01, 0x00},
           Caso{0x1F, 0x01, 0, 0x00, kBitC},
           Caso{0x1F, 0x00, kBitC, 0x80, 0x00},
       }) {
    auto m = NuevaMaquina();
    m->cpu.A = c.a;
    PonF(m->cpu, c.fantes);
    EjecutaPrograma(*m, 0x8000, {c.codigo});
    EXPECT_EQ(m->cpu.A, c.adespues) << std::hex << int{c.codigo} << " " << int{c.a};
    EXPECT_EQ(m->cpu.F, c.fdespues) << std::hex << int{c.codigo} << " " << int{c.a};
  }
}

TEST(Alu, CplScfCcf) {
  struct Caso {
    uint8_t codigo, a, fantes, adespues, fdespues;
  };
  for (const Caso c : {
           Caso{0x2F, 0x5A, 0x00, 0xA5, kBitH | kBitN},                  // CPL
           Caso{0x2F, 0x00, kBitS | kBitC, 0xFF, kBitS | kBitH | kBitN | kBitC},
           Caso{0x37, 0x00, kBitH | kBitN | kBitZ, 0x00, kBitZ | kBitC},  // SCF
           Caso{0x3F, 0x00, kBitC | kBitN, 0x00, kBitH},                 // CCF
           Caso{0x3F, 0x00, kBitH | kBitS, 0x00, kBitS | kBitC},
       }) {
    auto m = NuevaMaquina();
    m->cpu.A = c.a;
    PonF(m->cpu, c.fantes);
    EjecutaPrograma(*m, 0x8000, {c.codigo});
    EXPECT_EQ(m->cpu.A, c.adespues) << std::hex << int{c.codigo};
    EXPECT_EQ(m->cpu.F, c.fdespues) << std::hex << int{c.codigo};
  }
}

}  // namespace
}  // namespace velmora
