// Registros por el número que llevan en los códigos de operación.
#pragma once

#include <cstdint>

#include "z80/estado.h"

namespace velmora {

// Registro de 8 bits número r: 0 B, 1 C, 2 D, 3 E, 4 H, 5 L, 7 A. El 6 es (HL), que no es
// registro: quien llama lo trata aparte.
// Por valor y con un switch, no por referencia: con r fijo queda en un acceso directo, y el
// estado del procesador, sin direcciones tomadas, puede vivir en registros del anfitrión.
template <class Z>
inline uint8_t LeeRegistro8(const Z& z, int r) {
  switch (r & 7) {
    case 0: return z.B;
    case 1: return z.C;
    case 2: return z.D;
    case 3: return z.E;
    case 4: return z.H;
    case 5: return z.L;
    default: return z.A;
  }
}

template <class Z>
inline void PonRegistro8(Z& z, int r, uint8_t valor) {
  switch (r & 7) {
    case 0: z.B = valor; break;
    case 1: z.C = valor; break;
    case 2: z.D = valor; break;
    case 3: z.E = valor; break;
    case 4: z.H = valor; break;
    case 5: z.L = valor; break;
    default: z.A = valor; break;
  }
}

// Par de registros número p: 0 BC, 1 DE, 2 HL, 3 SP.
template <class Z>
inline uint16_t Par16(const Z& z, int p) {
  switch (p) {
    case 0: return BC(z);
    case 1: return DE(z);
    case 2: return HL(z);
    default: return z.SP;
  }
}

template <class Z>
inline void PonPar16(Z& z, int p, uint16_t valor) {
  switch (p) {
    case 0: PonBC(z, valor); break;
    case 1: PonDE(z, valor); break;
    case 2: PonHL(z, valor); break;
    default: z.SP = valor; break;
  }
}

}  // namespace velmora
