// Instrucciones con prefijo 0xDD (IX) y 0xFD (IY): un solo ejecutor que recibe el registro
// índice. Un byte sin forma con índice deja el prefijo solo como instrucción de 4 T-estados
// que no hace nada; el byte se ejecuta después, sin prefijo.
#pragma once

#include <cstdint>

#include "z80/aritmetica.h"
#include "z80/despacho.h"
#include "z80/pila.h"
#include "z80/registros.h"

namespace velmora::z80 {

// Registro de 8 bits número r con H y L cambiados por las mitades del índice (IXH, IXL).
template <class Z>
inline uint8_t LeeMitad(Z& z, uint16_t indice, int r) {
  if (r == 4) return static_cast<uint8_t>(indice >> 8);
  if (r == 5) return static_cast<uint8_t>(indice);
  return LeeRegistro8(z, r);
}

template <class Z>
inline void PonMitad(Z& z, uint16_t& indice, int r, uint8_t valor) {
  if (r == 4) {
    indice = static_cast<uint16_t>(valor << 8 | (indice & 0x00FF));
  } else if (r == 5) {
    indice = static_cast<uint16_t>((indice & 0xFF00) | valor);
  } else {
    PonRegistro8(z, r, valor);
  }
}

// Lee el desplazamiento y da la dirección (índice + d), con la vuelta en 0xFFFF.
template <class M>
uint16_t DireccionIndice(M& m, uint16_t indice) {
  const auto d = static_cast<int8_t>(LeeOperando8(m));
  return static_cast<uint16_t>(indice + d);
}

// DDCB d op: rotación, BIT, RES o SET sobre (índice + d). Con los tres bits bajos distintos
// de 6 el resultado se copia además en ese registro; BIT es BIT con cualesquiera.
template <class M>
void EjecutaIndiceCB(M& m, uint16_t indice) {
  auto& z = m.cpu;
  const uint16_t a = DireccionIndice(m, indice);
  const uint8_t op = LeeOperando8(m);
  const int y = (op >> 3) & 7;
  const int r = op & 7;
  const uint8_t v = m.memoria[a];
  uint8_t nuevo = 0;
  switch (op >> 6) {
    case 0: nuevo = RotaDesplaza(z, y, v); break;
    case 1:
      PruebaBit(z, y, v);
      z.tciclos += 20;
      return;
    case 2: nuevo = static_cast<uint8_t>(v & ~(1 << y)); break;
    default: nuevo = static_cast<uint8_t>(v | 1 << y); break;
  }
  EscribeMemoria(m, a, nuevo);
  if (r != 6) PonRegistro8(z, r, nuevo);
  z.tciclos += 23;
}

// 40-7F: cargas con (índice + d), que usan H y L de verdad, o con las mitades del índice.
template <class M>
bool CargaConIndice(M& m, uint16_t& indice, uint8_t op) {
  auto& z = m.cpu;
  const int y = (op >> 3) & 7;
  const int r = op & 7;
  if (y == 6) {
    const uint16_t a = DireccionIndice(m, indice);
    EscribeMemoria(m, a, LeeRegistro8(z, r));
    z.tciclos += 19;
  } else if (r == 6) {
    PonRegistro8(z, y, m.memoria[DireccionIndice(m, indice)]);
    z.tciclos += 19;
  } else if (y == 4 || y == 5 || r == 4 || r == 5) {
    PonMitad(z, indice, y, LeeMitad(z, indice, r));
    z.tciclos += 8;
  } else {
    return false;
  }
  return true;
}

// 80-BF: las ocho operaciones de A con IXH, IXL o (índice + d).
template <class M>
bool OperaConIndice(M& m, uint16_t indice, uint8_t op) {
  auto& z = m.cpu;
  const int operacion = (op >> 3) & 7;
  const int r = op & 7;
  if (r == 6) {
    OperaA(z, operacion, m.memoria[DireccionIndice(m, indice)]);
    z.tciclos += 19;
  } else if (r == 4 || r == 5) {
    OperaA(z, operacion, LeeMitad(z, indice, r));
    z.tciclos += 8;
  } else {
    return false;
  }
  return true;
}

// Ejecuta op con el índice; devuelve false, sin haber tocado nada, si op no tiene esa forma.
template <uint8_t op, class M>
bool EjecutaConIndice(M& m, uint16_t& indice) {
  auto& z = m.cpu;
  const int y = (op >> 3) & 7;
  switch (op) {
    case 0x09:
    case 0x19:
    case 0x29:
    case 0x39: {  // ADD IX,rr con rr = BC DE IX SP
      const int p = op >> 4;
      indice = Suma16(z, indice, p == 2 ? indice : Par16(z, p));
      z.tciclos += 15;
      return true;
    }
    case 0x21:
      indice = LeeOperando16(m);
      z.tciclos += 14;
      return true;
    case 0x22:
      EscribePalabra(m, LeeOperando16(m), indice);
      z.tciclos += 20;
      return true;
    case 0x2A:
      indice = LeePalabra(m, LeeOperando16(m));
      z.tciclos += 20;
      return true;
    case 0x23:
    case 0x2B:  // INC IX, DEC IX: R avanza uno menos de lo que dan los T-estados
      indice = static_cast<uint16_t>(op == 0x23 ? indice + 1 : indice - 1);
      --z.R;
      z.tciclos += 10;
      return true;
    case 0x24:
    case 0x2C:
      PonMitad(z, indice, y, Incrementa8(z, LeeMitad(z, indice, y)));
      z.tciclos += 8;
      return true;
    case 0x25:
    case 0x2D:
      PonMitad(z, indice, y, Decrementa8(z, LeeMitad(z, indice, y)));
      z.tciclos += 8;
      return true;
    case 0x26:
    case 0x2E:
      PonMitad(z, indice, y, LeeOperando8(m));
      z.tciclos += 11;
      return true;
    case 0x34:
    case 0x35: {
      const uint16_t a = DireccionIndice(m, indice);
      const uint8_t v = m.memoria[a];
      EscribeMemoria(m, a, op == 0x34 ? Incrementa8(z, v) : Decrementa8(z, v));
      z.tciclos += 23;
      return true;
    }
    case 0x36: {
      const uint16_t a = DireccionIndice(m, indice);
      EscribeMemoria(m, a, LeeOperando8(m));
      z.tciclos += 19;
      return true;
    }
    case 0xCB: EjecutaIndiceCB(m, indice); return true;
    case 0xE1:
      indice = DesapilaPalabra(m);
      z.tciclos += 14;
      return true;
    case 0xE3: {  // EX (SP),IX
      const uint16_t pila = LeePalabra(m, z.SP);
      EscribePalabra(m, z.SP, indice);
      indice = pila;
      z.tciclos += 23;
      return true;
    }
    case 0xE5:
      ApilaPalabra(m, indice);
      z.tciclos += 15;
      return true;
    case 0xE9:
      SaltaA(z, indice);
      z.tciclos += 8;
      return true;
    case 0xF9:  // LD SP,IX: R avanza uno menos
      z.SP = indice;
      --z.R;
      z.tciclos += 10;
      return true;
    default: break;
  }
  if (op >= 0x40 && op < 0x80 && op != 0x76) return CargaConIndice(m, indice, op);
  if (op >= 0x80 && op < 0xC0) return OperaConIndice(m, indice, op);
  return false;
}

// El código op tras el prefijo, que está en prefijo (PC señala op), y después cierra(). Sin
// forma con índice, el prefijo queda solo (4 T-estados) y PC vuelve a él.
template <uint8_t op, class M, class Cierra>
[[gnu::always_inline]] inline bool EjecutaIndiceYCierra(M& m, uint16_t& indice, uint16_t prefijo,
                                                        Cierra cierra) {
  if (!EjecutaConIndice<op>(m, indice)) {
    m.cpu.PC = prefijo;
    m.cpu.tciclos += 4;
  }
  return cierra();
}

// Entra con PC en el prefijo: lee el byte que sigue, salta a su caso y cierra con cierra().
template <class M, class Cierra>
[[gnu::always_inline]] inline bool EjecutaIndice(M& m, uint16_t& indice, Cierra cierra) {
  const uint16_t prefijo = m.cpu.PC;
#define VELMORA_CASO_INDICE(n) \
  case (n): return EjecutaIndiceYCierra<(n)>(m, indice, prefijo, cierra);
  switch (LeeOperando8(m)) { VELMORA_CODIGOS(VELMORA_CASO_INDICE) }
#undef VELMORA_CASO_INDICE
  __builtin_unreachable();
}

}  // namespace velmora::z80
