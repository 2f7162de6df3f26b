// Fin de cuadro (por escribir).
#include "z80/ejecuta.h"

namespace velmora {

void FinDeCuadro(Maquina& m) {
  m.cpu.tciclos = 0;
  m.cpu.tciclosprevios = 0;
}

}  // namespace velmora
