// El refresco de cada fin de cuadro: la fase del FLASH elige el mapa que se copia.
#include "display/refresco.h"

#include "z80/maquina.h"

namespace velmora {

const uint8_t* EligeMapaRefresco(Pantalla& pantalla) {
  const int fase = pantalla.contadorflash;
  pantalla.contadorflash = (fase + 1) % kCuadrosCicloFlash;
  return fase < kCuadrosCicloFlash / 2 ? pantalla.pixeles.data() : pantalla.pixelesflash.data();
}

void refrescamonitor(Maquina& m) {
  const uint8_t* mapa = EligeMapaRefresco(m.pantalla);
  if (m.plataforma) m.plataforma->MuestraCuadro(mapa, m.colorborde);
}

}  // namespace velmora
