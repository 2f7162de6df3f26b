// Puerto 0xFE de salida (por escribir).
#include "io/puertos.h"

#include "z80/maquina.h"

namespace velmora {

void EscribePuerto(Maquina&, uint8_t, uint8_t) {}

}  // namespace velmora
