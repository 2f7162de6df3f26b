// Instrucciones de bloque del grupo ED: LDI, CPI, INI, OUTI, sus formas hacia atrás y las que
// se repiten (LDIR, CPIR, INIR, OTIR, LDDR, CPDR, INDR, OTDR).
#pragma once

#include <cstdint>

#include "z80/maquina.h"

namespace velmora {

// op es el segundo byte (A0-A3, A8-AB, B0-B3, B8-BB); PC señala ese byte.
void EjecutaBloque(Maquina& m, uint8_t op);

}  // namespace velmora
