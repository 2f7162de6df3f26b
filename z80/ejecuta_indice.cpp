// Instrucciones con prefijo 0xDD (IX) y 0xFD (IY) (por escribir).
#include "z80/ejecuta.h"

namespace velmora {

void EjecutaDD(Maquina&) {}
void EjecutaFD(Maquina&) {}

}  // namespace velmora
