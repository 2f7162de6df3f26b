// Instrucciones con prefijo 0xCB: rotaciones y desplazamientos, BIT, RES y SET.
#pragma once

#include "z80/aritmetica.h"
#include "z80/operandos.h"
#include "z80/pila.h"

namespace velmora::z80 {

// El segundo byte: grupo (op / 64), operación o bit ((op / 8) % 8) y operando (op % 8, el 6
// es (HL)). Con (HL) el resultado vuelve a memoria aunque no cambie.
// Entra con PC en el prefijo y sale con PC en el último byte.
template <class M>
void EjecutaCB(M& m) {
  Z80& z = m.cpu;
  const uint8_t op = LeeOperando8(m);
  const int grupo = op >> 6;
  const int y = (op >> 3) & 7;
  const int indice = op & 7;
  const bool enmemoria = indice == 6;
  const uint8_t v = LeeRegistro(m, indice);
  const auto mascara = static_cast<uint8_t>(1 << y);

  switch (grupo) {
    case 0: EscribeRegistro(m, indice, RotaDesplaza(z, y, v)); break;
    case 1: PruebaBit(z, y, v); break;
    case 2: EscribeRegistro(m, indice, static_cast<uint8_t>(v & ~mascara)); break;  // RES
    default: EscribeRegistro(m, indice, static_cast<uint8_t>(v | mascara)); break;  // SET
  }
  if (!enmemoria) {
    z.tciclos += 8;
  } else {
    z.tciclos += grupo == 1 ? 12 : 15;
  }
}

}  // namespace velmora::z80
