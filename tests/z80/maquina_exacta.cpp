// El procesador exacto en la máquina del 48K: la espera de la memoria de la pantalla en su
// T-estado, el cuadro de 69.888 T-estados que deja lo que pasa para el siguiente, la
// interrupción al principio del cuadro (tras EI, en HALT, con DI y HALT) y los bloques que se
// repiten vuelta a vuelta.
#include <gtest/gtest.h>

#include <initializer_list>

#include "apoyo/maquina_de_prueba.h"

namespace velmora::prueba {
namespace {

constexpr int32_t kCuadro = 69888;
constexpr int32_t kContendido = 14335;  // el primer T-estado que espera

uint16_t LeePalabraEn(const Maquina& m, uint16_t a) {
  return Par(m.memoria[static_cast<uint16_t>(a + 1)], m.memoria[a]);
}

std::unique_ptr<Maquina> MaquinaExacta() {
  auto m = std::make_unique<Maquina>();
  PonModelo(*m, Modelo::Exacto48);
  ReiniciaZ80(*m);
  m->cpu.IFF = m->cpu.IFF2 = 0;
  return m;
}

// LD A,(HL) con HL en la pantalla y su lectura empezando en lectura: 7 T-estados más la espera.
int TiempoDeLectura(int32_t lectura) {
  auto m = MaquinaExacta();
  Coloca(*m, 0x8000, {0x7E});
  m->cpu.PC = 0x8000;
  m->cpu.H = 0x40;
  m->cpu.tciclos = lectura - 4;
  EjecutaInstruccion(*m);
  return m->cpu.tciclos - (lectura - 4);
}

TEST(MaquinaExacta, LaMemoriaDeLaPantallaEsperaSegunElHaz) {
  const struct {
    int32_t lectura;
    int tiempo;
  } casos[] = {
      {kContendido - 1, 7},               // antes de la primera línea de la imagen
      {kContendido, 13},                  // su principio: 6
      {kContendido + 1, 12},              // dentro del patrón: 5, 4, 3, 2, 1, 0, 0
      {kContendido + 5, 8},
      {kContendido + 6, 7},
      {kContendido + 8, 13},              // el patrón vuelve a empezar
      {kContendido + 127, 7},             // el último de la línea
      {kContendido + 128, 7},             // el borde de la derecha
      {kContendido + 224, 13},            // la línea siguiente
      {kContendido + 191 * 224 + 3, 10},  // la última línea de la imagen
      {kContendido + 192 * 224, 7},       // el borde de abajo
  };
  for (const auto& c : casos) EXPECT_EQ(TiempoDeLectura(c.lectura), c.tiempo) << c.lectura;
  // Fuera de 0x4000-0x7FFF nada espera, ni la búsqueda del código en 0x8000.
  auto m = MaquinaExacta();
  Coloca(*m, 0x8000, {0x7E});
  m->cpu.PC = 0x8000;
  m->cpu.H = 0x90;
  m->cpu.tciclos = kContendido - 4;
  EjecutaInstruccion(*m);
  EXPECT_EQ(m->cpu.tciclos, kContendido + 3);
}

// Un cuadro dura 69.888 T-estados; lo que pasa del último cuenta en el siguiente.
TEST(MaquinaExacta, ElCuadroDejaLoQuePasaParaElSiguiente) {
  auto m = MaquinaExacta();  // todo NOP, con las interrupciones inhibidas
  m->cpu.PC = 0x8000;
  EXPECT_EQ(m->cpu.tciclosporcuadro, kCuadro);
  m->cpu.tciclos = kCuadro - 2;
  EjecutaCuadro(*m);
  EXPECT_EQ(m->cpu.tciclos, 2);
  EXPECT_EQ(m->cpu.PC, 0x8001);
  EjecutaCuadro(*m);
  EXPECT_EQ(m->cpu.tciclos, 2);  // 17.472 NOP justos
  EXPECT_EQ(m->cpu.PC, 0x8001 + kCuadro / 4);
}

// EI deja pasar una instrucción más antes de la interrupción; la señal dura 32 T-estados.
TEST(MaquinaExacta, LaInterrupcionEntraTrasLaInstruccionQueSigueAEI) {
  auto m = MaquinaExacta();
  m->cpu.IM = 1;
  m->cpu.SP = 0xF000;
  Coloca(*m, 0x8000, {0xFB, 0x00, 0x00});  // EI; NOP; NOP
  m->cpu.PC = 0x8000;
  m->cpu.tciclos = 0;
  EjecutaInstruccion(*m);  // EI
  EXPECT_EQ(m->cpu.PC, 0x8001);
  EjecutaInstruccion(*m);  // el NOP, aún sin interrupción
  EXPECT_EQ(m->cpu.PC, 0x8002);
  EjecutaInstruccion(*m);  // ahora sí: 13 T-estados
  EXPECT_EQ(m->cpu.PC, 0x0038);
  EXPECT_EQ(m->cpu.tciclos, 8 + 13);
  EXPECT_EQ(LeePalabraEn(*m, 0xEFFE), 0x8002);
  EXPECT_EQ(m->cpu.IFF, 0);
  // Pasada la señal, ya no entra.
  m->cpu.IFF = m->cpu.IFF2 = 1;
  m->cpu.PC = 0x8001;
  m->cpu.tciclos = 32;
  EjecutaInstruccion(*m);
  EXPECT_EQ(m->cpu.PC, 0x8002);
}

// En HALT el procesador repite búsquedas de 4 T-estados (R cuenta) hasta que entra la
// interrupción, al principio del cuadro siguiente; empuja la dirección de tras el HALT.
TEST(MaquinaExacta, ElHaltEsperaALaInterrupcion) {
  auto m = MaquinaExacta();
  m->cpu.IM = 1;
  m->cpu.IFF = m->cpu.IFF2 = 1;
  m->cpu.SP = 0xF000;
  Coloca(*m, 0x8000, {0x76});
  Coloca(*m, 0x0038, {0xF3, 0x76});  // DI; HALT
  m->cpu.PC = 0x8000;
  m->cpu.tciclos = 60000;
  m->cpu.R = 0;
  EjecutaCuadro(*m);
  EXPECT_EQ(m->cpu.enhalt, 1);
  EXPECT_EQ(m->cpu.PC, 0x8001);
  EXPECT_EQ(m->cpu.R, static_cast<uint8_t>(1 + (kCuadro - 60004 + 3) / 4));
  EXPECT_EQ(m->cpu.tciclos, (kCuadro - 60000) % 4 == 0 ? 0 : 4 - (kCuadro - 60000) % 4);
  EjecutaCuadro(*m);  // entra la interrupción y la rutina acaba en DI + HALT
  EXPECT_EQ(LeePalabraEn(*m, 0xEFFE), 0x8001);
  EXPECT_EQ(m->cpu.PC, 0x003A);
  EXPECT_EQ(m->cpu.enhalt, 1);
  // Con DI y HALT se queda parado, cuadro tras cuadro; quien para en HALT lo ve enseguida.
  for (int i = 0; i < 3; ++i) EjecutaCuadro(*m);
  EXPECT_EQ(m->cpu.PC, 0x003A);
  EXPECT_EQ(m->cpu.enhalt, 1);
  EXPECT_TRUE(EjecutaCuadro(*m, true));
}

// Un LDIR que pisa su propio código se para: la vuelta siguiente busca lo que escribió.
TEST(MaquinaExacta, UnLDIRQuePisaSuCodigoSePara) {
  auto m = MaquinaExacta();
  Coloca(*m, 0x8000, {0xED, 0xB0});  // LDIR con HL = 0x9000 (ceros) y DE = 0x8000
  m->cpu.PC = 0x8000;
  m->cpu.H = 0x90;
  m->cpu.D = 0x80;
  m->cpu.B = 0x01;
  m->cpu.tciclos = 1000;
  EjecutaInstruccion(*m);  // una vuelta: 21 T-estados y PC de vuelta en el prefijo
  EXPECT_EQ(m->cpu.tciclos, 1021);
  EXPECT_EQ(m->cpu.PC, 0x8000);
  EXPECT_EQ(m->memoria[0x8000], 0x00);
  EjecutaInstruccion(*m);  // el NOP que dejó
  EjecutaInstruccion(*m);  // y el 0xB0 que queda: OR B
  EXPECT_EQ(m->cpu.PC, 0x8002);
  EXPECT_EQ(Par(m->cpu.B, m->cpu.C), 0x00FF);
  EXPECT_EQ(m->memoria[0x8001], 0xB0);
}

// Una copia que acaba: cada vuelta es una instrucción de 21 T-estados y la última de 16; la
// interrupción entra entre vueltas y vuelve al prefijo.
TEST(MaquinaExacta, LasVueltasDeUnBloqueSonInstrucciones) {
  auto m = MaquinaExacta();
  Coloca(*m, 0x8000, {0xED, 0xB0});
  m->cpu.PC = 0x8000;
  m->cpu.H = 0x90;
  m->cpu.D = 0xA0;
  m->cpu.C = 3;
  m->cpu.tciclos = 1000;
  for (int i = 0; i < 3; ++i) EjecutaInstruccion(*m);
  EXPECT_EQ(m->cpu.tciclos, 1000 + 21 + 21 + 16);
  EXPECT_EQ(m->cpu.PC, 0x8002);
  auto n = MaquinaExacta();
  Coloca(*n, 0x8000, {0xED, 0xB0});
  n->cpu.PC = 0x8000;
  n->cpu.C = 3;
  n->cpu.H = 0x90;
  n->cpu.D = 0xA0;
  n->cpu.SP = 0xF000;
  n->cpu.IM = 1;
  n->cpu.IFF = n->cpu.IFF2 = 1;
  n->cpu.tciclos = 0;
  EjecutaInstruccion(*n);  // interrupción, antes de la primera vuelta
  EXPECT_EQ(n->cpu.PC, 0x0038);
  EXPECT_EQ(LeePalabraEn(*n, 0xEFFE), 0x8000);
}

}  // namespace
}  // namespace velmora::prueba
