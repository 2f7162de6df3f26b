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

// Lee el desplazamiento y da la dirección (índice + d), con la vuelta en 0xFFFF, tras los
// cinco T-estados internos en que el chip la calcula (con el desplazamiento en el bus).
// MEMPTR queda con ella.
template <class M>
uint16_t DireccionIndice(M& m, uint16_t indice) {
  const auto d = static_cast<int8_t>(LeeOperando8(m));
  Internos(m, m.cpu.PC, 5);
  const auto a = static_cast<uint16_t>(indice + d);
  PonWZ(m, a);
  return a;
}

// DDCB d op: rotación, BIT, RES o SET sobre (índice + d). Con los tres bits bajos distintos
// de 6 el resultado se copia además en ese registro; BIT es BIT con cualesquiera. El código op
// se lee como un dato, no se busca: R cuenta dos.
template <class M>
void EjecutaIndiceCB(M& m, uint16_t indice) {
  auto& z = m.cpu;
  const auto d = static_cast<int8_t>(LeeOperando8(m));
  const uint8_t op = LeeOperando8(m);
  Internos(m, z.PC, 2);
  const auto a = static_cast<uint16_t>(indice + d);
  PonWZ(m, a);
  const int y = (op >> 3) & 7;
  const int r = op & 7;
  const uint8_t v = LeeCiclo(m, a);
  Internos(m, a, 1);
  uint8_t nuevo = 0;
  switch (op >> 6) {
    case 0: nuevo = RotaDesplaza(z, y, v); break;
    case 1: PruebaBit(z, y, v, static_cast<uint8_t>(a >> 8)); return;
    case 2: nuevo = static_cast<uint8_t>(v & ~(1 << y)); break;
    default: nuevo = static_cast<uint8_t>(v | 1 << y); break;
  }
  EscribeCiclo(m, a, nuevo);
  if (r != 6) PonRegistro8(z, r, nuevo);
}

// 40-7F: cargas con (índice + d), que usan H y L de verdad, o con las mitades del índice.
template <class M>
void CargaConIndice(M& m, uint16_t& indice, uint8_t op) {
  auto& z = m.cpu;
  const int y = (op >> 3) & 7;
  const int r = op & 7;
  if (y == 6) {
    const uint16_t a = DireccionIndice(m, indice);
    EscribeCiclo(m, a, LeeRegistro8(z, r));
  } else if (r == 6) {
    PonRegistro8(z, y, LeeCiclo(m, DireccionIndice(m, indice)));
  } else {
    PonMitad(z, indice, y, LeeMitad(z, indice, r));
  }
}

// 80-BF: las ocho operaciones de A con IXH, IXL o (índice + d).
template <class M>
void OperaConIndice(M& m, uint16_t indice, uint8_t op) {
  auto& z = m.cpu;
  const int operacion = (op >> 3) & 7;
  const int r = op & 7;
  if (r == 6) {
    OperaA(z, operacion, LeeCiclo(m, DireccionIndice(m, indice)));
  } else {
    OperaA(z, operacion, LeeMitad(z, indice, r));
  }
}

// ¿Tiene op una forma con índice? Si no, el prefijo queda solo.
constexpr bool TieneFormaConIndice(uint8_t op) {
  switch (op) {
    case 0x09: case 0x19: case 0x29: case 0x39: case 0x21: case 0x22: case 0x2A: case 0x23:
    case 0x2B: case 0x24: case 0x2C: case 0x25: case 0x2D: case 0x26: case 0x2E: case 0x34:
    case 0x35: case 0x36: case 0xCB: case 0xE1: case 0xE3: case 0xE5: case 0xE9: case 0xF9:
      return true;
    default: break;
  }
  const int y = (op >> 3) & 7;
  const int r = op & 7;
  if (op >= 0x40 && op < 0x80 && op != 0x76) {
    return y == 6 || r == 6 || y == 4 || y == 5 || r == 4 || r == 5;
  }
  if (op >= 0x80 && op < 0xC0) return r == 6 || r == 4 || r == 5;
  return false;
}

