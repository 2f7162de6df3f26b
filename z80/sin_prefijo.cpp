// Códigos sin prefijo (por escribir: de momento sólo NOP y los prefijos).
#include "z80/sin_prefijo.h"

#include "z80/ejecuta.h"

namespace velmora {

void EjecutaSinPrefijo(Maquina& m, uint8_t codigo) {
  switch (codigo) {
    case 0xCB: EjecutaCB(m); break;
    case 0xDD: EjecutaDD(m); break;
    case 0xED: EjecutaED(m); break;
    case 0xFD: EjecutaFD(m); break;
    default: m.cpu.tciclos += 4; break;
  }
}

}  // namespace velmora
