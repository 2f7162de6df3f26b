// Los 256 códigos sin prefijo. Cada caso deja PC en el último byte de su instrucción y hace sus
// ciclos de máquina (ciclos.h); el ciclo de instrucción (ciclo.h) hace el resto. Los puertos
// son de la máquina: LeePuerto(m, puerto) y EscribePuerto(m, puerto, valor).
#pragma once

#include <utility>

#include "z80/aritmetica.h"
#include "z80/despacho.h"
#include "z80/ejecuta_cb.h"
#include "z80/ejecuta_ed.h"
#include "z80/ejecuta_indice.h"
#include "z80/operandos.h"
#include "z80/pila.h"

namespace velmora::z80 {

// Campos del código: y (bits 5-3) es el destino, la operación o la condición; z (bits 2-0) el
// origen; p (bits 5-4) el par. Se sacan en cada caso, no antes del salto.
constexpr int CampoY(uint8_t codigo) { return (codigo >> 3) & 7; }
constexpr int CampoZ(uint8_t codigo) { return codigo & 7; }
constexpr int CampoP(uint8_t codigo) { return (codigo >> 4) & 3; }

// RLCA, RRCA, RLA y RRA (operacion 0..3, como RLC RRC RL RR): C es el bit que sale; S, Z y
// P/V no cambian.
template <class Z>
inline void RotaA(Z& z, int operacion) {
  uint8_t sale = 0;
  z.A = Desplaza(operacion, z.A, Acarreo(z), sale);
  PonAcarreo(z, unsigned{sale} << 8);
  PonMedioAcarreo(z, 0);
  z.fN = 0;
  PonBits35(z, z.A);
  BanderasCambiadas(z);
}

// Los bits 3 y 5 de SCF y CCF en el chip: de A si la instrucción anterior cambió F (Q), y si
// no, de A OR F.
template <class Z>
inline void Bits35DeSCF(Z& z) {
  if constexpr (RegistrosExactos<Z>) {
    PonBits35(z, (z.q & 1) ? z.A : (z.A | SumaDeBanderas(z)));
  }
}

// JR, JR cc y DJNZ: el desplazamiento se lee siempre; con PC en él se suma si hay salto, tras
// cinco T-estados internos con su dirección en el bus.
template <class M>
void SaltoCorto(M& m, bool salta) {
  const auto d = static_cast<int8_t>(LeeOperando8(m));
  if (salta) {
    Internos(m, m.cpu.PC, 5);
    SaltoRelativo(m.cpu, d);
    PonWZ(m, m.cpu.PC + 1);
  }
}

// El destino se lee antes de empujar la vuelta, como en el Z80: una pila que pisa el operando
// no cambia adónde se salta.
template <class M>
void Llama(M& m, bool llama) {
  const uint16_t destino = LeeOperando16(m);
  PonWZ(m, destino);
  if (llama) {
    Internos(m, m.cpu.PC, 1);
    Empuja(m, static_cast<uint16_t>(m.cpu.PC + 1));
    SaltaA(m.cpu, destino);
  }
}

// El operando de la aritmética de A: r o (HL) en 0x80-0xBF, n en 0xC6-0xFE.
template <class M>
uint8_t OperandoDeA(M& m, uint8_t codigo) {
  if (codigo >= 0xC0) return LeeOperando8(m);
  return LeeRegistro(m, CampoZ(codigo));
}

// Las cargas por BC y DE y por (nn) con A dejan en MEMPTR la dirección más 1; al escribir, su
// byte alto es A.
template <class M>
void CargaDeA(M& m, uint16_t direccion) {
  m.cpu.A = LeeCiclo(m, direccion);
  PonWZ(m, direccion + 1);
}
template <class M>
void CargaEnA(M& m, uint16_t direccion) {
  EscribeCiclo(m, direccion, m.cpu.A);
  PonWZ(m, Par(m.cpu.A, static_cast<uint8_t>(direccion + 1)));
}

// El código fijo que está en PC, ya buscado; sale con PC en el último byte de la instrucción. Con el código conocido al compilar, el switch se queda en un
// caso.
template <uint8_t codigo, class M>
void EjecutaCodigo(M& m) {
  auto& z = m.cpu;
  switch (codigo) {
    case 0x00: break;  // NOP

    case 0x01: case 0x11: case 0x21: case 0x31:  // LD rr,nn
      PonPar16(z, CampoP(codigo), LeeOperando16(m));
      break;
    case 0x09: case 0x19: case 0x29: case 0x39:  // ADD HL,rr
      InternosIR(m, 7);
      PonWZ(m, HL(z) + 1);
      PonHL(z, Suma16(z, HL(z), Par16(z, CampoP(codigo))));
      break;
    case 0x03: case 0x13: case 0x23: case 0x33: {  // INC rr
      const int par = CampoP(codigo);
      InternosIR(m, 2);
      PonPar16(z, par, static_cast<uint16_t>(Par16(z, par) + 1));
      break;
    }
    case 0x0B: case 0x1B: case 0x2B: case 0x3B: {  // DEC rr
      const int par = CampoP(codigo);
      InternosIR(m, 2);
      PonPar16(z, par, static_cast<uint16_t>(Par16(z, par) - 1));
      break;
    }

    case 0x02: CargaEnA(m, BC(z)); break;  // LD (BC),A
    case 0x12: CargaEnA(m, DE(z)); break;  // LD (DE),A
    case 0x0A: CargaDeA(m, BC(z)); break;  // LD A,(BC)
    case 0x1A: CargaDeA(m, DE(z)); break;  // LD A,(DE)
    case 0x22: {  // LD (nn),HL
      const uint16_t nn = LeeOperando16(m);
      EscribePalabraCiclos(m, nn, HL(z));
      PonWZ(m, nn + 1);
      break;
    }
    case 0x2A: {  // LD HL,(nn)
      const uint16_t nn = LeeOperando16(m);
      PonHL(z, LeePalabraCiclos(m, nn));
      PonWZ(m, nn + 1);
      break;
    }
    case 0x32: CargaEnA(m, LeeOperando16(m)); break;  // LD (nn),A
    case 0x3A: CargaDeA(m, LeeOperando16(m)); break;  // LD A,(nn)

    case 0x04: case 0x0C: case 0x14: case 0x1C: case 0x24: case 0x2C: case 0x34: case 0x3C: {
      constexpr int r = CampoY(codigo);  // INC r, INC (HL)
      if constexpr (r == 6) {
        const uint16_t hl = HL(z);
        const uint8_t v = LeeCiclo(m, hl);
        Internos(m, hl, 1);
        EscribeCiclo(m, hl, Incrementa8(z, v));
      } else {
        PonRegistro8(z, r, Incrementa8(z, LeeRegistro8(z, r)));
      }
      break;
    }
    case 0x05: case 0x0D: case 0x15: case 0x1D: case 0x25: case 0x2D: case 0x35: case 0x3D: {
      constexpr int r = CampoY(codigo);  // DEC r, DEC (HL)
      if constexpr (r == 6) {
        const uint16_t hl = HL(z);
        const uint8_t v = LeeCiclo(m, hl);
        Internos(m, hl, 1);
        EscribeCiclo(m, hl, Decrementa8(z, v));
      } else {
        PonRegistro8(z, r, Decrementa8(z, LeeRegistro8(z, r)));
      }
      break;
    }
    case 0x06: case 0x0E: case 0x16: case 0x1E: case 0x26: case 0x2E: case 0x36: case 0x3E: {
      const int r = CampoY(codigo);  // LD r,n, LD (HL),n
      EscribeRegistro(m, r, LeeOperando8(m));
      break;
    }

    case 0x07: case 0x0F: case 0x17: case 0x1F: RotaA(z, CampoY(codigo)); break;
    case 0x27: AjusteDecimal(z); break;  // DAA
    case 0x2F:  // CPL
      z.A = static_cast<uint8_t>(~z.A);
      PonMedioAcarreo(z, kBitH);
      z.fN = kBitN;
      PonBits35(z, z.A);
      BanderasCambiadas(z);
      break;
    case 0x37:  // SCF
      Bits35DeSCF(z);
      PonAcarreo(z, 0x100);
      PonMedioAcarreo(z, 0);
      z.fN = 0;
      BanderasCambiadas(z);
      break;
    case 0x3F:  // CCF
      Bits35DeSCF(z);
      PonMedioAcarreo(z, BanderaC(z) ? kBitH : 0);
      PonAcarreo(z, BanderaC(z) ? 0 : 0x100);
      z.fN = 0;
      BanderasCambiadas(z);
      break;

    case 0x08:  // EX AF,AF'
      PonFAlDia(z);
      std::swap(z.A, z.Aprima);
      std::swap(z.F, z.Fprima);
      DescomponeF(z);
      break;
    case 0xD9:  // EXX
      std::swap(z.B, z.Bprima);
      std::swap(z.C, z.Cprima);
      std::swap(z.D, z.Dprima);
      std::swap(z.E, z.Eprima);
      std::swap(z.H, z.Hprima);
      std::swap(z.L, z.Lprima);
      break;
    case 0xEB:  // EX DE,HL
      std::swap(z.D, z.H);
      std::swap(z.E, z.L);
      break;
    case 0xE3: {  // EX (SP),HL
      const uint16_t sp = z.SP;
      const auto sp1 = static_cast<uint16_t>(sp + 1);
      const uint8_t bajo = LeeCiclo(m, sp);
      const uint8_t alto = LeeCiclo(m, sp1);
      Internos(m, sp1, 1);
      EscribeCiclo(m, sp1, z.H);
      EscribeCiclo(m, sp, z.L);
      Internos(m, sp, 2);
      z.H = alto;
      z.L = bajo;
      PonWZ(m, HL(z));
      break;
    }

    case 0x10:  // DJNZ d: en el modelo del programa R cuenta uno menos que sus T-estados
      InternosIR(m, 1);
      --z.B;
      if constexpr (!VistaExacta<M>) --z.R;
      SaltoCorto(m, z.B != 0);
      break;
    case 0x18: SaltoCorto(m, true); break;          // JR d
    case 0x20: case 0x28: case 0x30: case 0x38:    // JR NZ/Z/NC/C,d
      SaltoCorto(m, Condicion(z, CampoY(codigo) - 4));
      break;

    case 0xC3: {  // JP nn
      const uint16_t destino = LeeOperando16(m);
      PonWZ(m, destino);
      SaltaA(z, destino);
      break;
    }
    case 0xC2: case 0xCA: case 0xD2: case 0xDA: case 0xE2: case 0xEA: case 0xF2: case 0xFA: {
      const uint16_t destino = LeeOperando16(m);  // JP cc,nn
      PonWZ(m, destino);
      if (Condicion(z, CampoY(codigo))) SaltaA(z, destino);
      break;
    }
    case 0xE9: SaltaA(z, HL(z)); break;  // JP (HL)
    case 0xCD: Llama(m, true); break;     // CALL nn
    case 0xC4: case 0xCC: case 0xD4: case 0xDC: case 0xE4: case 0xEC: case 0xF4: case 0xFC:
      Llama(m, Condicion(z, CampoY(codigo)));  // CALL cc,nn
      break;
    case 0xC9: Retorna(m); break;  // RET
    case 0xC0: case 0xC8: case 0xD0: case 0xD8: case 0xE0: case 0xE8: case 0xF0: case 0xF8:
      InternosIR(m, 1);  // RET cc
      if (Condicion(z, CampoY(codigo))) Retorna(m);
      break;
    case 0xC7: case 0xCF: case 0xD7: case 0xDF: case 0xE7: case 0xEF: case 0xF7: case 0xFF:
      InternosIR(m, 1);  // RST
      Empuja(m, static_cast<uint16_t>(z.PC + 1));
      SaltaA(z, codigo & 0x38);
      PonWZ(m, codigo & 0x38);
      break;

    case 0xC1: case 0xD1: case 0xE1:  // POP BC/DE/HL
      PonPar16(z, CampoP(codigo), Saca(m));
      break;
    case 0xF1: {  // POP AF: las banderas salen de F entera, bits 3 y 5 incluidos
      const uint16_t af = Saca(m);
      z.A = static_cast<uint8_t>(af >> 8);
      z.F = static_cast<uint8_t>(af);
      DescomponeF(z);
      break;
    }
    case 0xC5: case 0xD5: case 0xE5:  // PUSH BC/DE/HL
      InternosIR(m, 1);
      Empuja(m, Par16(z, CampoP(codigo)));
      break;
    case 0xF5: InternosIR(m, 1); Empuja(m, Par(z.A, LeeF(z))); break;  // PUSH AF
    case 0xF9: InternosIR(m, 2); z.SP = HL(z); break;                  // LD SP,HL

    case 0xD3: {  // OUT (n),A: el byte alto del puerto es A
      const uint8_t n = LeeOperando8(m);
      SalidaCiclo(m, Par(z.A, n), z.A);
      PonWZ(m, Par(z.A, static_cast<uint8_t>(n + 1)));
      break;
    }
    case 0xDB: {  // IN A,(n): el byte alto del puerto es A; no toca las banderas
      const uint16_t puerto = Par(z.A, LeeOperando8(m));
      z.altopuerto = 1;
      z.A = EntradaCiclo(m, puerto);
      PonWZ(m, puerto + 1);
      break;
    }

    case 0xF3: z.IFF = z.IFF2 = 0; break;  // DI
    case 0xFB:  // EI; en el chip, la interrupción no se admite hasta acabar la siguiente
      z.IFF = z.IFF2 = 1;
      if constexpr (VistaExacta<M>) z.tsininterrupcion = z.tciclos;
      break;
    case 0x76: z.enhalt = 1; break;  // HALT

    // Los prefijos CB, DD, ED y FD saltan a su propio ejecutor (EjecutaYCierra).

    // A con r, (HL) o n; cada operación en su caso, sin otro salto por la operación.
    case 0x80: case 0x81: case 0x82: case 0x83: case 0x84: case 0x85: case 0x86: case 0x87:
    case 0xC6:
      SumaA(z, OperandoDeA(m, codigo), 0);  // ADD
      break;
    case 0x88: case 0x89: case 0x8A: case 0x8B: case 0x8C: case 0x8D: case 0x8E: case 0x8F:
    case 0xCE:
      SumaA(z, OperandoDeA(m, codigo), Acarreo(z));  // ADC
      break;
    case 0x90: case 0x91: case 0x92: case 0x93: case 0x94: case 0x95: case 0x96: case 0x97:
    case 0xD6:
      RestaA(z, OperandoDeA(m, codigo), 0);  // SUB
      break;
    case 0x98: case 0x99: case 0x9A: case 0x9B: case 0x9C: case 0x9D: case 0x9E: case 0x9F:
    case 0xDE:
      RestaA(z, OperandoDeA(m, codigo), Acarreo(z));  // SBC
      break;
    case 0xA0: case 0xA1: case 0xA2: case 0xA3: case 0xA4: case 0xA5: case 0xA6: case 0xA7:
    case 0xE6:
      YLogicoA(z, OperandoDeA(m, codigo));  // AND
      break;
    case 0xA8: case 0xA9: case 0xAA: case 0xAB: case 0xAC: case 0xAD: case 0xAE: case 0xAF:
    case 0xEE:
      OExclusivoA(z, OperandoDeA(m, codigo));  // XOR
      break;
    case 0xB0: case 0xB1: case 0xB2: case 0xB3: case 0xB4: case 0xB5: case 0xB6: case 0xB7:
    case 0xF6:
      OLogicoA(z, OperandoDeA(m, codigo));  // OR
      break;
    case 0xB8: case 0xB9: case 0xBA: case 0xBB: case 0xBC: case 0xBD: case 0xBE: case 0xBF:
    case 0xFE:
      ComparaA(z, OperandoDeA(m, codigo));  // CP
      break;

    default: {  // lo que queda es LD r,r' (0x40-0x7F sin el HALT)
      const int destino = CampoY(codigo);
      const int origen = CampoZ(codigo);
      EscribeRegistro(m, destino, LeeRegistro(m, origen));
      break;
    }
  }
}

// La búsqueda del código fijo, el código y después cierra(), la cuenta del ciclo; los prefijos
// leen su segundo byte y saltan a su caso, que cierra a su vez (los de índice buscan allí su
// prefijo): así cada caso suma los números fijos de su instrucción. Devuelve lo que devuelva cierra().
template <uint8_t codigo, class M, class Cierra>
[[gnu::always_inline]] inline bool EjecutaYCierra(M& m, Cierra cierra) {
  if constexpr (codigo == 0xCB) {
    BuscaCodigo(m);
    return EjecutaCB(m, cierra);
  } else if constexpr (codigo == 0xDD) {
    return EjecutaIndice(m, m.cpu.IX, cierra);
  } else if constexpr (codigo == 0xED) {
    BuscaCodigo(m);
    return EjecutaED(m, cierra);
  } else if constexpr (codigo == 0xFD) {
    return EjecutaIndice(m, m.cpu.IY, cierra);
  } else {
    BuscaCodigo(m);
    EjecutaCodigo<codigo>(m);
    return cierra();
  }
}

// Ejecuta el código que está en PC, por el salto a su caso (despacho.h).
template <class M, class Cierra>
[[gnu::always_inline]] inline bool EjecutaSinPrefijo(M& m, uint8_t codigo, Cierra cierra) {
#define VELMORA_CASO_SIN_PREFIJO(n) \
  case (n): return EjecutaYCierra<(n)>(m, cierra);
  switch (codigo) { VELMORA_CODIGOS(VELMORA_CASO_SIN_PREFIJO) }
#undef VELMORA_CASO_SIN_PREFIJO
  __builtin_unreachable();
}

}  // namespace velmora::z80
