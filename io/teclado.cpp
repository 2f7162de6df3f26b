// Matriz del teclado (por escribir).
#include "io/teclado.h"

#include "z80/maquina.h"

namespace velmora {

uint8_t LeePuerto(Maquina&, uint8_t) { return 0xFF; }

}  // namespace velmora
