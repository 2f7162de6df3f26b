// El cursor del ratón (por escribir).
#include "display/raton.h"

namespace velmora {

void RatonVisible(plataforma::Plataforma&, bool) {}

}  // namespace velmora
