// Aritmética y lógica del Z80 con sus banderas, compartida por todos los ejecutores
// (sin prefijo, CB, ED y los de índice): cada operación existe una sola vez.
#pragma once

#include <cstdint>

#include "z80/banderas.h"

namespace velmora {

// Las banderas de las sumas y restas salen de los bits del resultado: en a ^ v ^ r, el bit k es
// el acarreo (o el préstamo) que entró en el bit k; r lleva en el bit 8 (16 en las de 16 bits)
// el que sale. El desbordamiento es el de los signos: sumandos iguales y resultado distinto.

// P/V de a + v + acarreo, o de a - v - acarreo con resta, de resultado r. Cuando se sabe al
// compilar que no hay acarreo (ADD, SUB, CP), lo da el desbordamiento de la operación de 8 bits
// del anfitrión, que cuesta una instrucción; si no, los signos (restar v es sumar su contrario).
template <bool resta>
inline uint8_t Desborda(unsigned a, unsigned v, int acarreo, unsigned r) {
  if (__builtin_constant_p(acarreo) && acarreo == 0) {
    const auto sa = static_cast<int8_t>(a), sv = static_cast<int8_t>(v);
    int8_t x = 0;
    const bool fuera =
        resta ? __builtin_sub_overflow(sa, sv, &x) : __builtin_add_overflow(sa, sv, &x);
    return fuera ? kBitPV : 0;
  }
  const unsigned sumando = resta ? ~v : v;
  return static_cast<uint8_t>(((a ^ r) & (sumando ^ r) & 0x80) >> 5);
}

// ADD A,v (acarreo 0) y ADC A,v (acarreo 0 o 1).
template <class Z>
inline void SumaA(Z& z, uint8_t v, int acarreo) {
  const unsigned a = z.A;
  const unsigned r = a + v + static_cast<unsigned>(acarreo);
  PonMedioAcarreo(z, a ^ v ^ r);
  z.fPV = Desborda<false>(a, v, acarreo, r);
  PonAcarreo(z, r);
  z.fN = 0;
  z.A = static_cast<uint8_t>(r);
  PonSignoCero(z, z.A);
  PonBits35(z, r);
  BanderasCambiadas(z);
}

// Banderas de a - v - acarreo; devuelve el resultado sin guardarlo (SUB, SBC, CP, NEG).
template <class Z>
inline uint8_t BanderasResta(Z& z, uint8_t a, uint8_t v, int acarreo) {
  const unsigned r = unsigned{a} - v - static_cast<unsigned>(acarreo);
  PonMedioAcarreo(z, a ^ v ^ r);
  z.fPV = Desborda<true>(a, v, acarreo, r);
  PonAcarreo(z, r);  // con préstamo, r da la vuelta y lleva unos arriba
  z.fN = kBitN;
  const uint8_t resultado = static_cast<uint8_t>(r);
  PonSignoCero(z, resultado);
  PonBits35(z, resultado);
  BanderasCambiadas(z);
  return resultado;
}

// SUB v (acarreo 0) y SBC A,v (acarreo 0 o 1).
template <class Z>
inline void RestaA(Z& z, uint8_t v, int acarreo) { z.A = BanderasResta(z, z.A, v, acarreo); }

// CP v: las banderas de A - v; A no cambia. Los bits 3 y 5 salen de v, no del resultado.
template <class Z>
inline void ComparaA(Z& z, uint8_t v) {
  BanderasResta(z, z.A, v, 0);
  PonBits35(z, v);
}

template <class Z>
inline void LogicaA(Z& z, uint8_t resultado, uint8_t medioacarreo) {
  z.A = resultado;
  PonMedioAcarreo(z, medioacarreo);
  z.fN = 0;
  PonAcarreo(z, 0);
  PonSignoCeroParidad(z, resultado);
  BanderasCambiadas(z);
}
template <class Z>
inline void YLogicoA(Z& z, uint8_t v) { LogicaA(z, z.A & v, kBitH); }
template <class Z>
inline void OExclusivoA(Z& z, uint8_t v) { LogicaA(z, z.A ^ v, 0); }
template <class Z>
inline void OLogicoA(Z& z, uint8_t v) { LogicaA(z, z.A | v, 0); }

// Las ocho operaciones de A con v en el orden de los códigos (ADD ADC SUB SBC AND XOR OR CP).
template <class Z>
inline void OperaA(Z& z, int operacion, uint8_t v) {
  const int acarreo = Acarreo(z);
  switch (operacion & 7) {
    case 0: SumaA(z, v, 0); break;
    case 1: SumaA(z, v, acarreo); break;
    case 2: RestaA(z, v, 0); break;
    case 3: RestaA(z, v, acarreo); break;
    case 4: YLogicoA(z, v); break;
    case 5: OExclusivoA(z, v); break;
    case 6: OLogicoA(z, v); break;
    default: ComparaA(z, v); break;
  }
}

// INC y DEC de 8 bits: C no cambia.
template <class Z>
inline uint8_t Incrementa8(Z& z, uint8_t x) {
  const uint8_t r = static_cast<uint8_t>(x + 1);
  PonMedioAcarreo(z, x ^ r);
  z.fPV = r == 0x80 ? kBitPV : 0;
  z.fN = 0;
  PonSignoCero(z, r);
  PonBits35(z, r);
  BanderasCambiadas(z);
  return r;
}

template <class Z>
inline uint8_t Decrementa8(Z& z, uint8_t x) {
  const uint8_t r = static_cast<uint8_t>(x - 1);
  PonMedioAcarreo(z, x ^ r);
  z.fPV = x == 0x80 ? kBitPV : 0;
  z.fN = kBitN;
  PonSignoCero(z, r);
  PonBits35(z, r);
  BanderasCambiadas(z);
  return r;
}

// ADD HL,rr y ADD IX,rr: H es el acarreo del bit 11; S, Z y P/V no cambian.
template <class Z>
inline uint16_t Suma16(Z& z, uint16_t a, uint16_t b) {
  const unsigned r = unsigned{a} + b;
  PonMedioAcarreo(z, (a ^ b ^ r) >> 8);
  PonAcarreo(z, r >> 8);
  z.fN = 0;
  PonBits35(z, r >> 8);
  BanderasCambiadas(z);
  return static_cast<uint16_t>(r);
}

// ADC HL,rr: todas las banderas, con el acarreo sumado junto a rr.
template <class Z>
inline uint16_t SumaConAcarreo16(Z& z, uint16_t a, uint16_t b) {
  const unsigned r = unsigned{a} + b + static_cast<unsigned>(Acarreo(z));
  PonMedioAcarreo(z, (a ^ b ^ r) >> 8);
  z.fPV = static_cast<uint8_t>(((a ^ r) & (b ^ r) & 0x8000) >> 13);
  PonAcarreo(z, r >> 8);
  z.fN = 0;
  const uint16_t resultado = static_cast<uint16_t>(r);
  PonSignoCero16(z, resultado);
  PonBits35(z, r >> 8);
  BanderasCambiadas(z);
  return resultado;
}

// SBC HL,rr.
template <class Z>
inline uint16_t RestaConAcarreo16(Z& z, uint16_t a, uint16_t b) {
  const unsigned r = unsigned{a} - b - static_cast<unsigned>(Acarreo(z));
  PonMedioAcarreo(z, (a ^ b ^ r) >> 8);
  z.fPV = static_cast<uint8_t>(((a ^ b) & (a ^ r) & 0x8000) >> 13);
  PonAcarreo(z, r >> 8);
  z.fN = kBitN;
  const uint16_t resultado = static_cast<uint16_t>(r);
  PonSignoCero16(z, resultado);
  PonBits35(z, r >> 8);
  BanderasCambiadas(z);
  return resultado;
}

// DAA: el ajuste decimal del Z80 para todo valor de A, N, H y C.
template <class Z>
inline void AjusteDecimal(Z& z) {
  const uint8_t a = z.A;
  const bool nibblealto = (a & 0x0F) > 9;
  uint8_t correccion = 0;
  if (BanderaH(z) || nibblealto) correccion |= 0x06;
  if (BanderaC(z) || a > 0x99) {
    correccion |= 0x60;
    PonAcarreo(z, 0x100);
  }
  if (z.fN) {
    PonMedioAcarreo(z, (BanderaH(z) && (a & 0x0F) < 6) ? kBitH : 0);
    z.A = static_cast<uint8_t>(a - correccion);
  } else {
    PonMedioAcarreo(z, nibblealto ? kBitH : 0);
    z.A = static_cast<uint8_t>(a + correccion);
  }
  PonSignoCeroParidad(z, z.A);
  BanderasCambiadas(z);
}

// SLL: desplaza a la izquierda y mete un 1 por la derecha.
inline uint8_t DesplazaSLL(uint8_t v) { return static_cast<uint8_t>(v << 1 | 1); }

// El resultado de las rotaciones y desplazamientos (operacion 0..7: RLC RRC RL RR SLA SRA SLL
// SRL) con el acarreo de antes; en sale deja el bit que sale, el C nuevo.
inline uint8_t Desplaza(int operacion, uint8_t v, int acarreo, uint8_t& sale) {
  switch (operacion & 7) {
    case 0: sale = v >> 7; return static_cast<uint8_t>(v << 1 | sale);
    case 1: sale = v & 1; return static_cast<uint8_t>(v >> 1 | sale << 7);
    case 2: sale = v >> 7; return static_cast<uint8_t>(v << 1 | acarreo);
    case 3: sale = v & 1; return static_cast<uint8_t>(v >> 1 | acarreo << 7);
    case 4: sale = v >> 7; return static_cast<uint8_t>(v << 1);
    case 5: sale = v & 1; return static_cast<uint8_t>(v >> 1 | (v & 0x80));
    case 6: sale = v >> 7; return DesplazaSLL(v);
    default: sale = v & 1; return static_cast<uint8_t>(v >> 1);
  }
}

// Rotaciones y desplazamientos del grupo CB, compartidos con DDCB y FDCB. Devuelve el
// resultado y deja todas las banderas.
template <class Z>
inline uint8_t RotaDesplaza(Z& z, int operacion, uint8_t v) {
  uint8_t sale = 0;
  const uint8_t r = Desplaza(operacion, v, Acarreo(z), sale);
  PonAcarreo(z, unsigned{sale} << 8);
  PonMedioAcarreo(z, 0);
  z.fN = 0;
  PonSignoCeroParidad(z, r);
  BanderasCambiadas(z);
  return r;
}

// BIT b,v: Z del bit, H = 1, N = 0; C no cambia. En el modelo del programa S y P/V tampoco;
// en el chip, P/V es Z, S el bit 7 probado y los bits 3 y 5 los de bits35 (el registro
// probado, o el byte alto de MEMPTR con (HL) y (IX+d)).
template <class Z>
inline void PruebaBit(Z& z, int bit, uint8_t v, uint8_t bits35) {
  const bool cero = ((v >> bit) & 1) == 0;
  PonCero(z, cero);
  PonMedioAcarreo(z, kBitH);
  z.fN = 0;
  if constexpr (z80::RegistrosExactos<Z>) {
    z.fPV = cero ? kBitPV : 0;
    PonSigno(z, bit == 7 && !cero ? kBitS : 0);
    PonBits35(z, bits35);
  }
  BanderasCambiadas(z);
}

}  // namespace velmora
