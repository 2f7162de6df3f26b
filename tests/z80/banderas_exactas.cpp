// Las banderas del Z80 NMOS de verdad en el chip exacto, y DAA en los dos modelos contra una
// tabla de todos los A, N, H y C sacada de otro modo: por las tablas publicadas del ajuste
// (cuánto se suma según C, el nibble alto, H y el nibble bajo; y qué C y H quedan).
#include <gtest/gtest.h>

#include <bit>
#include <initializer_list>

#include "tests/z80/plana_exacta.h"

namespace velmora::prueba {
namespace {

// Corre el programa desde 0x8000 hasta que PC llega a su final.
PlanaExacta Corre(std::initializer_list<uint8_t> programa, Z80 z = {}) {
  PlanaExacta p;
  uint16_t a = 0x8000;
  for (uint8_t b : programa) p.memoria[a++] = b;
  z.tciclosporcuadro = 69888;
  z.PC = 0x8000;
  z.IFF = z.IFF2 = 0;
  z.tciclos = 1000;
  p.cpu = z;
  while (p.cpu.PC != a) PasoExacto(p);
  return p;
}

uint8_t F(const PlanaExacta& p) { return p.cpu.F; }

// DAA por las tablas: lo que se suma (o resta, con N) y las C y H que quedan.
struct Ajuste {
  uint8_t a;
  bool c, h;
};
Ajuste DAAPorTablas(uint8_t a, bool n, bool h, bool c) {
  const int alto = a >> 4, bajo = a & 0x0F;
  int suma = 0;
  if (!c && alto <= 9 && !h && bajo <= 9) suma = 0x00;
  else if (!c && alto <= 9 && h && bajo <= 9) suma = 0x06;
  else if (!c && alto <= 8 && bajo >= 10) suma = 0x06;
  else if (!c && alto >= 10 && !h && bajo <= 9) suma = 0x60;
  else if (c && !h && bajo <= 9) suma = 0x60;
  else if (c && h && bajo <= 9) suma = 0x66;
  else if (c && bajo >= 10) suma = 0x66;
  else if (!c && alto >= 9 && bajo >= 10) suma = 0x66;
  else if (!c && alto >= 10 && h && bajo <= 9) suma = 0x66;
  bool nuevoc = c;
  if (!c) nuevoc = (alto >= 9 && bajo >= 10) || (alto >= 10 && bajo <= 9);
  bool nuevoh = false;
  if (!n) nuevoh = bajo >= 10;
  else nuevoh = h && bajo <= 5;
  return {static_cast<uint8_t>(n ? a - suma : a + suma), nuevoc, nuevoh};
}

template <class Z>
void PruebaDAA(Z& z) {
  for (int a = 0; a < 256; ++a) {
    for (int f = 0; f < 8; ++f) {
      const bool n = f & 1, h = f & 2, c = f & 4;
      z.A = static_cast<uint8_t>(a);
      z.F = static_cast<uint8_t>((n ? kBitN : 0) | (h ? kBitH : 0) | (c ? kBitC : 0));
      DescomponeF(z);
      AjusteDecimal(z);
      ComponeF(z);
      const Ajuste e = DAAPorTablas(static_cast<uint8_t>(a), n, h, c);
      SCOPED_TRACE(testing::Message() << "A=" << a << " N=" << n << " H=" << h << " C=" << c);
      ASSERT_EQ(z.A, e.a);
      ASSERT_EQ((z.F & kBitC) != 0, e.c);
      ASSERT_EQ((z.F & kBitH) != 0, e.h);
      ASSERT_EQ(z.F & kBitN, n ? kBitN : 0);
      ASSERT_EQ(z.F & kBitZ, e.a == 0 ? kBitZ : 0);
      ASSERT_EQ(z.F & kBitS, e.a & kBitS);
      ASSERT_EQ(z.F & kBitPV, tablaparidad[e.a]);
      if constexpr (z80::RegistrosExactos<Z>) {
        ASSERT_EQ(z.F & 0x28, e.a & 0x28);
      }
    }
  }
}

TEST(DAA, TodosLosANHyCComoEnLasTablas) {
  Z80 velmora;
  PruebaDAA(velmora);
  Z80ExactoEnCuadro exacto;
  PruebaDAA(exacto);
}

// Los bits 3 y 5 de la aritmética de 8 bits salen del resultado; los de CP, del operando.
TEST(BanderasExactas, Bits3y5DeLaAritmetica) {
  Z80ExactoEnCuadro z;
  for (int a = 0; a < 256; ++a) {
    for (int v = 0; v < 256; v += 3) {
      const auto va = static_cast<uint8_t>(a), vv = static_cast<uint8_t>(v);
      for (int op = 0; op < 8; ++op) {
        z.A = va;
        OperaA(z, op, vv);
        ComponeF(z);
        const uint8_t de = op == 7 ? vv : z.A;
        ASSERT_EQ(z.F & 0x28, de & 0x28) << a << " " << v << " op " << op;
      }
      const uint8_t r = Incrementa8(z, va);
      ComponeF(z);
      ASSERT_EQ(z.F & 0x28, r & 0x28) << a;
    }
  }
}

// BIT n,(HL) toma los bits 3 y 5 de MEMPTR, que deja la instrucción que lo puso: aquí
// LD A,(nn) con nn + 1 = 0x2900 (los dos bits), luego con 0x1000 (ninguno).
TEST(BanderasExactas, BitConHLMiraMEMPTR) {
  Z80 z;
  z.H = 0xC0;
  EXPECT_EQ(F(Corre({0x3A, 0xFF, 0x28, 0xCB, 0x46}, z)) & 0x28, 0x28);
  EXPECT_EQ(F(Corre({0x3A, 0xFF, 0x0F, 0xCB, 0x46}, z)) & 0x28, 0x00);
  // Con (IX+d), la dirección misma: 0x2805.
  z.IX = 0x2800;
  EXPECT_EQ(F(Corre({0xDD, 0xCB, 0x05, 0x46}, z)) & 0x28, 0x28);
  // BIT con S y P/V: el bit 7 puesto da S; un bit a 0, Z y P/V.
  z.A = 0x80;
  EXPECT_EQ(F(Corre({0xCB, 0x7F}, z)) & (kBitS | kBitZ | kBitPV), kBitS);
  z.A = 0x00;
  EXPECT_EQ(F(Corre({0xCB, 0x7F}, z)) & (kBitS | kBitZ | kBitPV), kBitZ | kBitPV);
  // Con un registro, sus bits 3 y 5.
  z.B = 0x28;
  EXPECT_EQ(F(Corre({0xCB, 0x40}, z)) & 0x28, 0x28);
}

// LDI: bits 3 y 5 de A + byte (el 3 del 3, el 5 del 1); CPI: de A - byte - H.
TEST(BanderasExactas, LDIyCPI) {
  Z80 z;
  z.H = 0xC0;
  z.D = 0xD0;
  z.B = 0;
  z.C = 2;
  z.A = 0x00;
  PlanaExacta p = Corre({0x3E, 0x00, 0xED, 0xA0}, z);  // LD A,0; LDI con (HL) = 0
  EXPECT_EQ(F(p) & 0x28, 0x00);
  z.A = 0x08;
  p = Corre({0x21, 0x00, 0x90, 0x36, 0x02, 0xED, 0xA0}, z);  // (HL) = 2: 0x0A
  EXPECT_EQ(F(p) & 0x28, 0x28);
  EXPECT_EQ(F(p) & kBitPV, kBitPV);  // queda uno
  z.A = 0x10;
  p = Corre({0x21, 0x00, 0x90, 0x36, 0x01, 0xED, 0xA1}, z);  // 0x10 - 1 - H = 0x0E
  EXPECT_EQ(F(p) & (0x28 | kBitH), 0x28 | kBitH);
}

// SCF y CCF: bits 3 y 5 de A si la instrucción anterior cambió F, de A OR F si no.
TEST(BanderasExactas, SCFyCCFMiranQ) {
  // XOR A; CP 0x28 (F lleva 0x28, A es 0); SCF: de A, 0.
  EXPECT_EQ(F(Corre({0xAF, 0xFE, 0x28, 0x37})) & 0x28, 0x00);
  // Con un NOP en medio, F no cambió: de A OR F.
  EXPECT_EQ(F(Corre({0xAF, 0xFE, 0x28, 0x00, 0x37})) & 0x28, 0x28);
  EXPECT_EQ(F(Corre({0xAF, 0xFE, 0x28, 0x00, 0x3F})) & 0x28, 0x28);
  EXPECT_EQ(F(Corre({0xAF, 0xFE, 0x28, 0x3F})) & 0x28, 0x00);
}

// IFF1 e IFF2: LD A,I y LD A,R dan IFF2 en P/V; RETN y RETI devuelven IFF2 a IFF1.
TEST(BanderasExactas, IFF1eIFF2VanJuntos) {
  Z80 z;
  z.SP = 0xF000;
  PlanaExacta p;
  p.cpu = z;
  p.cpu.IFF = 0;
  p.cpu.IFF2 = 1;
  p.memoria[0x8000] = 0xED;
  p.memoria[0x8001] = 0x57;  // LD A,I
  p.memoria[0x8002] = 0xED;
  p.memoria[0x8003] = 0x45;  // RETN
  p.cpu.PC = 0x8000;
  p.cpu.tciclos = 1000;
  PasoExacto(p);
  EXPECT_EQ(p.cpu.F & kBitPV, kBitPV);
  PasoExacto(p);
  EXPECT_EQ(p.cpu.IFF, 1);
  // DI pone las dos a 0, EI las dos a 1.
  p.memoria[0] = 0xF3;
  p.cpu.PC = 0;
  PasoExacto(p);
  EXPECT_EQ(p.cpu.IFF | p.cpu.IFF2, 0);
}

// LD A,R lee R tras el refresco de sus dos búsquedas; R cuenta una por código y dos con
// prefijo; el bit 7 se queda.
TEST(BanderasExactas, RCuentaCadaBusqueda) {
  Z80 z;
  z.A = 0x80;
  // LD R,A (R = 0x80 tras ella); NOP; LD A,R: 0x80 | 3 (sus dos búsquedas y la del NOP).
  PlanaExacta p = Corre({0xED, 0x4F, 0x00, 0xED, 0x5F}, z);
  EXPECT_EQ(p.cpu.A, 0x83);
  // DDCB cuenta dos; el prefijo solo, uno.
  p = Corre({0xDD, 0xCB, 0x00, 0x06, 0xDD, 0x00});
  EXPECT_EQ(p.cpu.R, 2 + 1 + 1);
}

// Los bloques que se repiten toman los bits 3 y 5 de los bits 13 y 11 de su dirección.
TEST(BanderasExactas, BloqueQueSeRepiteMiraSuDireccion) {
  for (const uint16_t donde : {0x2800, 0x8000}) {
    PlanaExacta p;
    p.memoria[donde] = 0xED;
    p.memoria[donde + 1] = 0xB0;  // LDIR con BC = 2
    p.cpu.tciclosporcuadro = 69888;
    p.cpu.PC = donde;
    p.cpu.B = 0;
    p.cpu.C = 2;
    p.cpu.H = 0x90;
    p.cpu.D = 0xA0;
    p.cpu.tciclos = 1000;
    PasoExacto(p);
    EXPECT_EQ(p.cpu.PC, donde);
    EXPECT_EQ(p.cpu.F & 0x28, donde == 0x2800 ? 0x28 : 0x00);
    EXPECT_EQ(p.cpu.WZ, donde + 1);
  }
}

// INI y OUTI: S, Z y los bits 3 y 5 de B; N del bit 7 del byte; H y C de k > 255 (k, el byte
// más C + 1 o más el L nuevo); P/V, la paridad de (k AND 7) XOR B.
TEST(BanderasExactas, EntradaYSalidaDeBloque) {
  Z80 z;
  z.B = 0x29;
  z.C = 0xFF;
  z.H = 0x90;
  PlanaExacta p;
  p.entrada = 0x81;  // k = 0x81 + 0x00 = 0x81
  p.cpu = z;
  p.cpu.tciclosporcuadro = 69888;
  p.memoria[0] = 0xED;
  p.memoria[1] = 0xA2;  // INI
  p.cpu.tciclos = 1000;
  PasoExacto(p);
  EXPECT_EQ(p.cpu.B, 0x28);
  EXPECT_EQ(p.cpu.F, 0x28 | kBitN | tablaparidad[(0x81 & 7) ^ 0x28]);
  // OUTI con L que pasa a 0xFF y byte 0x02: k = 0x101, H y C.
  p.cpu.L = 0xFE;
  p.cpu.B = 0x01;
  p.memoria[0x90FE] = 0x02;
  p.memoria[2] = 0xED;
  p.memoria[3] = 0xA3;
  PasoExacto(p);
  EXPECT_EQ(p.cpu.F, kBitZ | kBitH | kBitC | tablaparidad[(0x101 & 7) ^ 0]);
}

// INIR, INDR, OTIR y OTDR mientras se repiten, contra la descripción publicada: sobre las
// banderas de INI/OUTI, los bits 3 y 5 salen de la dirección de la instrucción; sin acarreo de
// k, P/V ^= par(B & 7) ^ 1; con él, si N, P/V ^= par((B - 1) & 7) ^ 1 y H = (B & 0x0F) == 0, y
// si no, P/V ^= par((B + 1) & 7) ^ 1 y H = (B & 0x0F) == 0x0F (B, el que queda; par, 1 con un
// número par de unos). Todos los B que repiten y todos los bytes, con dos C (o L).
bool ParidadPar(unsigned x) { return std::popcount(x & 0xFF) % 2 == 0; }

TEST(BanderasExactas, EntradaYSalidaDeBloqueQueSeRepite) {
  constexpr uint16_t donde = 0x2800;
  PlanaExacta p;
  for (const uint8_t op : {0xB2, 0xBA, 0xB3, 0xBB}) {  // INIR, INDR, OTIR, OTDR
    const bool baja = (op & 0x08) != 0;
    for (const unsigned cl : {0x7Fu, 0xF0u}) {
      for (unsigned b = 2; b < 256; ++b) {
        for (unsigned v = 0; v < 256; ++v) {
          p.memoria[donde] = 0xED;
          p.memoria[donde + 1] = op;
          p.memoria[0x9000 | cl] = static_cast<uint8_t>(v);  // lo que sale por OTxR
          p.entrada = static_cast<uint8_t>(v);                // lo que entra por INxR
          p.cpu.PC = donde;
          p.cpu.B = static_cast<uint8_t>(b);
          p.cpu.C = static_cast<uint8_t>(cl);
          p.cpu.H = 0x90;
          p.cpu.L = static_cast<uint8_t>(cl);
          p.cpu.tciclos = 1000;
          p.ciclos.clear();
          p.salidas.clear();
          PasoExacto(p);
          // k: el byte más C ± 1 (INxR) o más el L nuevo (OTxR), que aquí valen lo mismo.
          const unsigned queda = b - 1;
          const unsigned k = v + ((cl + (baja ? 0xFFu : 1u)) & 0xFF);
          const bool acarreo = k > 0xFF, n = (v & 0x80) != 0;
          bool h = false;
          unsigned otro = queda;
          if (acarreo) {
            h = (queda & 0x0F) == (n ? 0x00u : 0x0Fu);
            otro = n ? queda - 1 : queda + 1;
          }
          const bool pv = (ParidadPar((k & 7) ^ queda) ^ ParidadPar(otro & 7) ^ 1) != 0;
          const int esperado = (queda & 0x80) | ((donde >> 8) & 0x28) | (h ? kBitH : 0) |
                               (pv ? kBitPV : 0) | (n ? kBitN : 0) | (acarreo ? kBitC : 0);
          if (p.cpu.F != esperado || p.cpu.PC != donde || p.cpu.B != queda) {
            ADD_FAILURE() << std::hex << "ED " << int{op} << " B=" << b << " byte=" << v
                          << " C/L=" << cl << ": F=" << int{p.cpu.F} << ", y había de ser "
                          << esperado << "; PC=" << p.cpu.PC;
            return;
          }
        }
      }
    }
  }
}

}  // namespace
}  // namespace velmora::prueba
