// Operandos de 8 bits con (HL) y condiciones, por el número que llevan en el código.
#pragma once

#include <cstdint>

#include "z80/ciclos.h"
#include "z80/registros.h"

namespace velmora::z80 {

// Operando de 8 bits número indice, como LeeRegistro8 pero con el 6, el byte en (HL) (un ciclo
// de memoria).
template <class M>
inline uint8_t LeeRegistro(M& m, int indice) {
  return indice == 6 ? LeeCiclo(m, HL(m.cpu)) : LeeRegistro8(m.cpu, indice);
}

template <class M>
inline void EscribeRegistro(M& m, int indice, uint8_t valor) {
  if (indice == 6) {
    EscribeCiclo(m, HL(m.cpu), valor);
  } else {
    PonRegistro8(m.cpu, indice, valor);
  }
}

// Condiciones 0..7: NZ Z NC C PO PE P M. Cada pareja mira un byte de bandera; la impar pide
// que esté puesto.
template <class Z>
inline bool Condicion(const Z& z, int condicion) {
  uint8_t bandera = 0;
  switch ((condicion >> 1) & 3) {
    case 0: bandera = BanderaZ(z); break;
    case 1: bandera = BanderaC(z); break;
    case 2: bandera = z.fPV; break;
    default: bandera = BanderaS(z); break;
  }
  return (bandera != 0) == ((condicion & 1) != 0);
}

}  // namespace velmora::z80
