// Ciclo de instrucción y códigos sin prefijo (por escribir).
#include "z80/ejecuta.h"

namespace velmora {

void EjecutaInstruccion(Maquina& m) { m.cpu.PC = static_cast<uint16_t>(m.cpu.PC + 1); }

}  // namespace velmora
