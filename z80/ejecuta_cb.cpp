// Instrucciones con prefijo 0xCB (por escribir).
#include "z80/ejecuta.h"

namespace velmora {

void EjecutaCB(Maquina&) {}

}  // namespace velmora
