// El cursor del ratón sobre las ventanas de la pantalla.
#pragma once

#include "platform/plataforma.h"

namespace velmora {

// Muestra (true) u oculta (false) el cursor, moviendo su contador cuanto haga falta.
void RatonVisible(plataforma::Plataforma& plataforma, bool sino);

}  // namespace velmora
