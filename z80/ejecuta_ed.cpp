// Instrucciones con prefijo 0xED (por escribir).
#include "z80/ejecuta.h"

namespace velmora {

void EjecutaED(Maquina&) {}

}  // namespace velmora
