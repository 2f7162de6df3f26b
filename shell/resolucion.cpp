// Cambio de resolución (por escribir).
#include "shell/resolucion.h"

#include "shell/programa.h"

namespace velmora {

void CambiaResolucion(Programa&, int, int) {}

}  // namespace velmora
