// Lectura de operandos, pila y saltos según el convenio del PC. M es la máquina en la que corre
// el procesador: da cpu, memoria (se lee directamente) y EscribeMemoria(m, direccion, valor).
#pragma once

#include <cstdint>

#include "z80/estado.h"

namespace velmora::z80 {

// Operando de un byte: avanza PC y lee el byte al que señala.
template <class M>
inline uint8_t LeeOperando8(M& m) {
  return m.memoria[++m.cpu.PC];
}

// Operando de dos bytes: avanza PC dos veces; el byte bajo está en PC - 1.
template <class M>
inline uint16_t LeeOperando16(M& m) {
  m.cpu.PC = static_cast<uint16_t>(m.cpu.PC + 2);
  return Par(m.memoria[m.cpu.PC], m.memoria[static_cast<uint16_t>(m.cpu.PC - 1)]);
}

// Palabra de la memoria en a (bajo) y a + 1 (alto), dando la vuelta en 0xFFFF.
template <class M>
inline uint16_t LeePalabra(const M& m, uint16_t a) {
  return Par(m.memoria[static_cast<uint16_t>(a + 1)], m.memoria[a]);
}

template <class M>
inline void EscribePalabra(M& m, uint16_t a, uint16_t valor) {
  EscribeMemoria(m, a, static_cast<uint8_t>(valor));
  EscribeMemoria(m, static_cast<uint16_t>(a + 1), static_cast<uint8_t>(valor >> 8));
}

template <class M>
inline uint16_t DesapilaPalabra(M& m) {
  // El byte en SP y después el de SP + 1, avanzando SP con cada uno.
  const uint8_t bajo = m.memoria[m.cpu.SP++];
  const uint8_t alto = m.memoria[m.cpu.SP++];
  return Par(alto, bajo);
}

// Empuja valor: el byte alto a SP - 1, el bajo a SP - 2, los dos por EscribeMemoria.
template <class M>
inline void ApilaPalabra(M& m, uint16_t valor) {
  EscribeMemoria(m, static_cast<uint16_t>(m.cpu.SP - 1), static_cast<uint8_t>(valor >> 8));
  EscribeMemoria(m, static_cast<uint16_t>(m.cpu.SP - 2), static_cast<uint8_t>(valor));
  m.cpu.SP = static_cast<uint16_t>(m.cpu.SP - 2);
}

// La instrucción siguiente empieza en direccion.
template <class Z>
inline void SaltaA(Z& z, uint16_t direccion) { z.PC = static_cast<uint16_t>(direccion - 1); }

template <class M>
inline void SaltaDesdeMemoria(M& m, uint16_t a) {
  SaltaA(m.cpu, LeePalabra(m, a));
}

// Suma el desplazamiento con PC señalando el byte del desplazamiento.
template <class Z>
inline void SaltoRelativo(Z& z, int8_t d) { z.PC = static_cast<uint16_t>(z.PC + d); }

}  // namespace velmora::z80
