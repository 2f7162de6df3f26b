// Fin de cuadro: HALT, interrupciones de los modos 0, 1 y 2, y el ritmo de 20 ms con el reloj
// virtual de la plataforma sin ventana.
#include <gtest/gtest.h>

#include "apoyo/maquina_de_prueba.h"
#include "platform/sin_ventana.h"

namespace velmora {
namespace {

using prueba::Coloca;
using prueba::EjecutaPrograma;
using prueba::NuevaMaquina;

// Un NOP en 0x8000 que acaba el cuadro; la instrucción siguiente empieza donde deje PC.
std::unique_ptr<Maquina> AcabaCuadroConNop(uint8_t im, uint8_t iff) {
  auto m = NuevaMaquina();
  m->cpu.IM = im;
  m->cpu.IFF = iff;
  m->cpu.SP = 0xF000;
  m->cpu.tciclos = m->cpu.tciclosprevios = 69996;
  EjecutaPrograma(*m, 0x8000, {0x00});
  return m;
}

// El bus da 0xFF: el modo 0 hace lo mismo que el modo 1, un RST 38.
TEST(Interrupcion, Modos0y1SaltanA0x0038) {
  for (const uint8_t im : {uint8_t{0}, uint8_t{1}}) {
    auto m = AcabaCuadroConNop(im, 1);
    EXPECT_EQ(m->cpu.PC, 0x0038) << int{im};
    EXPECT_EQ(m->cpu.SP, 0xEFFE);
    EXPECT_EQ(m->memoria[0xEFFF], 0x80);
    EXPECT_EQ(m->memoria[0xEFFE], 0x01);
    EXPECT_EQ(m->cpu.IFF, 0);
    EXPECT_EQ(m->cpu.tciclos, 0);
  }
}

TEST(Interrupcion, Modo2SaltaPorElVector) {
  struct Caso {
    uint8_t i;
    uint16_t bajo, alto, destino;
  };
  for (const Caso c : {Caso{0x33, 0x33FF, 0x3400, 0x340B}, Caso{0xFF, 0xFFFF, 0x0000, 0x12AB}}) {
    auto m = NuevaMaquina();
    m->cpu.IM = 2;
    m->cpu.I = c.i;
    m->cpu.SP = 0xF000;
    m->cpu.tciclos = m->cpu.tciclosprevios = 69996;
    m->memoria[c.bajo] = static_cast<uint8_t>(c.destino);
    m->memoria[c.alto] = static_cast<uint8_t>(c.destino >> 8);
    EjecutaPrograma(*m, 0x8000, {0x00});
    EXPECT_EQ(m->cpu.PC, c.destino) << std::hex << int{c.i};
    EXPECT_EQ(m->cpu.IFF, 0);
    EXPECT_EQ(Par(m->memoria[0xEFFF], m->memoria[0xEFFE]), 0x8001);
  }
}

TEST(Interrupcion, ConInterrupcionesCerradasNoHayNada) {
  auto m = AcabaCuadroConNop(1, 0);
  EXPECT_EQ(m->cpu.PC, 0x8001);
  EXPECT_EQ(m->cpu.SP, 0xF000);
  EXPECT_EQ(m->cpu.IFF, 0);
  EXPECT_EQ(m->cpu.tciclos, 0);
  EXPECT_EQ(m->cpu.tciclosprevios, 0);
}

void EjecutaHastaFinDeCuadro(Maquina& m) {
  do {
    EjecutaInstruccion(m);
  } while (m.cpu.tciclos != 0);
}

// Una vez tomada, IFF queda a 0: el cuadro siguiente no interrumpe hasta un EI.
TEST(Interrupcion, UnaPorCuadroYSoloTrasEi) {
  auto m = NuevaMaquina();
  m->cpu.IM = 1;
  m->cpu.SP = 0xF000;
  Coloca(*m, 0x0038, {0x18, 0xFE});  // la rutina: JR $
  m->cpu.tciclos = m->cpu.tciclosprevios = 69996;
  EjecutaPrograma(*m, 0x8000, {0x00});
  ASSERT_EQ(m->cpu.PC, 0x0038);

  EjecutaHastaFinDeCuadro(*m);
  EXPECT_EQ(m->cpu.PC, 0x0038);
  EXPECT_EQ(m->cpu.SP, 0xEFFE);  // nada más empujado

  Coloca(*m, 0x0038, {0xFB, 0x18, 0xFE});  // EI; JR $
  EjecutaHastaFinDeCuadro(*m);
  EXPECT_EQ(m->cpu.PC, 0x0038);
  EXPECT_EQ(m->cpu.SP, 0xEFFC);
  EXPECT_EQ(Par(m->memoria[0xEFFD], m->memoria[0xEFFC]), 0x0039);
}

// HALT espera al fin de cuadro; la interrupción empuja la dirección que sigue al HALT.
TEST(Interrupcion, SueltaElHalt) {
  for (const uint8_t iff : {uint8_t{1}, uint8_t{0}}) {
    auto m = NuevaMaquina();
    m->cpu.IM = 1;
    m->cpu.IFF = iff;
    m->cpu.SP = 0xF000;
    m->cpu.tciclos = m->cpu.tciclosprevios = 69980;
    EjecutaPrograma(*m, 0x8000, {0x76, 0x3C});  // HALT; INC A
    EjecutaHastaFinDeCuadro(*m);
    EXPECT_EQ(m->cpu.enhalt, 0);
    if (iff) {
      EXPECT_EQ(m->cpu.PC, 0x0038);
      EXPECT_EQ(Par(m->memoria[0xEFFF], m->memoria[0xEFFE]), 0x8001);
    } else {
      EXPECT_EQ(m->cpu.PC, 0x8001);
      EjecutaInstruccion(*m);
      EXPECT_EQ(m->cpu.A, 1);
    }
  }
}

// Con la plataforma sin ventana el reloj es virtual: sólo avanza con Duerme.
class ConPlataforma : public ::testing::Test {
 protected:
  void SetUp() override {
    m->plataforma = &p;
    m->cpu.IFF = 0;
  }
  // Pasan ms del anfitrión (lo que tarda en emular el cuadro) y llega el fin de cuadro;
  // devuelve lo que ha dormido éste.
  uint32_t Cuadro(uint32_t ms) {
    p.Duerme(ms);
    const uint32_t antes = p.milisegundosdormidos;
    m->cpu.tciclos = 70000;
    FinDeCuadro(*m);
    return p.milisegundosdormidos - antes;
  }
  plataforma::SinVentana p;
  std::unique_ptr<Maquina> m = NuevaMaquina();
};

// Cada cuadro vence 20 ms después de cuando venció el anterior, aunque llegue algo tarde;
// más de un cuadro tarde (o el primero) se vuelve a contar desde ahora.
TEST_F(ConPlataforma, EsperaHastaLaHoraDelCuadro) {
  struct Caso {
    uint32_t reloj, horacuadro, dormido, horacuadrodespues;
  };
  for (const Caso c : {
           Caso{1000, 0, 0, 1020},  // el primero
           Caso{1000, 1010, 10, 1030},
           Caso{1010, 1010, 0, 1030},
           Caso{1015, 1010, 0, 1030},  // 5 ms tarde: no se corre la cadencia
           Caso{1030, 1010, 0, 1030},  // un cuadro justo de retraso
           Caso{1031, 1010, 0, 1051},  // más de un cuadro: se vuelve a empezar
           Caso{0xFFFFFFF0, 0x00000004, 20, 0x00000018},  // el reloj da la vuelta
       }) {
    plataforma::SinVentana reloj;
    m->plataforma = &reloj;
    reloj.Duerme(c.reloj);
    reloj.milisegundosdormidos = 0;
    m->cpu.horacuadro = c.horacuadro;
    m->cpu.tciclos = 70000;
    FinDeCuadro(*m);
    EXPECT_EQ(reloj.milisegundosdormidos, c.dormido) << c.reloj << " " << c.horacuadro;
    EXPECT_EQ(m->cpu.horacuadro, c.horacuadrodespues) << c.reloj << " " << c.horacuadro;
  }
}

TEST_F(ConPlataforma, CadaCuadroRefrescaYAtiendeLosMensajes) {
  for (int i = 0; i < 3; ++i) Cuadro(1);
  EXPECT_EQ(p.refrescos, 3);
  EXPECT_EQ(p.mensajesatendidos, 3);
  EXPECT_EQ(m->cpu.tciclos, 0);
}

TEST_F(ConPlataforma, CadenciaDe20msSinDeriva) {
  Cuadro(0);  // el primero: se sincroniza en 0
  for (int i = 1; i <= 100; ++i) {
    // Un cuadro lento (25 ms) y uno rápido (10 ms): de media caben en 20.
    const uint32_t dormido = Cuadro(i % 2 ? 25 : 10);
    if (i % 2 == 0) {
      ASSERT_EQ(dormido, 5u) << i;
      ASSERT_EQ(p.HoraMs(), 20u * i) << i;
    } else {
      ASSERT_EQ(dormido, 0u) << i;
    }
  }
}

// Tras un atasco no hay ráfaga de cuadros sin esperar para recuperar lo perdido.
TEST_F(ConPlataforma, TrasUnAtascoSeVuelveAContarDesdeAhora) {
  Cuadro(0);
  for (int i = 0; i < 5; ++i) EXPECT_EQ(Cuadro(7), 13u);
  EXPECT_EQ(Cuadro(300), 0u);
  const uint32_t tras = p.HoraMs();
  EXPECT_EQ(Cuadro(7), 13u);
  EXPECT_EQ(p.HoraMs(), tras + 20);
}

}  // namespace
}  // namespace velmora
