// Saltos, llamadas y vueltas con el convenio del PC, dando la vuelta en 0xFFFF.
#include <gtest/gtest.h>

#include "apoyo/maquina_de_prueba.h"
#include "z80/banderas.h"

namespace velmora {
namespace {

using prueba::Coloca;
using prueba::EjecutaPrograma;
using prueba::NuevaMaquina;

uint16_t Cima(const Maquina& m) {
  return Par(m.memoria[static_cast<uint16_t>(m.cpu.SP + 1)], m.memoria[m.cpu.SP]);
}

TEST(Saltos, RelativosDandoLaVuelta) {
  struct Caso {
    uint16_t direccion;
    uint8_t d;
    uint16_t destino;
  };
  for (const Caso c : {Caso{0x0000, 0xFE, 0x0000}, Caso{0xFFFE, 0x05, 0x0005},
                       Caso{0x0010, 0x80, 0xFF92}, Caso{0x8000, 0x7F, 0x8081}}) {
    auto m = NuevaMaquina();
    EjecutaPrograma(*m, c.direccion, {0x18, c.d});
    EXPECT_EQ(m->cpu.PC, c.destino) << std::hex << c.direccion;
  }
}

TEST(Saltos, DjnzConBCeroDaLaVueltaYSalta) {
  auto m = NuevaMaquina();
  m->cpu.B = 0;
  EjecutaPrograma(*m, 0x8000, {0x10, 0xFE});
  EXPECT_EQ(m->cpu.B, 0xFF);
  EXPECT_EQ(m->cpu.PC, 0x8000);
  EXPECT_EQ(m->cpu.tciclos, 13);
}

// Cada condición mira sólo su bandera: con ella sola o con todas las demás puestas.
TEST(Saltos, CadaCondicionMiraSuBandera) {
  struct Caso {
    uint8_t codigo, bandera;
    bool saltaconella;
  };
  for (const Caso c : {Caso{0xC2, kBitZ, false}, Caso{0xCA, kBitZ, true}, Caso{0xD2, kBitC, false},
                       Caso{0xDA, kBitC, true}, Caso{0xE2, kBitPV, false},
                       Caso{0xEA, kBitPV, true}, Caso{0xF2, kBitS, false},
                       Caso{0xFA, kBitS, true}}) {
    for (const bool conella : {true, false}) {
      auto m = NuevaMaquina();
      m->cpu.F = conella ? c.bandera : static_cast<uint8_t>(0xD7 & ~c.bandera);
      DescomponeF(m->cpu);
      EjecutaPrograma(*m, 0x8000, {c.codigo, 0x00, 0x90});
      const bool salta = conella == c.saltaconella;
      EXPECT_EQ(m->cpu.PC, salta ? 0x9000 : 0x8003) << std::hex << int{c.codigo} << conella;
    }
  }
}

TEST(Saltos, OperandosQueDanLaVueltaEn0xFFFF) {
  auto m = NuevaMaquina();
  Coloca(*m, 0x0000, {0x12});
  EjecutaPrograma(*m, 0xFFFE, {0xC3, 0x34});  // JP 0x1234, el byte alto en 0x0000
  EXPECT_EQ(m->cpu.PC, 0x1234);

  m = NuevaMaquina();
  Coloca(*m, 0x0000, {0x5A});
  EjecutaPrograma(*m, 0xFFFF, {0x3E});  // LD A,n con n en 0x0000
  EXPECT_EQ(m->cpu.A, 0x5A);
  EXPECT_EQ(m->cpu.PC, 0x0001);
}

TEST(Llamadas, RstEmpujaLaSiguienteYSalta) {
  struct Caso {
    uint8_t codigo;
    uint16_t destino;
  };
  for (const Caso c : {Caso{0xFF, 0x0038}, Caso{0xC7, 0x0000}, Caso{0xEF, 0x0028}}) {
    auto m = NuevaMaquina();
    m->cpu.SP = 0xA000;
    EjecutaPrograma(*m, 0x1234, {c.codigo});
    EXPECT_EQ(m->cpu.PC, c.destino);
    EXPECT_EQ(m->cpu.SP, 0x9FFE);
    EXPECT_EQ(Cima(*m), 0x1235);
  }
}

TEST(Llamadas, CallAlFinalDeLaMemoriaEmpujaCero) {
  auto m = NuevaMaquina();
  m->cpu.SP = 0xA000;
  EjecutaPrograma(*m, 0xFFFD, {0xCD, 0x00, 0x90});
  EXPECT_EQ(m->cpu.PC, 0x9000);
  EXPECT_EQ(Cima(*m), 0x0000);
}

TEST(Llamadas, CallYRetVuelvenALaSiguiente) {
  auto m = NuevaMaquina();
  m->cpu.SP = 0xA000;
  Coloca(*m, 0x9000, {0x3C, 0xC9});  // INC A; RET
  EjecutaPrograma(*m, 0x8000, {0xCD, 0x00, 0x90, 0x3C}, 4);
  EXPECT_EQ(m->cpu.A, 2);
  EXPECT_EQ(m->cpu.PC, 0x8004);
  EXPECT_EQ(m->cpu.SP, 0xA000);
  EXPECT_EQ(m->cpu.tciclos, 17 + 4 + 10 + 4);
}

// Una pila que pisa el operando de la CALL no cambia el destino: se lee antes de empujar.
TEST(Llamadas, LaPilaQuePisaElOperandoNoCambiaElDestino) {
  auto m = NuevaMaquina();
  m->cpu.SP = 0x8003;  // la vuelta irá a 0x8001 y 0x8002, el operando
  EjecutaPrograma(*m, 0x8000, {0xCD, 0x00, 0x90});
  EXPECT_EQ(m->cpu.PC, 0x9000);
  EXPECT_EQ(Cima(*m), 0x8003);
}

TEST(Saltos, JpHlYLdSpHl) {
  auto m = NuevaMaquina();
  PonHL(m->cpu, 0x0000);
  EjecutaPrograma(*m, 0x8000, {0xE9});
  EXPECT_EQ(m->cpu.PC, 0x0000);
  PonHL(m->cpu, 0x1234);
  EjecutaPrograma(*m, 0x8000, {0xF9});
  EXPECT_EQ(m->cpu.SP, 0x1234);
}

}  // namespace
}  // namespace velmora
