// El dispositivo de sonido de la ventana (con el controlador de mentira de SDL): se abre a un
// canal, como siempre, y sólo pasa a dos mientras le llega sonido estéreo.
#include <gtest/gtest.h>
#include <stdlib.h>

#include <array>

#include "platform/sdl/plataforma_sdl.h"

namespace velmora::plataforma {
namespace {

TEST(SonidoDeLaVentana, EstereoSoloMientrasLlegaEstereo) {
  setenv("SDL_VIDEODRIVER", "dummy", 1);
  setenv("SDL_AUDIODRIVER", "dummy", 1);
  std::string error;
  auto ventana = PlataformaSDL::Crea(error);
  ASSERT_NE(ventana, nullptr) << error;
  ASSERT_TRUE(ventana->AbreSonido(error)) << error;
  EXPECT_EQ(ventana->CanalesSonido(), 1);
  std::array<uint8_t, kMuestrasCuadroSonido> mono;
  std::array<uint8_t, 2 * kMuestrasCuadroSonido> parejas;
  mono.fill(128);
  parejas.fill(128);
  ventana->EntregaSonido(mono.data(), kMuestrasCuadroSonido);
  EXPECT_EQ(ventana->CanalesSonido(), 1);
  ventana->EntregaSonidoEstereo(mono.data(), parejas.data(), kMuestrasCuadroSonido);
  EXPECT_EQ(ventana->CanalesSonido(), 2);
  ventana->EntregaSonidoEstereo(mono.data(), parejas.data(), kMuestrasCuadroSonido);
  EXPECT_EQ(ventana->CanalesSonido(), 2);
  ventana->EntregaSonido(mono.data(), kMuestrasCuadroSonido);
  EXPECT_EQ(ventana->CanalesSonido(), 1);
}

}  // namespace
}  // namespace velmora::plataforma
