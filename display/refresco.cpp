// El refresco de cada fin de cuadro: la fase del FLASH elige el mapa que se copia.
#include "display/pantalla.h"

namespace velmora {

const uint8_t* EligeMapaRefresco(Pantalla& pantalla) {
  const uint8_t* mapa = MapaDeLaFase(pantalla);
  AvanzaFaseFlash(pantalla);
  return mapa;
}

}  // namespace velmora
