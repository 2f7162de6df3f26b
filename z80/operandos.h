// Operandos de 8 bits con (HL) y condiciones, por el número que llevan en el código.
#pragma once

#include <array>
#include <cstdint>

#include "z80/registros.h"

namespace velmora::z80 {

// Operando de 8 bits número indice, como Registro8 pero con el 6, el byte en (HL).
template <class M>
inline uint8_t LeeRegistro(M& m, int indice) {
  return indice == 6 ? m.memoria[HL(m.cpu)] : Registro8(m.cpu, indice);
}

template <class M>
inline void EscribeRegistro(M& m, int indice, uint8_t valor) {
  if (indice == 6) {
    EscribeMemoria(m, HL(m.cpu), valor);
  } else {
    Registro8(m.cpu, indice) = valor;
  }
}

// Condiciones 0..7: NZ Z NC C PO PE P M. Cada pareja mira un byte de bandera; la impar pide
// que esté puesto.
inline bool Condicion(const Z80& z, int condicion) {
  constexpr std::array<uint8_t Z80::*, 4> bandera = {&Z80::fZ, &Z80::fC, &Z80::fPV, &Z80::fS};
  return (z.*bandera[(condicion >> 1) & 3] != 0) == ((condicion & 1) != 0);
}

}  // namespace velmora::z80
