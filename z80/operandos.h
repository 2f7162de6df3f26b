// Registros, pares y condiciones por el número que llevan dentro del código de operación.
#pragma once

#include <array>
#include <cstdint>

#include "memory/memoria.h"
#include "z80/maquina.h"

namespace velmora {

// 0 B, 1 C, 2 D, 3 E, 4 H, 5 L, 7 A; el 6 es el byte en (HL) y no está en la tabla.
inline constexpr std::array<uint8_t Z80::*, 8> registros8 = {
    &Z80::B, &Z80::C, &Z80::D, &Z80::E, &Z80::H, &Z80::L, nullptr, &Z80::A};

inline uint8_t LeeRegistro(const Maquina& m, int indice) {
  return indice == 6 ? m.memoria[HL(m.cpu)] : m.cpu.*registros8[indice];
}

inline void EscribeRegistro(Maquina& m, int indice, uint8_t valor) {
  if (indice == 6) {
    EscribeMemoria(m, HL(m.cpu), valor);
  } else {
    m.cpu.*registros8[indice] = valor;
  }
}

// Pares de 16 bits: 0 BC, 1 DE, 2 HL, 3 SP.
inline uint16_t LeePar(const Z80& z, int par) {
  switch (par & 3) {
    case 0: return BC(z);
    case 1: return DE(z);
    case 2: return HL(z);
    default: return z.SP;
  }
}

inline void EscribePar(Z80& z, int par, uint16_t valor) {
  switch (par & 3) {
    case 0: PonBC(z, valor); break;
    case 1: PonDE(z, valor); break;
    case 2: PonHL(z, valor); break;
    default: z.SP = valor; break;
  }
}

// Condiciones 0..7: NZ Z NC C PO PE P M. Cada pareja mira un byte de bandera; la impar pide
// que esté puesto.
inline bool Condicion(const Z80& z, int condicion) {
  constexpr std::array<uint8_t Z80::*, 4> bandera = {&Z80::fZ, &Z80::fC, &Z80::fPV, &Z80::fS};
  return (z.*bandera[(condicion >> 1) & 3] != 0) == ((condicion & 1) != 0);
}

}  // namespace velmora
