// Ayuda de las pruebas de los grupos ED, DD y FD: una foto de los registros que se puede
// comparar entera, para ver que una instrucción no toca lo que no debe.
#pragma once

#include <cstdint>
#include <ostream>

#include "z80/banderas.h"

namespace velmora::prueba {

struct Registros {
  int A, F, B, C, D, E, H, L;
  int IX, IY, SP, I, IM, IFF;
  bool operator==(const Registros&) const = default;
};

inline Registros FotoRegistros(const Z80& z) {
  return {z.A, z.F, z.B, z.C, z.D, z.E, z.H, z.L, z.IX, z.IY, z.SP, z.I, z.IM, z.IFF};
}

inline std::ostream& operator<<(std::ostream& os, const Registros& r) {
  return os << std::hex << "A=" << r.A << " F=" << r.F << " B=" << r.B << " C=" << r.C
            << " D=" << r.D << " E=" << r.E << " H=" << r.H << " L=" << r.L << " IX=" << r.IX
            << " IY=" << r.IY << " SP=" << r.SP << " I=" << r.I << " IM=" << r.IM
            << " IFF=" << r.IFF << std::dec;
}

// Registros con valores distintos entre sí, para que un cambio indebido se note.
inline void LlenaRegistros(Z80& z) {
  z.A = 0x12;
  z.B = 0x34;
  z.C = 0x56;
  z.D = 0x78;
  z.E = 0x9A;
  z.H = 0xBC;
  z.L = 0xDE;
  z.IX = 0x1357;
  z.IY = 0x2468;
  z.SP = 0xF00D;
  z.I = 0x21;
  z.IM = 1;
}

// Pone las banderas desde un F entero, como haría POP AF.
inline void PonF(Z80& z, uint8_t f) {
  z.F = f;
  DescomponeF(z);
}

}  // namespace velmora::prueba
