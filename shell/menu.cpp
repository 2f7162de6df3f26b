// El menú (por escribir).
#include "shell/menu.h"

#include "shell/programa.h"

namespace velmora {

void MuestraMenu(Programa&) {}

}  // namespace velmora
