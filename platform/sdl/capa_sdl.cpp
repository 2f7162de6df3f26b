// La entrada de la biblioteca de la ventana (véase platform/ventana.h): lo único que exporta.
#include "platform/sdl/compon_sin_ventana.h"
#include "platform/sdl/plataforma_sdl.h"
#include "platform/ventana.h"

namespace velmora::plataforma {

namespace {

std::unique_ptr<PlataformaDeVentana> CreaVentana(std::string& error) {
  return PlataformaSDL::Crea(error);
}

constexpr CapaDeVentana kCapaSDL{CreaVentana, ComponSinVentana};

}  // namespace

}  // namespace velmora::plataforma

extern "C" __attribute__((visibility("default"))) const velmora::plataforma::CapaDeVentana*
velmora_capa_de_ventana() {
  return &velmora::plataforma::kCapaSDL;
}