// Ejecuta op, ya buscado, con el índice; op tiene forma con índice.
template <uint8_t op, class M>
void EjecutaConIndice(M& m, uint16_t& indice) {
  auto& z = m.cpu;
  const int y = (op >> 3) & 7;
  switch (op) {
    case 0x09:
    case 0x19:
    case 0x29:
    case 0x39: {  // ADD IX,rr con rr = BC DE IX SP
      const int p = op >> 4;
      InternosIR(m, 7);
      PonWZ(m, indice + 1);
      indice = Suma16(z, indice, p == 2 ? indice : Par16(z, p));
      return;
    }
    case 0x21: indice = LeeOperando16(m); return;
    case 0x22: {
      const uint16_t nn = LeeOperando16(m);
      EscribePalabraCiclos(m, nn, indice);
      PonWZ(m, nn + 1);
      return;
    }
    case 0x2A: {
      const uint16_t nn = LeeOperando16(m);
      indice = LeePalabraCiclos(m, nn);
      PonWZ(m, nn + 1);
      return;
    }
    case 0x23:
    case 0x2B:  // INC IX, DEC IX: en el modelo del programa R avanza uno menos
      InternosIR(m, 2);
      indice = static_cast<uint16_t>(op == 0x23 ? indice + 1 : indice - 1);
      if constexpr (!VistaExacta<M>) --z.R;
      return;
    case 0x24:
    case 0x2C: PonMitad(z, indice, y, Incrementa8(z, LeeMitad(z, indice, y))); return;
    case 0x25:
    case 0x2D: PonMitad(z, indice, y, Decrementa8(z, LeeMitad(z, indice, y))); return;
    case 0x26:
    case 0x2E: PonMitad(z, indice, y, LeeOperando8(m)); return;
    case 0x34:
    case 0x35: {
      const uint16_t a = DireccionIndice(m, indice);
      const uint8_t v = LeeCiclo(m, a);
      Internos(m, a, 1);
      EscribeCiclo(m, a, op == 0x34 ? Incrementa8(z, v) : Decrementa8(z, v));
      return;
    }
    case 0x36: {  // LD (IX+d),n: n se lee antes de los internos
      const auto d = static_cast<int8_t>(LeeOperando8(m));
      const uint8_t n = LeeOperando8(m);
      Internos(m, z.PC, 2);
      const auto a = static_cast<uint16_t>(indice + d);
      PonWZ(m, a);
      EscribeCiclo(m, a, n);
      return;
    }
    case 0xCB: EjecutaIndiceCB(m, indice); return;
    case 0xE1: indice = Saca(m); return;
    case 0xE3: {  // EX (SP),IX
      const uint16_t sp = z.SP;
      const auto sp1 = static_cast<uint16_t>(sp + 1);
      const uint8_t bajo = LeeCiclo(m, sp);
      const uint8_t alto = LeeCiclo(m, sp1);
      Internos(m, sp1, 1);
      EscribeCiclo(m, sp1, static_cast<uint8_t>(indice >> 8));
      EscribeCiclo(m, sp, static_cast<uint8_t>(indice));
      Internos(m, sp, 2);
      indice = Par(alto, bajo);
      PonWZ(m, indice);
      return;
    }
    case 0xE5:
      InternosIR(m, 1);
      Empuja(m, indice);
      return;
    case 0xE9: SaltaA(z, indice); return;
    case 0xF9:  // LD SP,IX: en el modelo del programa R avanza uno menos
      InternosIR(m, 2);
      z.SP = indice;
      if constexpr (!VistaExacta<M>) --z.R;
      return;
    default: break;
  }
  if constexpr (op >= 0x40 && op < 0x80) {
    CargaConIndice(m, indice, op);
  } else {
    OperaConIndice(m, indice, op);
  }
}

// La búsqueda del prefijo, que está en prefijo, el código op que lo sigue (PC lo señala, aún
// sin buscar) y después cierra(). Sin forma con índice el prefijo queda solo, con su búsqueda de 4 T-estados, y PC
// vuelve a él: op se ejecuta después, sin prefijo (en el chip, sin admitir antes la
// interrupción).
template <uint8_t op, class M, class Cierra>
[[gnu::always_inline]] inline bool EjecutaIndiceYCierra(M& m, uint16_t& indice, uint16_t prefijo,
                                                        Cierra cierra) {
  BuscaCodigoEn(m, prefijo);
  if constexpr (TieneFormaConIndice(op)) {
    BuscaCodigo(m);
    EjecutaConIndice<op>(m, indice);
  } else {
    m.cpu.PC = prefijo;
    if constexpr (VistaExacta<M>) m.cpu.tsininterrupcion = m.cpu.tciclos;
  }
  return cierra();
}

// Entra con PC en el prefijo: mira el byte que sigue, salta a su caso y cierra con cierra().
template <class M, class Cierra>
[[gnu::always_inline]] inline bool EjecutaIndice(M& m, uint16_t& indice, Cierra cierra) {
  const uint16_t prefijo = m.cpu.PC;
#define VELMORA_CASO_INDICE(n) \
  case (n): return EjecutaIndiceYCierra<(n)>(m, indice, prefijo, cierra);
  switch (m.memoria[++m.cpu.PC]) { VELMORA_CODIGOS(VELMORA_CASO_INDICE) }
#undef VELMORA_CASO_INDICE
  __builtin_unreachable();
}

}  // namespace velmora::z80
