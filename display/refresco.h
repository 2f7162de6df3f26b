// El refresco de cada fin de cuadro: el mapa de la fase del FLASH que toca, a la ventana.
#pragma once

namespace velmora {

struct Maquina;

void refrescamonitor(Maquina& m);

}  // namespace velmora
