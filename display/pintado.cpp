// Pintado de la pantalla del Spectrum en los dos mapas (por escribir).
#include "display/pantalla.h"

namespace velmora {

void monitorpintaelbytezx(Pantalla&, const uint8_t*, uint16_t, uint8_t) {}
void monitorpintaelatributozx(Pantalla&, const uint8_t*, uint16_t) {}
const uint8_t* EligeMapaRefresco(Pantalla& pantalla) { return pantalla.pixeles.data(); }

}  // namespace velmora
