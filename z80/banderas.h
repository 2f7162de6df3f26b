// Las banderas del Z80: cada una vive en su byte; F se compone de ellas.
#pragma once

#include <array>
#include <cstdint>

#include "z80/estado.h"
#include "z80/politica.h"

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

// Cada bandera se lee y se pone por estas funciones, no por su byte: los registros de un
// cuadro (z80/registros_cuadro.h) guardan S, Z, H y C de otra forma, la que cuesta menos poner.
// Las lecturas dan 0 o el bit de la bandera.
template <class Z>
inline uint8_t BanderaS(const Z& z) { return z.fS; }
template <class Z>
inline uint8_t BanderaZ(const Z& z) { return z.fZ; }
template <class Z>
inline uint8_t BanderaH(const Z& z) { return z.fH; }
template <class Z>
inline uint8_t BanderaC(const Z& z) { return z.fC; }

// S es el bit 7 de v; Z, si cero; H, el bit 4 de x; C, el bit 8 de x (el acarreo que sale de
// una suma de 8 bits, o el préstamo de una resta).
template <class Z>
inline void PonSigno(Z& z, uint8_t v) { z.fS = v & kBitS; }
template <class Z>
inline void PonCero(Z& z, bool cero) { z.fZ = cero ? kBitZ : 0; }
template <class Z>
inline void PonSignoCero(Z& z, uint8_t v) {
  z.fS = v & kBitS;
  z.fZ = tablacero[v];
}
template <class Z>
inline void PonMedioAcarreo(Z& z, unsigned x) { z.fH = x & kBitH; }
template <class Z>
inline void PonAcarreo(Z& z, unsigned x) { z.fC = (x >> 8) & kBitC; }

// El acarreo como número (0 o 1), para sumarlo.
template <class Z>
inline int Acarreo(const Z& z) { return BanderaC(z) ? 1 : 0; }

// F compuesta de las seis banderas (y, en el chip exacto, de sus bits 3 y 5).
template <class Z>
inline uint8_t SumaDeBanderas(const Z& z) {
  const auto f = static_cast<uint8_t>(BanderaS(z) | BanderaZ(z) | BanderaH(z) | z.fPV | z.fN |
                                      BanderaC(z));
  if constexpr (z80::RegistrosExactos<Z>) return static_cast<uint8_t>(f | z.f35);
  return f;
}

// Los bits 3 y 5 de F, en el chip exacto, salen de los de v (el modelo del programa no los da).
template <class Z>
inline void PonBits35(Z& z, unsigned v) {
  if constexpr (z80::RegistrosExactos<Z>) z.f35 = static_cast<uint8_t>(v & 0x28);
}

template <class Z>
inline void ComponeF(Z& z) {
  z.F = SumaDeBanderas(z);
  z.fpendiente = 0;
}

// El valor que F tiene ahora, sin guardarlo (para quien sólo mira la máquina).
template <class Z>
inline uint8_t ValorF(const Z& z) { return z.fpendiente ? SumaDeBanderas(z) : z.F; }

// Lo que hace cada operación que toca las banderas: F se compondrá cuando alguien la lea. El
// chip exacto apunta además en Q que esta instrucción cambió F (lo miran SCF y CCF).
template <class Z>
inline void BanderasCambiadas(Z& z) {
  z.fpendiente = 1;
  if constexpr (z80::RegistrosExactos<Z>) z.q = 2;
}

// F como si se compusiera tras cada operación: donde se lee (PUSH AF, EX AF,AF', una
// instantánea) y donde se mira la máquina desde fuera (fin de cuadro, una instrucción suelta).
template <class Z>
inline void PonFAlDia(Z& z) {
  if (z.fpendiente) ComponeF(z);
}
template <class Z>
inline uint8_t LeeF(Z& z) {
  PonFAlDia(z);
  return z.F;
}

// Carga F entera (POP AF, EX AF,AF', una instantánea): cada bandera sale de su bit.
template <class Z>
inline void DescomponeF(Z& z) {
  PonSigno(z, z.F);
  PonCero(z, z.F & kBitZ);
  PonMedioAcarreo(z, z.F);
  z.fPV = z.F & kBitPV;
  z.fN = z.F & kBitN;
  PonAcarreo(z, unsigned{z.F} << 8);
  z.fpendiente = 0;
  PonBits35(z, z.F);
}

template <class Z>
inline void PonSignoCeroParidad(Z& z, uint8_t v) {
  PonSignoCero(z, v);
  z.fPV = tablaparidad[v];
  PonBits35(z, v);
}

template <class Z>
inline void PonSignoCero16(Z& z, uint16_t v) {
  PonSigno(z, static_cast<uint8_t>(v >> 8));
  PonCero(z, v == 0);
}

}  // namespace velmora
