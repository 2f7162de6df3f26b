// El refresco de cada fin de cuadro: la fase del FLASH elige el mapa que se copia.
#include "display/pantalla.h"

namespace velmora {

const uint8_t* EligeMapaRefresco(Pantalla& pantalla) {
  const int fase = pantalla.contadorflash;
  pantalla.contadorflash = (fase + 1) % kCuadrosCicloFlash;
  return fase < kCuadrosCicloFlash / 2 ? pantalla.pixeles.data() : pantalla.pixelesflash.data();
}

}  // namespace velmora
