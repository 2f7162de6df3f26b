// El mando según su modo: lo que leen el puerto de la Kempston y las semifilas del teclado.
#include "io/mando.h"

#include <gtest/gtest.h>

#include "apoyo/maquina_de_prueba.h"
#include "io/teclado.h"
#include "io/teclas_virtuales.h"
#include "maquina/puertos.h"

namespace velmora {
namespace {

TEST(Mando, CadaModoDaLoQueLeeriaSuInterfaz) {
  struct Caso {
    ModoMando modo;
    std::vector<uint8_t> pulsadas;  // teclas del mando
    uint8_t kempston;               // lo que da el puerto 0x1F
    uint8_t alto;                   // una semifila, y lo que da en el 0xFE
    uint8_t teclas;
  };
  const Caso casos[] = {
      {ModoMando::Kempston, {}, 0, 0x00, 0xFF},
      {ModoMando::Kempston, {VK_GAMEPAD_DPAD_RIGHT}, kKempstonDerecha, 0x00, 0xFF},
      {ModoMando::Kempston, {VK_GAMEPAD_DPAD_UP, VK_GAMEPAD_DPAD_LEFT, VK_GAMEPAD_X},
       kKempstonArriba | kKempstonIzquierda | kKempstonFuego, 0x00, 0xFF},
      {ModoMando::Kempston, {VK_GAMEPAD_DPAD_DOWN, VK_GAMEPAD_Y}, kKempstonAbajo | kKempstonFuego,
       0xEF, 0xFF},
      // Sinclair 1: 6 izquierda, 7 derecha, 8 abajo, 9 arriba, 0 fuego (semifila 0xEF: 0 9 8 7 6).
      {ModoMando::Sinclair1, {VK_GAMEPAD_DPAD_LEFT}, 0, 0xEF, 0xEF},
      {ModoMando::Sinclair1, {VK_GAMEPAD_DPAD_RIGHT, VK_GAMEPAD_A}, 0, 0xEF, 0xF6},
      {ModoMando::Sinclair1, {VK_GAMEPAD_DPAD_DOWN, VK_GAMEPAD_DPAD_UP}, 0, 0x00, 0xF9},
      {ModoMando::Sinclair1, {VK_GAMEPAD_B}, 0, 0xF7, 0xFF},
      // Sinclair 2: 1 izquierda, 2 derecha, 3 abajo, 4 arriba, 5 fuego (semifila 0xF7: 1 2 3 4 5).
      {ModoMando::Sinclair2, {VK_GAMEPAD_DPAD_LEFT}, 0, 0xF7, 0xFE},
      {ModoMando::Sinclair2, {VK_GAMEPAD_DPAD_UP, VK_GAMEPAD_B}, 0, 0xF7, 0xE7},
      {ModoMando::Sinclair2, {VK_GAMEPAD_DPAD_RIGHT, VK_GAMEPAD_DPAD_DOWN}, 0, 0xEF, 0xFF},
      // Cursores: 5 izquierda (semifila 0xF7), 6 abajo, 7 arriba, 8 derecha, 0 fuego (0xEF),
      // sin CAPS SHIFT.
      {ModoMando::Cursores, {VK_GAMEPAD_DPAD_LEFT}, 0, 0xF7, 0xEF},
      {ModoMando::Cursores, {VK_GAMEPAD_DPAD_DOWN, VK_GAMEPAD_DPAD_UP, VK_GAMEPAD_DPAD_RIGHT,
                             VK_GAMEPAD_A}, 0, 0xEF, 0xE2},
      {ModoMando::Cursores, {VK_GAMEPAD_DPAD_DOWN}, 0, 0xFE, 0xFF},
  };
  for (const Caso& c : casos) {
    auto m = prueba::NuevaMaquina();
    m->teclado.kempston = 0x1F;  // lo del cuadro anterior no se queda
    for (uint8_t t : c.pulsadas) m->teclado.pulsada[t] = true;
    AplicaMando(c.modo, m->teclado);
    m->cpu.A = 0;
    EXPECT_EQ(LeePuerto(*m, 0x1F), c.kempston) << NombreDeModoMando(c.modo) << " " << c.pulsadas.size();
    m->cpu.A = c.alto;
    EXPECT_EQ(LeePuerto(*m, 0xFE) | 0xE0, c.teclas | 0xE0)
        << NombreDeModoMando(c.modo) << " " << c.pulsadas.size();
  }
}

TEST(Mando, LosNombresDeLosModosVanYVuelven) {
  for (const ModoMando modo :
       {ModoMando::Kempston, ModoMando::Sinclair1, ModoMando::Sinclair2, ModoMando::Cursores}) {
    EXPECT_EQ(ModoMandoDeNombre(NombreDeModoMando(modo)), modo);
  }
  EXPECT_EQ(ModoMandoDeNombre("SINCLAIR2"), ModoMando::Sinclair2);
  EXPECT_EQ(ModoMandoDeNombre("Kempston"), ModoMando::Kempston);
  EXPECT_EQ(ModoMandoDeNombre("sinclair"), std::nullopt);
  EXPECT_EQ(ModoMandoDeNombre(""), std::nullopt);
}

}  // namespace
}  // namespace velmora
