// Los ciclos de máquina de cada grupo de instrucciones en el chip exacto, contra las tablas
// publicadas de tiempos por ciclo del Z80: qué dirección hay en el bus en cada uno y cuánto
// dura («pc:4 hl:3» es la búsqueda del código y una lectura de (HL); «hl:1x5», cinco T-estados
// internos con HL en el bus; «es:4», un ciclo de E/S). Y cuántas búsquedas cuenta R.
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "tests/z80/plana_exacta.h"

namespace velmora::prueba {
namespace {

constexpr uint16_t kPC = 0x8000, kHL = 0xC000, kDE = 0xD000, kSP = 0xF000, kIX = 0xE000;
constexpr uint16_t kNN = 0x9000;  // los operandos nn de las pruebas: 00 90
constexpr uint8_t kB = 0xB1, kC = 0x23, kI = 0x21;

// Los nombres de las tablas para las direcciones de la prueba.
std::string Nombre(uint16_t a) {
  static const std::map<uint16_t, std::string> nombres = {
      {kPC, "pc"}, {kPC + 1, "pc+1"}, {kPC + 2, "pc+2"}, {kPC + 3, "pc+3"},
      {kHL, "hl"}, {kDE, "de"}, {(kB << 8) | kC, "bc"}, {((kB - 1) << 8) | kC, "bc"},
      {kSP, "sp"}, {kSP + 1, "sp+1"}, {kSP - 1, "sp-1"}, {kSP - 2, "sp-2"},
      {kNN, "nn"}, {kNN + 1, "nn+1"}, {kIX + 5, "ii+n"}};
  if (auto n = nombres.find(a); n != nombres.end()) return n->second;
  if ((a >> 8) == kI) return "ir";
  char texto[8];
  std::snprintf(texto, sizeof texto, "%04X", a);
  return texto;
}

// Los ciclos apuntados, como en las tablas: cada uno con lo que duró; los internos seguidos con
// la misma dirección, juntos.
std::string Tabla(const PlanaExacta& p) {
  std::vector<std::pair<std::string, int>> piezas;
  for (size_t i = 0; i < p.ciclos.size(); ++i) {
    const int32_t fin = i + 1 < p.ciclos.size() ? p.ciclos[i + 1].t : p.cpu.tciclos;
    piezas.emplace_back(p.ciclos[i].es ? "es" : Nombre(p.ciclos[i].direccion),
                        fin - p.ciclos[i].t);
  }
  std::string tabla;
  for (size_t i = 0; i < piezas.size();) {
    size_t j = i + 1;
    if (piezas[i].second == 1) {
      while (j < piezas.size() && piezas[j] == piezas[i]) ++j;
    }
    if (!tabla.empty()) tabla += ' ';
    tabla += piezas[i].first + ":" + std::to_string(piezas[i].second);
    if (j - i > 1) tabla += "x" + std::to_string(j - i);
    i = j;
  }
  return tabla;
}

struct Caso {
  std::vector<uint8_t> bytes;
  std::string ciclos;
  int busquedas = 1;  // lo que cuenta R
  uint8_t f = 0;      // las banderas de antes (Z para que una condición no se cumpla)
  uint8_t b = kB;
};
void PrintTo(const Caso& c, std::ostream* os) {
  for (uint8_t b : c.bytes) *os << std::hex << int{b} << ' ';
}

class TiemposPorCiclo : public testing::TestWithParam<Caso> {};

TEST_P(TiemposPorCiclo, ComoEnLasTablasPublicadas) {
  const Caso& c = GetParam();
  PlanaExacta p;
  for (size_t i = 0; i < c.bytes.size(); ++i) p.memoria[kPC + i] = c.bytes[i];
  Z80& z = p.cpu;
  z.PC = kPC;
  z.H = kHL >> 8, z.L = kHL & 0xFF, z.D = kDE >> 8, z.E = kDE & 0xFF, z.B = c.b, z.C = kC;
  z.SP = kSP, z.IX = z.IY = kIX, z.I = kI, z.R = 0, z.IFF = 0;
  z.A = 0x55;  // no es el byte de (HL): CPIR se repite
  z.F = c.f;
  DescomponeF(z);
  z.tciclos = z.tciclosprevios = 1000;
  PasoExacto(p);
  for (auto& ciclo : p.ciclos) ciclo.t -= 1000;
  p.cpu.tciclos -= 1000;
  EXPECT_EQ(Tabla(p), c.ciclos);
  EXPECT_EQ(p.cpu.R, c.busquedas);
}

constexpr uint8_t kZ = 0x40;

INSTANTIATE_TEST_SUITE_P(
    SinPrefijo, TiemposPorCiclo,
    testing::Values(
        Caso{{0x00}, "pc:4"},                                   // NOP
        Caso{{0x41}, "pc:4"},                                   // LD B,C
        Caso{{0x06, 0x55}, "pc:4 pc+1:3"},                      // LD B,n
        Caso{{0x7E}, "pc:4 hl:3"},                              // LD A,(HL)
        Caso{{0x77}, "pc:4 hl:3"},                              // LD (HL),A
        Caso{{0x36, 0x55}, "pc:4 pc+1:3 hl:3"},                 // LD (HL),n
        Caso{{0x0A}, "pc:4 bc:3"},                              // LD A,(BC)
        Caso{{0x12}, "pc:4 de:3"},                              // LD (DE),A
        Caso{{0x3A, 0x00, 0x90}, "pc:4 pc+1:3 pc+2:3 nn:3"},    // LD A,(nn)
        Caso{{0x32, 0x00, 0x90}, "pc:4 pc+1:3 pc+2:3 nn:3"},    // LD (nn),A
        Caso{{0x01, 0x00, 0x90}, "pc:4 pc+1:3 pc+2:3"},         // LD BC,nn
        Caso{{0x2A, 0x00, 0x90}, "pc:4 pc+1:3 pc+2:3 nn:3 nn+1:3"},  // LD HL,(nn)
        Caso{{0x22, 0x00, 0x90}, "pc:4 pc+1:3 pc+2:3 nn:3 nn+1:3"},  // LD (nn),HL
        Caso{{0xF9}, "pc:4 ir:1x2"},                            // LD SP,HL
        Caso{{0x03}, "pc:4 ir:1x2"},                            // INC BC
        Caso{{0x2B}, "pc:4 ir:1x2"},                            // DEC HL
        Caso{{0x09}, "pc:4 ir:1x7"},                            // ADD HL,BC
        Caso{{0x3C}, "pc:4"},                                   // INC A
        Caso{{0x34}, "pc:4 hl:3 hl:1 hl:3"},                    // INC (HL)
        Caso{{0x35}, "pc:4 hl:3 hl:1 hl:3"},                    // DEC (HL)
        Caso{{0x86}, "pc:4 hl:3"},                              // ADD A,(HL)
        Caso{{0xBE}, "pc:4 hl:3"},                              // CP (HL)
        Caso{{0xC6, 0x01}, "pc:4 pc+1:3"},                      // ADD A,n
        Caso{{0x27}, "pc:4"},                                   // DAA
        Caso{{0x18, 0x00}, "pc:4 pc+1:3 pc+1:1x5"},             // JR d
        Caso{{0x20, 0x00}, "pc:4 pc+1:3", 1, kZ},               // JR NZ sin salto
        Caso{{0x28, 0x00}, "pc:4 pc+1:3 pc+1:1x5", 1, kZ},      // JR Z con salto
        Caso{{0x10, 0x00}, "pc:4 ir:1 pc+1:3 pc+1:1x5"},        // DJNZ con salto
        Caso{{0x10, 0x00}, "pc:4 ir:1 pc+1:3", 1, 0, 1},        // DJNZ sin salto
        Caso{{0xC3, 0x00, 0x90}, "pc:4 pc+1:3 pc+2:3"},         // JP nn
        Caso{{0xCA, 0x00, 0x90}, "pc:4 pc+1:3 pc+2:3"},         // JP Z,nn
        Caso{{0xE9}, "pc:4"},                                   // JP (HL)
        Caso{{0xCD, 0x00, 0x90}, "pc:4 pc+1:3 pc+2:3 pc+2:1 sp-1:3 sp-2:3"},  // CALL nn
        Caso{{0xC4, 0x00, 0x90}, "pc:4 pc+1:3 pc+2:3", 1, kZ},  // CALL NZ sin llamada
        Caso{{0xC9}, "pc:4 sp:3 sp+1:3"},                       // RET
        Caso{{0xC0}, "pc:4 ir:1", 1, kZ},                       // RET NZ sin vuelta
        Caso{{0xC8}, "pc:4 ir:1 sp:3 sp+1:3", 1, kZ},           // RET Z con vuelta
        Caso{{0xFF}, "pc:4 ir:1 sp-1:3 sp-2:3"},                // RST 38
        Caso{{0xC5}, "pc:4 ir:1 sp-1:3 sp-2:3"},                // PUSH BC
        Caso{{0xF5}, "pc:4 ir:1 sp-1:3 sp-2:3"},                // PUSH AF
        Caso{{0xC1}, "pc:4 sp:3 sp+1:3"},                       // POP BC
        Caso{{0xE3}, "pc:4 sp:3 sp+1:3 sp+1:1 sp+1:3 sp:3 sp:1x2"},  // EX (SP),HL
        Caso{{0xEB}, "pc:4"},                                   // EX DE,HL
        Caso{{0xD9}, "pc:4"},                                   // EXX
        Caso{{0xDB, 0xFE}, "pc:4 pc+1:3 es:4"},                 // IN A,(n)
        Caso{{0xD3, 0xFE}, "pc:4 pc+1:3 es:4"},                 // OUT (n),A
        Caso{{0xF3}, "pc:4"},                                   // DI
        Caso{{0x76}, "pc:4"}));                                 // HALT

INSTANTIATE_TEST_SUITE_P(
    ConPrefijoCBoED, TiemposPorCiclo,
    testing::Values(
        Caso{{0xCB, 0x00}, "pc:4 pc+1:4", 2},                          // RLC B
        Caso{{0xCB, 0x46}, "pc:4 pc+1:4 hl:3 hl:1", 2},                // BIT 0,(HL)
        Caso{{0xCB, 0x06}, "pc:4 pc+1:4 hl:3 hl:1 hl:3", 2},           // RLC (HL)
        Caso{{0xCB, 0xC6}, "pc:4 pc+1:4 hl:3 hl:1 hl:3", 2},           // SET 0,(HL)
        Caso{{0xED, 0x44}, "pc:4 pc+1:4", 2},                          // NEG
        Caso{{0xED, 0x56}, "pc:4 pc+1:4", 2},                          // IM 1
        Caso{{0xED, 0x00}, "pc:4 pc+1:4", 2},                          // sin instrucción
        Caso{{0xED, 0x57}, "pc:4 pc+1:4 ir:1", 2},                     // LD A,I
        Caso{{0xED, 0x5F}, "pc:4 pc+1:4 ir:1", 2},                     // LD A,R
        Caso{{0xED, 0x4A}, "pc:4 pc+1:4 ir:1x7", 2},                   // ADC HL,BC
        Caso{{0xED, 0x43, 0x00, 0x90}, "pc:4 pc+1:4 pc+2:3 pc+3:3 nn:3 nn+1:3", 2},
        Caso{{0xED, 0x4B, 0x00, 0x90}, "pc:4 pc+1:4 pc+2:3 pc+3:3 nn:3 nn+1:3", 2},
        Caso{{0xED, 0x4D}, "pc:4 pc+1:4 sp:3 sp+1:3", 2},              // RETI
        Caso{{0xED, 0x6F}, "pc:4 pc+1:4 hl:3 hl:1x4 hl:3", 2},         // RLD
        Caso{{0xED, 0x78}, "pc:4 pc+1:4 es:4", 2},                     // IN A,(C)
        Caso{{0xED, 0x79}, "pc:4 pc+1:4 es:4", 2},                     // OUT (C),A
        Caso{{0xED, 0xA0}, "pc:4 pc+1:4 hl:3 de:3 de:1x2", 2},         // LDI
        Caso{{0xED, 0xB0}, "pc:4 pc+1:4 hl:3 de:3 de:1x7", 2},         // LDIR que se repite
        Caso{{0xED, 0xA1}, "pc:4 pc+1:4 hl:3 hl:1x5", 2},              // CPI
        Caso{{0xED, 0xB1}, "pc:4 pc+1:4 hl:3 hl:1x10", 2},             // CPIR que se repite
        Caso{{0xED, 0xA2}, "pc:4 pc+1:4 ir:1 es:4 hl:3", 2},           // INI
        Caso{{0xED, 0xB2}, "pc:4 pc+1:4 ir:1 es:4 hl:3 hl:1x5", 2},    // INIR que se repite
        Caso{{0xED, 0xA3}, "pc:4 pc+1:4 ir:1 hl:3 es:4", 2},           // OUTI
        Caso{{0xED, 0xB3}, "pc:4 pc+1:4 ir:1 hl:3 es:4 bc:1x5", 2},    // OTIR que se repite
        Caso{{0xED, 0xB3}, "pc:4 pc+1:4 ir:1 hl:3 es:4", 2, 0, 1}));   // OTIR, la última

INSTANTIATE_TEST_SUITE_P(
    ConIndice, TiemposPorCiclo,
    testing::Values(
        Caso{{0xDD, 0x21, 0x00, 0x90}, "pc:4 pc+1:4 pc+2:3 pc+3:3", 2},         // LD IX,nn
        Caso{{0xDD, 0x2A, 0x00, 0x90}, "pc:4 pc+1:4 pc+2:3 pc+3:3 nn:3 nn+1:3", 2},
        Caso{{0xDD, 0x7E, 0x05}, "pc:4 pc+1:4 pc+2:3 pc+2:1x5 ii+n:3", 2},       // LD A,(IX+d)
        Caso{{0xDD, 0x77, 0x05}, "pc:4 pc+1:4 pc+2:3 pc+2:1x5 ii+n:3", 2},       // LD (IX+d),A
        Caso{{0xDD, 0x36, 0x05, 0x55}, "pc:4 pc+1:4 pc+2:3 pc+3:3 pc+3:1x2 ii+n:3", 2},
        Caso{{0xDD, 0x86, 0x05}, "pc:4 pc+1:4 pc+2:3 pc+2:1x5 ii+n:3", 2},       // ADD A,(IX+d)
        Caso{{0xDD, 0x34, 0x05}, "pc:4 pc+1:4 pc+2:3 pc+2:1x5 ii+n:3 ii+n:1 ii+n:3", 2},
        Caso{{0xDD, 0x09}, "pc:4 pc+1:4 ir:1x7", 2},                             // ADD IX,BC
        Caso{{0xDD, 0x23}, "pc:4 pc+1:4 ir:1x2", 2},                             // INC IX
        Caso{{0xDD, 0xF9}, "pc:4 pc+1:4 ir:1x2", 2},                             // LD SP,IX
        Caso{{0xDD, 0xE5}, "pc:4 pc+1:4 ir:1 sp-1:3 sp-2:3", 2},                 // PUSH IX
        Caso{{0xDD, 0xE1}, "pc:4 pc+1:4 sp:3 sp+1:3", 2},                        // POP IX
        Caso{{0xDD, 0xE3}, "pc:4 pc+1:4 sp:3 sp+1:3 sp+1:1 sp+1:3 sp:3 sp:1x2", 2},
        Caso{{0xDD, 0xE9}, "pc:4 pc+1:4", 2},                                    // JP (IX)
        Caso{{0xDD, 0x24}, "pc:4 pc+1:4", 2},                                    // INC IXH
        Caso{{0xDD, 0x26, 0x55}, "pc:4 pc+1:4 pc+2:3", 2},                       // LD IXH,n
        Caso{{0xDD, 0xCB, 0x05, 0x06}, "pc:4 pc+1:4 pc+2:3 pc+3:3 pc+3:1x2 ii+n:3 ii+n:1 ii+n:3", 2},
        Caso{{0xDD, 0xCB, 0x05, 0x46}, "pc:4 pc+1:4 pc+2:3 pc+3:3 pc+3:1x2 ii+n:3 ii+n:1", 2},
        Caso{{0xDD, 0x00}, "pc:4"},                                              // prefijo solo
        Caso{{0xFD, 0x7E, 0x05}, "pc:4 pc+1:4 pc+2:3 pc+2:1x5 ii+n:3", 2}));     // con IY

// La interrupción admitida: el reconocimiento (7 T-estados, R cuenta) y los empujes; en el modo
// 2, además la lectura del vector.
TEST(TiemposPorCiclo, LaInterrupcionEnSusModos) {
  for (const uint8_t modo : {0, 1, 2}) {
    PlanaExacta p;
    p.cpu.PC = kPC;
    p.cpu.SP = kSP;
    p.cpu.I = 0x90;  // el vector en 0x90FF
    p.cpu.IM = modo;
    p.memoria[0x90FF] = 0x34;
    p.memoria[0x9100] = 0x12;
    p.cpu.tciclos = 0;
    PasoExacto(p);
    ASSERT_EQ(p.ciclos.size(), modo == 2 ? 4u : 2u);
    EXPECT_EQ(p.ciclos[0].t, 7);
    EXPECT_EQ(p.ciclos[0].direccion, kSP - 1);
    EXPECT_EQ(p.ciclos[1].direccion, kSP - 2);
    EXPECT_EQ(p.cpu.tciclos, modo == 2 ? 19 : 13);
    EXPECT_EQ(p.cpu.PC, modo == 2 ? 0x1234 : 0x0038);
    EXPECT_EQ(p.memoria[kSP - 1], 0x80);
    EXPECT_EQ(p.memoria[kSP - 2], 0x00);
    EXPECT_EQ(p.cpu.R, 1);
    EXPECT_EQ(p.cpu.IFF | p.cpu.IFF2, 0);
  }
}

}  // namespace
}  // namespace velmora::prueba
