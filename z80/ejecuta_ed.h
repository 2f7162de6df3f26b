// Instrucciones con prefijo 0xED: puertos por C, aritmética de 16 bits con acarreo, cargas
// por dirección, NEG, modos y retornos de interrupción, I y R, RRD y RLD. Las de bloque están
// en bloque.h.
#pragma once

#include <array>

#include "z80/aritmetica.h"
#include "z80/bloque.h"
#include "z80/pila.h"
#include "z80/registros.h"

namespace velmora::z80 {

// IM de los códigos 46 4E 56 5E 66 6E 76 7E según (código div 8) mod 4.
constexpr std::array<uint8_t, 4> kModoInterrupcion = {0, 0, 1, 2};

// LD A,I y LD A,R: P/V copia el permiso de interrupciones (IFF2 en el chip).
template <class Z>
inline void CargaAConPermiso(Z& z, uint8_t valor) {
  z.A = valor;
  PonSignoCero(z, valor);
  PonMedioAcarreo(z, 0);
  z.fN = 0;
  if constexpr (RegistrosExactos<Z>) {
    z.fPV = z.IFF2 == 1 ? kBitPV : 0;
    PonBits35(z, valor);
  } else {
    z.fPV = z.IFF == 1 ? kBitPV : 0;
  }
  BanderasCambiadas(z);
}

// RLD (izquierda) y RRD: giran tres nibbles entre A y (HL), con cuatro T-estados internos.
template <class M>
void RotaNibbles(M& m, bool izquierda) {
  auto& z = m.cpu;
  const uint16_t hl = HL(z);
  const uint8_t v = LeeCiclo(m, hl);
  Internos(m, hl, 4);
  const uint8_t bajoa = z.A & 0x0F;
  uint8_t nuevo = 0;
  if (izquierda) {
    z.A = static_cast<uint8_t>((z.A & 0xF0) | v >> 4);
    nuevo = static_cast<uint8_t>(v << 4 | bajoa);
  } else {
    z.A = static_cast<uint8_t>((z.A & 0xF0) | (v & 0x0F));
    nuevo = static_cast<uint8_t>(bajoa << 4 | v >> 4);
  }
  EscribeCiclo(m, hl, nuevo);
  PonWZ(m, hl + 1);
  PonMedioAcarreo(z, 0);
  z.fN = 0;
  PonSignoCeroParidad(z, z.A);
  BanderasCambiadas(z);
}

// Los códigos x7: transferencias con I y R (un T-estado interno), RRD y RLD; 77 y 7F no hacen
// nada.
template <class M>
void EjecutaColumna7(M& m, int y) {
  auto& z = m.cpu;
  if (y < 4) InternosIR(m, 1);
  switch (y) {
    case 0: z.I = z.A; break;
    case 1:
      z.R = z.A;
      z.R7 = z.A & 0x80;
      break;
    case 2: CargaAConPermiso(z, z.I); break;
    case 3:
      z.R &= 0x7F;
      CargaAConPermiso(z, static_cast<uint8_t>(z.R7 | z.R));
      break;
    case 4: RotaNibbles(m, false); break;
    case 5: RotaNibbles(m, true); break;
    default: break;
  }
}

// Los códigos 40-7F: cada columna (código mod 8) es una instrucción; la fila elige el registro.
// Los duplicados sin documentar actúan como su gemelo.
template <class M>
void EjecutaCodigos40a7F(M& m, uint8_t op) {
  auto& z = m.cpu;
  const int y = (op >> 3) & 7;
  const int p = y >> 1;  // par: 0 BC, 1 DE, 2 HL, 3 SP
  switch (op & 7) {
    case 0: {  // IN r,(C); ED 70 lee y pone las banderas sin guardar
      z.altopuerto = 2;
      const uint16_t bc = BC(z);
      const uint8_t v = EntradaCiclo(m, bc);
      PonWZ(m, bc + 1);
      if (y != 6) PonRegistro8(z, y, v);
      PonMedioAcarreo(z, 0);
      z.fN = 0;
      PonSignoCeroParidad(z, v);
      BanderasCambiadas(z);
      break;
    }
    case 1: {  // OUT (C),r; ED 71 escribe 0
      const uint16_t bc = BC(z);
      SalidaCiclo(m, bc, y == 6 ? 0 : LeeRegistro8(z, y));
      PonWZ(m, bc + 1);
      break;
    }
    case 2:
      InternosIR(m, 7);
      PonWZ(m, HL(z) + 1);
      if (y & 1) {
        PonHL(z, SumaConAcarreo16(z, HL(z), Par16(z, p)));
      } else {
        PonHL(z, RestaConAcarreo16(z, HL(z), Par16(z, p)));
      }
      break;
    case 3: {
      const uint16_t nn = LeeOperando16(m);
      if (y & 1) {
        PonPar16(z, p, LeePalabraCiclos(m, nn));
      } else {
        EscribePalabraCiclos(m, nn, Par16(z, p));
      }
      PonWZ(m, nn + 1);
      break;
    }
    case 4:  // NEG
      z.A = BanderasResta(z, 0, z.A, 0);
      break;
    case 5:  // RETN y RETI: en el chip IFF1 vuelve a ser IFF2; en el modelo del programa no cambia
      Retorna(m);
      if constexpr (VistaExacta<M>) z.IFF = z.IFF2;
      break;
    case 6:
      z.IM = kModoInterrupcion[y & 3];
      break;
    default: EjecutaColumna7(m, y); break;
  }
}

// Entra con PC en el prefijo, busca el código que sigue, lo ejecuta y cierra con cierra().
template <class M, class Cierra>
[[gnu::always_inline]] inline bool EjecutaED(M& m, Cierra cierra) {
  const uint8_t op = BuscaSegundoCodigo(m);
  if (op >= 0x40 && op < 0x80) {
    EjecutaCodigos40a7F(m, op);
  } else if ((op & 0xE4) == 0xA0) {  // A0-A3, A8-AB, B0-B3, B8-BB
    EjecutaBloque(m, op);
  }  // si no, dos bytes que no hacen nada
  return cierra();
}

}  // namespace velmora::z80
