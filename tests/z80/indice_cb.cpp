// DDCB y FDCB: rotaciones, desplazamientos, BIT, RES y SET sobre (índice + d), también las
// formas que copian el resultado en un registro.
#include <gtest/gtest.h>

#include <cstdint>

#include "z80/indice_apoyo.h"
#include "z80/registros.h"

namespace velmora::prueba {
namespace {

class IndiceCB : public ConIndice {};
INSTANTIATE_TEST_SUITE_P(IXeIY, IndiceCB, ValoresIndice(), NombreIndice);

constexpr uint16_t kBase = 0x9000;
constexpr uint8_t kDesplazamiento = 0x80;  // -128
constexpr uint16_t kOperando = 0x8F80;

struct CasoCB {
  uint8_t op, v, fantes;
  int nuevo, f, tciclos;
};

// Cada caso comprueba también que sólo cambian el byte, F y, si los bits bajos no son 6, el
// registro que nombran.
TEST_P(IndiceCB, OperacionesSobreElByte) {
  const CasoCB casos[] = {
      {0x06, 0x81, 0x00, 0x03, 0x05, 23},  // RLC: C y paridad par
      {0x0E, 0x01, 0x00, 0x80, 0x81, 23},  // RRC
      {0x16, 0x80, 0x00, 0x00, 0x45, 23},  // RL sin acarreo: Z, P/V y C
      {0x1E, 0x01, 0x01, 0x80, 0x81, 23},  // RR con acarreo
      {0x26, 0x40, 0x12, 0x80, 0x80, 23},  // SLA: H y N quedan a 0
      {0x2E, 0x81, 0x00, 0xC0, 0x85, 23},  // SRA
      {0x36, 0x80, 0x00, 0x01, 0x01, 23},  // SLL
      {0x3E, 0x01, 0x00, 0x00, 0x45, 23},  // SRL
      {0x00, 0x81, 0x00, 0x03, 0x05, 23},  // RLC (X+d),B
      {0x17, 0x80, 0x01, 0x01, 0x01, 23},  // RL (X+d),A
      {0x3D, 0x02, 0x00, 0x01, 0x00, 23},  // SRL (X+d),L
      {0x86, 0xFF, 0xD7, 0xFE, 0xD7, 23},  // RES 0: las banderas no cambian
      {0x84, 0xFF, 0x00, 0xFE, 0x00, 23},  // RES 0,(X+d),H
      {0xBB, 0xFF, 0x00, 0x7F, 0x00, 23},  // RES 7,(X+d),E
      {0xFE, 0x00, 0x00, 0x80, 0x00, 23},  // SET 7
      {0xC7, 0x00, 0x00, 0x01, 0x00, 23},  // SET 0,(X+d),A
      {0xE9, 0x00, 0x00, 0x20, 0x00, 23},  // SET 5,(X+d),C
      // BIT: Z del bit, H = 1, N = 0; S, P/V y C se quedan; nada se escribe.
      {0x7E, 0x80, 0x87, 0x80, 0x95, 20},
      {0x46, 0xFE, 0x00, 0xFE, 0x50, 20},
      {0x78, 0x00, 0x00, 0x00, 0x50, 20},  // bits bajos 0: sigue siendo BIT 7,(X+d)
      {0x41, 0x01, 0x00, 0x01, 0x10, 20},
  };
  for (const CasoCB& c : casos) {
    SCOPED_TRACE(testing::Message() << std::hex << "CB op " << int{c.op} << " v=" << int{c.v});
    Renueva();
    LlenaRegistros(z);
    X() = kBase;
    PonF(z, c.fantes);
    m->memoria[kOperando] = c.v;
    z.R = 0;
    Z80 esperado = z;
    esperado.F = static_cast<uint8_t>(c.f);
    const int r = c.op & 7;
    if (r != 6 && (c.op & 0xC0) != 0x40) PonRegistro8(esperado, r, static_cast<uint8_t>(c.nuevo));
    Ejecuta({0xCB, kDesplazamiento, c.op});
    EXPECT_EQ(FotoRegistros(z), FotoRegistros(esperado));
    EXPECT_EQ(int{m->memoria[kOperando]}, c.nuevo);
    EXPECT_EQ(int{z.F}, c.f);
    EXPECT_EQ(z.tciclos, c.tciclos);
    EXPECT_EQ(z.R, (c.tciclos + 1) / 4);
    EXPECT_EQ(z.PC, kOrigenIndice + 4);
  }
}

// SET en la ROM: el byte no cambia, la copia en el registro se hace y se cuentan 23 T-estados.
TEST_P(IndiceCB, SETenLaROM) {
  m->limiterom = 0x4000;
  X() = 0x1000;
  m->memoria[0x1001] = 0x10;
  Ejecuta({0xCB, 0x01, 0xC6});  // SET 0,(X+1)
  EXPECT_EQ(int{m->memoria[0x1001]}, 0x10);
  EXPECT_EQ(z.tciclos, 23);
  Ejecuta({0xCB, 0x01, 0xC0});  // SET 0,(X+1),B
  EXPECT_EQ(int{m->memoria[0x1001]}, 0x10);
  EXPECT_EQ(int{z.B}, 0x11);
}

}  // namespace
}  // namespace velmora::prueba
