// Instrucciones con prefijo 0xCB.
#include <gtest/gtest.h>

#include "apoyo/maquina_de_prueba.h"
#include "z80/banderas.h"

namespace velmora {
namespace {

using prueba::EjecutaPrograma;
using prueba::NuevaMaquina;

struct Caso {
  uint8_t op;  // el segundo byte
  uint8_t v, fantes, resultado, fdespues;
  int tciclos;
};

// El operando es B (z = 0), A (z = 7) o el byte en HL = 0x9000 (z = 6).
void Comprueba(const Caso& c) {
  auto m = NuevaMaquina();
  Z80& z = m->cpu;
  PonHL(z, 0x9000);
  uint8_t* operando = nullptr;
  switch (c.op & 7) {
    case 0: operando = &z.B; break;
    case 7: operando = &z.A; break;
    default: operando = &m->memoria[0x9000]; break;
  }
  *operando = c.v;
  z.F = c.fantes;
  DescomponeF(z);
  z.R = 0;
  EjecutaPrograma(*m, 0x8000, {0xCB, c.op});
  EXPECT_EQ(*operando, c.resultado) << std::hex << int{c.op} << " " << int{c.v};
  EXPECT_EQ(z.F, c.fdespues) << std::hex << int{c.op} << " " << int{c.v};
  EXPECT_EQ(z.tciclos, c.tciclos) << std::hex << int{c.op};
  EXPECT_EQ(z.R, (c.tciclos + 1) / 4) << std::hex << int{c.op};
  EXPECT_EQ(z.PC, 0x8002);
}

TEST(PrefijoCB, RotacionesYDesplazamientos) {
  constexpr uint8_t C = kBitC;
  for (const Caso& c : {
           Caso{0x00, 0x80, 0, 0x01, 0x01, 8},           // RLC B
           Caso{0x00, 0x00, C, 0x00, 0x44, 8},
           Caso{0x17, 0x80, 0, 0x00, 0x45, 8},           // RL A
           Caso{0x17, 0x40, C, 0x81, 0x84, 8},
           Caso{0x0E, 0x01, 0, 0x80, 0x81, 15},          // RRC (HL)
           Caso{0x18, 0x01, C, 0x80, 0x81, 8},           // RR B
           Caso{0x18, 0x02, 0, 0x01, 0x00, 8},
           Caso{0x20, 0x81, kBitH | kBitN, 0x02, 0x01, 8},  // SLA B: H y N se borran
           Caso{0x2F, 0x81, 0, 0xC0, 0x85, 8},           // SRA A
           Caso{0x2F, 0x7E, C, 0x3F, 0x04, 8},
           Caso{0x30, 0x80, 0, 0x01, 0x01, 8},           // SLL B
           Caso{0x36, 0x55, 0, 0xAB, 0x80, 15},          // SLL (HL)
           Caso{0x3E, 0x01, 0, 0x00, 0x45, 15},          // SRL (HL)
           Caso{0x3F, 0xFF, 0, 0x7F, 0x01, 8},           // SRL A
       }) {
    Comprueba(c);
  }
}

// BIT: Z del bit, H a 1, N a 0; S, P/V y C se quedan como estaban. Nada se escribe.
TEST(PrefijoCB, PruebaDeBit) {
  constexpr uint8_t SPVC = kBitS | kBitPV | kBitC;
  for (const Caso& c : {
           Caso{0x58, 0x08, SPVC | kBitN, 0x08, SPVC | kBitH, 8},  // BIT 3,B
           Caso{0x58, 0xF7, SPVC, 0xF7, SPVC | kBitZ | kBitH, 8},
           Caso{0x58, 0xF7, 0, 0xF7, kBitZ | kBitH, 8},
           Caso{0x7E, 0x80, 0, 0x80, kBitH, 12},                  // BIT 7,(HL)
           Caso{0x66, 0xEF, kBitZ, 0xEF, kBitZ | kBitH, 12},       // BIT 4,(HL)
           Caso{0x47, 0x01, kBitZ, 0x01, kBitH, 8},                // BIT 0,A
       }) {
    Comprueba(c);
  }
}

TEST(PrefijoCB, ResYSetNoTocanLasBanderas) {
  constexpr uint8_t todas = 0xD7;
  for (const Caso& c : {
           Caso{0x96, 0xFF, todas, 0xFB, todas, 15},  // RES 2,(HL)
           Caso{0xB8, 0x80, 0, 0x00, 0, 8},           // RES 7,B
           Caso{0xC6, 0x01, 0, 0x01, 0, 15},          // SET 0,(HL) ya puesto
           Caso{0xFF, 0x00, todas, 0x80, todas, 8},   // SET 7,A
           Caso{0xE0, 0x00, 0, 0x10, 0, 8},           // SET 4,B
       }) {
    Comprueba(c);
  }
}

// Cada registro por su número: 0 B, 1 C, 2 D, 3 E, 4 H, 5 L, 7 A.
TEST(PrefijoCB, OperandoDeCadaRegistro) {
  auto m = NuevaMaquina();
  Z80& z = m->cpu;
  PonBC(z, 0x0102);
  PonDE(z, 0x0304);
  PonHL(z, 0x0506);
  z.A = 7;
  EjecutaPrograma(*m, 0x8000,
                  {0xCB, 0x20, 0xCB, 0x21, 0xCB, 0x22, 0xCB, 0x23, 0xCB, 0x24, 0xCB, 0x25, 0xCB,
                   0x27},
                  7);  // SLA de cada uno
  EXPECT_EQ(z.B, 2);
  EXPECT_EQ(z.C, 4);
  EXPECT_EQ(z.D, 6);
  EXPECT_EQ(z.E, 8);
  EXPECT_EQ(z.H, 10);
  EXPECT_EQ(z.L, 12);
  EXPECT_EQ(z.A, 14);
}

// Con (HL) en la ROM la escritura se pierde, pero la instrucción tarda lo mismo.
TEST(PrefijoCB, EscrituraEnLaRomRechazada) {
  auto m = NuevaMaquina();
  m->limiterom = 0x4000;
  PonHL(m->cpu, 0x1000);
  m->memoria[0x1000] = 0x10;
  EjecutaPrograma(*m, 0x8000, {0xCB, 0xC6, 0xCB, 0x26}, 2);  // SET 0,(HL); SLA (HL)
  EXPECT_EQ(m->memoria[0x1000], 0x10);
  EXPECT_EQ(m->cpu.tciclos, 30);
  EXPECT_EQ(m->cpu.F, 0x00);  // las banderas de SLA de 0x10 sí quedan
}

}  // namespace
}  // namespace velmora
