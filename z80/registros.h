// Registros por el número que llevan en los códigos de operación.
#pragma once

#include <array>
#include <cstdint>

#include "z80/estado.h"

namespace velmora {

// Registro de 8 bits número r: 0 B, 1 C, 2 D, 3 E, 4 H, 5 L, 7 A. El 6 es (HL), que no es
// registro: quien llama lo trata aparte.
// Por una tabla y no por un switch: así no hay un segundo salto indirecto en cada instrucción.
inline uint8_t& Registro8(Z80& z, int r) {
  static constexpr std::array<uint8_t Z80::*, 8> registros = {
      &Z80::B, &Z80::C, &Z80::D, &Z80::E, &Z80::H, &Z80::L, &Z80::A, &Z80::A};
  return z.*registros[r & 7];
}

// Par de registros número p: 0 BC, 1 DE, 2 HL, 3 SP.
inline uint16_t Par16(const Z80& z, int p) {
  switch (p) {
    case 0: return BC(z);
    case 1: return DE(z);
    case 2: return HL(z);
    default: return z.SP;
  }
}

inline void PonPar16(Z80& z, int p, uint16_t valor) {
  switch (p) {
    case 0: PonBC(z, valor); break;
    case 1: PonDE(z, valor); break;
    case 2: PonHL(z, valor); break;
    default: z.SP = valor; break;
  }
}

}  // namespace velmora
