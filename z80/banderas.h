// Las banderas del Z80: cada una vive en su byte; F se compone de ellas.
#pragma once

#include <array>
#include <cstdint>

#include "z80/estado.h"

namespace velmora {

// tablaparidad[v] = 4 (el bit P/V) cuando v tiene un número par de unos.
inline constexpr std::array<uint8_t, 256> tablaparidad = [] {
  std::array<uint8_t, 256> t{};
  for (int v = 0; v < 256; ++v) {
    int unos = 0;
    for (int b = 0; b < 8; ++b) unos += (v >> b) & 1;
    t[v] = (unos % 2 == 0) ? kBitPV : 0;
  }
  return t;
}();

// tablacero[v] = 0x40 (el bit Z) cuando v es 0: una lectura en vez de comparar y desplazar.
inline constexpr std::array<uint8_t, 256> tablacero = [] {
  std::array<uint8_t, 256> t{};
  t[0] = kBitZ;
  return t;
}();

// F compuesta de los seis bytes de bandera.
inline uint8_t SumaDeBanderas(const Z80& z) {
  return static_cast<uint8_t>(z.fS | z.fZ | z.fH | z.fPV | z.fN | z.fC);
}

inline void ComponeF(Z80& z) {
  z.F = SumaDeBanderas(z);
  z.fpendiente = 0;
}

// El valor que F tiene ahora, sin guardarlo (para quien sólo mira la máquina).
inline uint8_t ValorF(const Z80& z) { return z.fpendiente ? SumaDeBanderas(z) : z.F; }

// Lo que hace cada operación que toca las banderas: F se compondrá cuando alguien la lea.
inline void BanderasCambiadas(Z80& z) { z.fpendiente = 1; }

// F como si se compusiera tras cada operación: donde se lee (PUSH AF, EX AF,AF', una
// instantánea) y donde se mira la máquina desde fuera (fin de cuadro, una instrucción suelta).
inline void PonFAlDia(Z80& z) {
  if (z.fpendiente) ComponeF(z);
}
inline uint8_t LeeF(Z80& z) {
  PonFAlDia(z);
  return z.F;
}

// Carga F entera (POP AF, EX AF,AF', una instantánea): cada byte de bandera sale de su bit.
inline void DescomponeF(Z80& z) {
  z.fS = z.F & kBitS;
  z.fZ = z.F & kBitZ;
  z.fH = z.F & kBitH;
  z.fPV = z.F & kBitPV;
  z.fN = z.F & kBitN;
  z.fC = z.F & kBitC;
  z.fpendiente = 0;
}

inline void PonSigno(Z80& z, uint8_t v) { z.fS = v & kBitS; }

inline void PonSignoCero(Z80& z, uint8_t v) {
  z.fS = v & kBitS;
  z.fZ = tablacero[v];
}

inline void PonSignoCeroParidad(Z80& z, uint8_t v) {
  PonSignoCero(z, v);
  z.fPV = tablaparidad[v];
}

inline void PonSignoCero16(Z80& z, uint16_t v) {
  z.fS = v >= 0x8000 ? kBitS : 0;
  z.fZ = v == 0 ? kBitZ : 0;
}

}  // namespace velmora
