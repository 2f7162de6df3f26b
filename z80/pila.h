// Lectura de operandos, pila y saltos según el convenio del PC.
#pragma once

#include <cstdint>

#include "memory/memoria.h"
#include "z80/maquina.h"

namespace velmora {

// Operando de un byte: avanza PC y lee el byte al que señala.
inline uint8_t LeeOperando8(Maquina& m) { return m.memoria[++m.cpu.PC]; }

// Operando de dos bytes: avanza PC dos veces; el byte bajo está en PC - 1.
inline uint16_t LeeOperando16(Maquina& m) {
  m.cpu.PC = static_cast<uint16_t>(m.cpu.PC + 2);
  return Par(m.memoria[m.cpu.PC], m.memoria[static_cast<uint16_t>(m.cpu.PC - 1)]);
}

// Palabra de la memoria en a (bajo) y a + 1 (alto), dando la vuelta en 0xFFFF.
inline uint16_t LeePalabra(const Maquina& m, uint16_t a) {
  return Par(m.memoria[static_cast<uint16_t>(a + 1)], m.memoria[a]);
}

inline void EscribePalabra(Maquina& m, uint16_t a, uint16_t valor) {
  EscribeMemoria(m, a, static_cast<uint8_t>(valor));
  EscribeMemoria(m, static_cast<uint16_t>(a + 1), static_cast<uint8_t>(valor >> 8));
}

// Devuelve el byte en direccion y avanza la dirección (POP, RET).
inline uint8_t LeeByte(const Maquina& m, uint16_t& direccion) { return m.memoria[direccion++]; }

inline uint16_t DesapilaPalabra(Maquina& m) {
  const uint8_t bajo = LeeByte(m, m.cpu.SP);
  const uint8_t alto = LeeByte(m, m.cpu.SP);
  return Par(alto, bajo);
}

// Empuja valor: el byte alto a SP - 1, el bajo a SP - 2, los dos por EscribeMemoria.
inline void ApilaPalabra(Maquina& m, uint16_t valor) {
  EscribeMemoria(m, static_cast<uint16_t>(m.cpu.SP - 1), static_cast<uint8_t>(valor >> 8));
  EscribeMemoria(m, static_cast<uint16_t>(m.cpu.SP - 2), static_cast<uint8_t>(valor));
  m.cpu.SP = static_cast<uint16_t>(m.cpu.SP - 2);
}

// La instrucción siguiente empieza en direccion.
inline void SaltaA(Z80& z, uint16_t direccion) { z.PC = static_cast<uint16_t>(direccion - 1); }

inline void SaltaDesdeMemoria(Maquina& m, uint16_t a) { SaltaA(m.cpu, LeePalabra(m, a)); }

// Suma el desplazamiento con PC señalando el byte del desplazamiento.
inline void SaltoRelativo(Z80& z, int8_t d) { z.PC = static_cast<uint16_t>(z.PC + d); }

}  // namespace velmora
