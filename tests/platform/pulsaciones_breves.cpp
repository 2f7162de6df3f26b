// Las pulsaciones más breves que un cuadro llegan a la máquina: una tecla que baja sigue
// pulsada hasta que la máquina lee su semifila, y las que no son del Spectrum, una frontera.
#include "platform/pulsaciones_breves.h"

#include <gtest/gtest.h>

#include "apoyo/maquina_de_prueba.h"
#include "io/teclas_virtuales.h"
#include "maquina/puertos.h"

namespace velmora::plataforma {
namespace {

// Lo que la máquina ve de una semifila (elegida con su bit a 0 en el byte alto).
uint8_t LeeSemifila(Maquina& m, uint8_t alto) {
  m.cpu.altopuerto = 1;
  m.cpu.A = alto;
  return LeePuerto(m, 0xFE) & 0x1F;
}

// Lo que hace la plataforma en cada fin de cuadro: el estado del teclado de ahora (aquí, nada
// pulsado) y lo enganchado encima.
void PonAlDia(PulsacionesBreves& breves, Teclado& teclado, bool alguna = false, uint8_t tecla = 0) {
  teclado.pulsada = {};
  if (alguna) teclado.pulsada[tecla] = true;
  breves.Aplica(teclado);
}

TEST(PulsacionesBreves, UnaTeclaPulsadaYSueltaEntreDosLecturasLaLeeLaMaquina) {
  auto m = prueba::NuevaMaquina();
  PulsacionesBreves breves;
  breves.Baja('A');  // bajó y subió durante el cuadro: el estado ya no la tiene
  PonAlDia(breves, m->teclado);
  EXPECT_EQ(LeeSemifila(*m, 0xFD), 0x1E) << "A en el bit 0 de A-G";
  EXPECT_EQ(LeeSemifila(*m, 0xFD), 0x1E) << "todas las lecturas de ese cuadro la ven";
  PonAlDia(breves, m->teclado);
  EXPECT_EQ(LeeSemifila(*m, 0xFD), 0x1F) << "vista, se suelta";
}

TEST(PulsacionesBreves, SigueEnganchadaHastaQueLaMaquinaLeeSuSemifila) {
  auto m = prueba::NuevaMaquina();
  PulsacionesBreves breves;
  breves.Baja('P');
  PonAlDia(breves, m->teclado);
  for (int cuadro = 0; cuadro < 3; ++cuadro) {
    EXPECT_EQ(LeeSemifila(*m, 0xFB), 0x1F) << "Q-T: otra semifila";
    PonAlDia(breves, m->teclado);
  }
  EXPECT_EQ(LeeSemifila(*m, 0xDF), 0x1E) << "P-Y, por fin";
  PonAlDia(breves, m->teclado);
  EXPECT_EQ(LeeSemifila(*m, 0x00), 0x1F) << "ya vista, ni leyendo todas a la vez";
}

TEST(PulsacionesBreves, LasQueNoSonDelSpectrumDuranUnaFrontera) {
  auto m = prueba::NuevaMaquina();
  PulsacionesBreves breves;
  for (uint8_t tecla : {VK_ESCAPE, VK_PAUSE, VK_F8, VK_F12}) {
    breves.Baja(tecla);
    PonAlDia(breves, m->teclado);
    EXPECT_TRUE(m->teclado.pulsada[tecla]) << int{tecla};
    PonAlDia(breves, m->teclado);
    EXPECT_FALSE(m->teclado.pulsada[tecla]) << int{tecla};
  }
}

TEST(PulsacionesBreves, UnaTeclaMantenidaSigueComoSiempreYOlvidarQuitaLoEnganchado) {
  auto m = prueba::NuevaMaquina();
  PulsacionesBreves breves;
  breves.Baja('A');
  PonAlDia(breves, m->teclado, true, 'A');
  LeeSemifila(*m, 0xFD);
  PonAlDia(breves, m->teclado, true, 'A');
  EXPECT_EQ(LeeSemifila(*m, 0xFD), 0x1E) << "sigue pulsada de verdad";
  PonAlDia(breves, m->teclado);
  EXPECT_EQ(LeeSemifila(*m, 0xFD), 0x1F) << "soltada de verdad";
  breves.Baja('A');
  breves.Olvida();
  PonAlDia(breves, m->teclado);
  EXPECT_FALSE(m->teclado.pulsada['A']);
}

}  // namespace
}  // namespace velmora::plataforma
