// El cursor del ratón: el contador de la plataforma se mueve hasta quedar del lado pedido
// (0 o más: se ve), al menos un paso por llamada.
#include "shell/raton.h"

namespace velmora {

void RatonVisible(plataforma::Plataforma& plataforma, bool sino) {
  if (sino) {
    while (plataforma.MuestraCursor(true) < 0) {
    }
  } else {
    while (plataforma.MuestraCursor(false) >= 0) {
    }
  }
}

}  // namespace velmora
