// Instrucciones con prefijo DD y FD (sin DDCB): cada prueba corre con IX y con IY.
#include <gtest/gtest.h>

#include <cstdint>

#include "z80/indice_apoyo.h"
#include "z80/pila.h"

namespace velmora::prueba {
namespace {

class Indice : public ConIndice {
 protected:
  // Pone v donde lo lee el código op (4 la mitad alta, 5 la baja, 6 en índice + 5) y ejecuta.
  void EjecutaConOperando(uint8_t op, uint8_t v) {
    switch (op & 7) {
      case 4: X() = static_cast<uint16_t>(v << 8 | 0x11); break;
      case 5: X() = static_cast<uint16_t>(0x2200 | v); break;
      default:
        X() = 0x9000;
        m->memoria[0x9005] = v;
        break;
    }
    if ((op & 7) == 6) {
      Ejecuta({op, 0x05});
    } else {
      Ejecuta({op});
    }
  }
};
INSTANTIATE_TEST_SUITE_P(IXeIY, Indice, ValoresIndice(), NombreIndice);

struct CasoOperacion {
  uint8_t op, a, v;
  bool acarreo;
  uint8_t resultado;
  int f, tciclos;
};

// Las ocho operaciones con las mitades y con (índice + d). ADC y SBC toman H de los nibbles y
// el acarreo juntos, y P/V del desbordamiento de A, v y el acarreo juntos.
TEST_P(Indice, OperacionesDeA) {
  const CasoOperacion casos[] = {
      {0x84, 0x7F, 0x01, false, 0x80, 0x94, 8},   // ADD A,XH: desborda
      {0x86, 0x80, 0x80, false, 0x00, 0x45, 19},  // ADD A,(X+d)
      {0x8C, 0x00, 0x0F, true, 0x10, 0x10, 8},    // ADC: 0 + F + 1 lleva H
      {0x8D, 0xFF, 0x00, true, 0x00, 0x51, 8},
      {0x8E, 0x00, 0x7F, true, 0x80, 0x94, 19},  // ADC: 0 + 0x7F + 1 desborda
      {0x95, 0x10, 0x01, false, 0x0F, 0x12, 8},  // SUB XL
      {0x96, 0x00, 0x01, false, 0xFF, 0x93, 19},
      {0x9C, 0x00, 0xFF, true, 0x00, 0x53, 8},   // SBC: 0 - 0xFF - 1 presta
      {0x9D, 0x80, 0x7F, true, 0x00, 0x56, 8},   // SBC: 0x80 - 0x7F - 1 desborda
      {0x9E, 0x10, 0x0F, true, 0x00, 0x52, 19},  // SBC: 0 - F - 1 lleva H
      {0xA4, 0xF0, 0x3C, false, 0x30, 0x14, 8},  // AND XH
      {0xA5, 0xF0, 0x0F, false, 0x00, 0x54, 8},  // AND XL
      {0xA6, 0xFF, 0x81, true, 0x81, 0x94, 19},  // AND borra C
      {0xAC, 0xFF, 0x0F, false, 0xF0, 0x84, 8},  // XOR
      {0xAD, 0x55, 0x55, false, 0x00, 0x44, 8},
      {0xAE, 0x01, 0x03, true, 0x02, 0x00, 19},
      {0xB4, 0x00, 0x00, false, 0x00, 0x44, 8},  // OR
      {0xB5, 0x01, 0x02, true, 0x03, 0x04, 8},
      {0xB6, 0x80, 0x01, false, 0x81, 0x84, 19},
      {0xBC, 0x01, 0x02, false, 0x01, 0x93, 8},   // CP: A no cambia
      {0xBD, 0x80, 0x01, false, 0x80, 0x16, 8},   // CP que desborda
      {0xBE, 0x3C, 0x0F, false, 0x3C, 0x12, 19},  // CP (X+d): H del byte
  };
  for (const CasoOperacion& c : casos) {
    SCOPED_TRACE(testing::Message() << std::hex << "op " << int{c.op} << " A=" << int{c.a}
                                    << " v=" << int{c.v} << " acarreo=" << c.acarreo);
    Renueva();
    z.A = c.a;
    PonF(z, c.acarreo ? kBitC : 0);
    EjecutaConOperando(c.op, c.v);
    EXPECT_EQ(int{z.A}, c.resultado);
    EXPECT_EQ(int{z.F}, c.f);
    EXPECT_EQ(z.tciclos, c.tciclos);
    EXPECT_EQ(z.PC, kOrigenIndice + ((c.op & 7) == 6 ? 3 : 2));
  }
}

// INC y DEC de las mitades y de (índice + d): C se queda.
TEST_P(Indice, IncrementosYDecrementosDe8Bits) {
  const struct {
    uint8_t op;
    uint16_t x;
    uint8_t byte;
    uint16_t nuevox;
    int nuevobyte, f, tciclos;
  } casos[] = {
      {0x24, 0x7F34, 0, 0x8034, 0, 0x95, 8},         // INC XH: S, H y P/V
      {0x2C, 0x12FF, 0, 0x1200, 0, 0x51, 8},         // INC XL: Z y H, sin tocar XH
      {0x25, 0x8012, 0, 0x7F12, 0, 0x17, 8},         // DEC XH: H, P/V y N
      {0x2D, 0x1200, 0, 0x12FF, 0, 0x93, 8},         // DEC XL
      {0x34, 0x9000, 0xFF, 0x9000, 0x00, 0x51, 23},  // INC (X+d)
      {0x35, 0x9000, 0x01, 0x9000, 0x00, 0x43, 23},  // DEC (X+d)
  };
  for (const auto& c : casos) {
    SCOPED_TRACE(testing::Message() << std::hex << "op " << int{c.op} << " X=" << c.x);
    Renueva();
    X() = c.x;
    m->memoria[0x9005] = c.byte;
    PonF(z, kBitC);
    if (c.op >= 0x34) {
      Ejecuta({c.op, 0x05});
      EXPECT_EQ(int{m->memoria[0x9005]}, c.nuevobyte);
    } else {
      Ejecuta({c.op});
    }
    EXPECT_EQ(X(), c.nuevox);
    EXPECT_EQ(int{z.F}, c.f);
    EXPECT_EQ(z.tciclos, c.tciclos);
  }
}

// (índice + d) da la vuelta en 0xFFFF al leer, al escribir y al leer y escribir.
TEST_P(Indice, DesplazamientoDaLaVuelta) {
  const struct {
    uint16_t x;
    uint8_t d;
    uint16_t direccion;
  } casos[] = {{0xFFFE, 0x05, 0x0003}, {0x0002, 0xFB, 0xFFFD}, {0x8000, 0x80, 0x7F80}};
  for (const auto& c : casos) {
    SCOPED_TRACE(testing::Message() << std::hex << "X=" << c.x << " d=" << int{c.d});
    Renueva();
    X() = c.x;
    m->memoria[c.direccion] = 0x42;
    Ejecuta({0x46, c.d});  // LD B,(X+d)
    EXPECT_EQ(int{z.B}, 0x42);
    EXPECT_EQ(z.tciclos, 19);
    Ejecuta({0x35, c.d});  // DEC (X+d)
    EXPECT_EQ(int{m->memoria[c.direccion]}, 0x41);
    Ejecuta({0x36, c.d, 0x99});  // LD (X+d),n
    EXPECT_EQ(int{m->memoria[c.direccion]}, 0x99);
    EXPECT_EQ(z.PC, kOrigenIndice + 4);
  }
}

// Con (índice + d), H y L son los de verdad; sin él, H y L pasan a ser las mitades.
TEST_P(Indice, CargasDe8Bits) {
  X() = 0x9000;
  PonHL(z, 0x1122);
  m->memoria[0x9003] = 0xAB;
  Ejecuta({0x66, 0x03});  // LD H,(X+d)
  EXPECT_EQ(int{z.H}, 0xAB);
  EXPECT_EQ(X(), 0x9000);
  Ejecuta({0x75, 0x04});  // LD (X+d),L
  EXPECT_EQ(int{m->memoria[0x9004]}, 0x22);
  EXPECT_EQ(z.tciclos, 38);

  z.B = 0x5C;
  Ejecuta({0x60});  // LD XH,B
  EXPECT_EQ(X(), 0x5C00);
  Ejecuta({0x6C});  // LD XL,XH
  EXPECT_EQ(X(), 0x5C5C);
  Ejecuta({0x2E, 0x07});  // LD XL,n
  EXPECT_EQ(X(), 0x5C07);
  Ejecuta({0x4D});  // LD C,XL
  EXPECT_EQ(int{z.C}, 0x07);
  Ejecuta({0x7C});  // LD A,XH
  EXPECT_EQ(int{z.A}, 0x5C);
  EXPECT_EQ(HL(z), 0xAB22);
  EXPECT_EQ(z.tciclos, 38 + 8 + 8 + 11 + 8 + 8);
}

// ADD X,rr: H es el acarreo del bit 11; N a 0; S, Z y P/V se quedan.
TEST_P(Indice, SumaDe16Bits) {
  const struct {
    uint8_t op;
    uint16_t x, rr, resultado;
    int f;
  } casos[] = {
      {0x29, 0x8000, 0x8000, 0x0000, 0xC5},  // ADD X,X
      {0x09, 0x0800, 0x0800, 0x1000, 0xD4},  // ADD X,BC: acarreo del bit 11
      {0x19, 0x00FF, 0x00FF, 0x01FE, 0xC4},  // ADD X,DE: del byte bajo no hay H
      {0x39, 0xFFFF, 0x0001, 0x0000, 0xD5},  // ADD X,SP
  };
  for (const auto& c : casos) {
    SCOPED_TRACE(testing::Message() << std::hex << "op " << int{c.op} << " X=" << c.x);
    Renueva();
    PonBC(z, c.rr);
    PonDE(z, c.rr);
    z.SP = c.rr;
    X() = c.x;
    PonF(z, kBitS | kBitZ | kBitPV | kBitN);
    Ejecuta({c.op});
    EXPECT_EQ(X(), c.resultado);
    EXPECT_EQ(int{z.F}, c.f);
    EXPECT_EQ(z.tciclos, 15);
  }
}

// INC X, DEC X y LD SP,X tardan 10 T-estados y R avanza sólo 1.
TEST_P(Indice, IncDecYLDSPdeX) {
  const struct {
    uint8_t op;
    uint16_t x, nuevox, sp;
  } casos[] = {{0x23, 0xFFFF, 0x0000, 0xF000},
               {0x2B, 0x0000, 0xFFFF, 0xF000},
               {0xF9, 0x1234, 0x1234, 0x1234}};
  for (const auto& c : casos) {
    SCOPED_TRACE(testing::Message() << std::hex << "op " << int{c.op});
    Renueva();
    z.SP = 0xF000;
    z.R = 0x7F;
    X() = c.x;
    Ejecuta({c.op});
    EXPECT_EQ(X(), c.nuevox);
    EXPECT_EQ(z.SP, c.sp);
    EXPECT_EQ(z.tciclos, 10);
    EXPECT_EQ(z.R, 0x80);
    EXPECT_EQ(int{z.F}, 0);
  }
}

TEST_P(Indice, CargasDe16BitsConVueltaEnFFFF) {
  Ejecuta({0x21, 0x34, 0x12});  // LD X,nn
  EXPECT_EQ(X(), 0x1234);
  EXPECT_EQ(z.tciclos, 14);
  Ejecuta({0x22, 0xFF, 0xFF});  // LD (nn),X
  EXPECT_EQ(int{m->memoria[0xFFFF]}, 0x34);
  EXPECT_EQ(int{m->memoria[0x0000]}, 0x12);
  Coloca(*m, 0xFFFF, {0xCD});
  Coloca(*m, 0x0000, {0xAB});
  Ejecuta({0x2A, 0xFF, 0xFF});  // LD X,(nn)
  EXPECT_EQ(X(), 0xABCD);
  EXPECT_EQ(z.tciclos, 14 + 20 + 20);
  EXPECT_EQ(z.PC, kOrigenIndice + 4);
}

TEST_P(Indice, PilaYSalto) {
  z.SP = 0xF000;
  X() = 0xBEEF;
  Ejecuta({0xE5});  // PUSH X
  EXPECT_EQ(z.SP, 0xEFFE);
  EXPECT_EQ(z80::LeePalabra(*m, 0xEFFE), 0xBEEF);
  X() = 0;
  Ejecuta({0xE1});  // POP X
  EXPECT_EQ(X(), 0xBEEF);
  EXPECT_EQ(z.SP, 0xF000);
  EXPECT_EQ(z.tciclos, 15 + 14);

  // EX (SP),X con SP = 0xFFFF lee y escribe 0xFFFF y 0x0000.
  z.SP = 0xFFFF;
  Coloca(*m, 0xFFFF, {0x78});
  Coloca(*m, 0x0000, {0x56});
  Ejecuta({0xE3});
  EXPECT_EQ(X(), 0x5678);
  EXPECT_EQ(int{m->memoria[0xFFFF]}, 0xEF);
  EXPECT_EQ(int{m->memoria[0x0000]}, 0xBE);
  EXPECT_EQ(z.SP, 0xFFFF);
  EXPECT_EQ(z.tciclos, 15 + 14 + 23);

  Ejecuta({0xE9});  // JP (X)
  EXPECT_EQ(z.PC, 0x5678);
  EXPECT_EQ(z.tciclos, 15 + 14 + 23 + 8);
}

// Un byte sin forma con índice deja el prefijo solo: 4 T-estados, R + 1, nada cambia, y el
// byte queda para la instrucción siguiente.
TEST_P(Indice, PrefijoSinFormaConIndice) {
  for (uint8_t op : {0x00, 0x3E, 0x40, 0x76, 0x80, 0xC3, 0xEB, 0xDD, 0xFD, 0xED}) {
    SCOPED_TRACE(testing::Message() << std::hex << "op " << int{op});
    Renueva();
    LlenaRegistros(z);
    z.R = 0x10;
    const Registros antes = FotoRegistros(z);
    Ejecuta({op, 0x00, 0x00});
    EXPECT_EQ(FotoRegistros(z), antes);
    EXPECT_EQ(z.PC, kOrigenIndice + 1);
    EXPECT_EQ(z.tciclos, 4);
    EXPECT_EQ(z.R, 0x11);
  }
}

TEST_P(Indice, PrefijoSeguidoDeLDAn) {
  Ejecuta({0x3E, 0x05}, 2);
  EXPECT_EQ(int{z.A}, 0x05);
  EXPECT_EQ(z.PC, kOrigenIndice + 3);
  EXPECT_EQ(z.tciclos, 4 + 7);
}

}  // namespace
}  // namespace velmora::prueba
