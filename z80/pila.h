// Lectura de operandos, pila y saltos según el convenio del PC. M es la máquina en la que corre
// el procesador: da cpu, memoria (se lee directamente) y EscribeMemoria(m, direccion, valor).
// Lo que hace una instrucción va por sus ciclos (ciclos.h); lo de sin tiempo es para quien
// mira la máquina desde fuera (las instantáneas, la interrupción del modelo del programa).
#pragma once

#include <cstdint>

#include "z80/ciclos.h"
#include "z80/estado.h"

namespace velmora::z80 {

// Operando de un byte: avanza PC y lee el byte al que señala.
template <class M>
[[gnu::always_inline]] inline uint8_t LeeOperando8(M& m) {
  return LeeCiclo(m, ++m.cpu.PC);
}

// Operando de dos bytes, el bajo primero: avanza PC dos veces.
template <class M>
[[gnu::always_inline]] inline uint16_t LeeOperando16(M& m) {
  const uint8_t bajo = LeeOperando8(m);
  return Par(LeeOperando8(m), bajo);
}

// Palabra de la memoria en a (bajo) y a + 1 (alto), dando la vuelta en 0xFFFF.
template <class M>
inline uint16_t LeePalabraCiclos(M& m, uint16_t a) {
  const uint8_t bajo = LeeCiclo(m, a);
  return Par(LeeCiclo(m, static_cast<uint16_t>(a + 1)), bajo);
}

template <class M>
inline void EscribePalabraCiclos(M& m, uint16_t a, uint16_t valor) {
  EscribeCiclo(m, a, static_cast<uint8_t>(valor));
  EscribeCiclo(m, static_cast<uint16_t>(a + 1), static_cast<uint8_t>(valor >> 8));
}

// Empuja valor: el byte alto a SP - 1, el bajo a SP - 2.
template <class M>
inline void Empuja(M& m, uint16_t valor) {
  EscribeCiclo(m, static_cast<uint16_t>(m.cpu.SP - 1), static_cast<uint8_t>(valor >> 8));
  EscribeCiclo(m, static_cast<uint16_t>(m.cpu.SP - 2), static_cast<uint8_t>(valor));
  m.cpu.SP = static_cast<uint16_t>(m.cpu.SP - 2);
}

// El byte en SP y después el de SP + 1, avanzando SP con cada uno.
template <class M>
inline uint16_t Saca(M& m) {
  const uint8_t bajo = LeeCiclo(m, m.cpu.SP++);
  return Par(LeeCiclo(m, m.cpu.SP++), bajo);
}

// Sin tiempo.
template <class M>
inline uint16_t LeePalabra(const M& m, uint16_t a) {
  return Par(m.memoria[static_cast<uint16_t>(a + 1)], m.memoria[a]);
}

template <class M>
inline uint16_t DesapilaPalabra(M& m) {
  const uint8_t bajo = m.memoria[m.cpu.SP++];
  const uint8_t alto = m.memoria[m.cpu.SP++];
  return Par(alto, bajo);
}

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

// MEMPTR, el registro interno de direcciones: sólo lo lleva el chip exacto.
template <class M>
[[gnu::always_inline]] inline void PonWZ(M& m, unsigned valor) {
  if constexpr (VistaExacta<M>) m.cpu.WZ = static_cast<uint16_t>(valor);
}

// RET y los demás retornos: el destino se saca de la pila.
template <class M>
void Retorna(M& m) {
  const uint16_t destino = Saca(m);
  PonWZ(m, destino);
  SaltaA(m.cpu, destino);
}

}  // namespace velmora::z80
