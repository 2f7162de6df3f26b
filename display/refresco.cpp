// Refresco (por escribir).
#include "display/refresco.h"

#include "z80/maquina.h"

namespace velmora {

void refrescamonitor(Maquina& m) {
  if (m.plataforma) m.plataforma->MuestraCuadro(EligeMapaRefresco(m.pantalla), m.colorborde);
}

}  // namespace velmora
