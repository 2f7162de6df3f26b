// Los 256 códigos sin prefijo. Cada caso deja PC en el último byte de su instrucción y suma
// sus T-estados; el ciclo (ciclo.h) hace el resto. Los puertos son de la máquina:
// LeePuerto(m, puerto) y EscribePuerto(m, puerto, valor).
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
  BanderasCambiadas(z);
}

// JR, JR cc y DJNZ: el desplazamiento se lee siempre; con PC en él se suma si hay salto.
template <class M>
void SaltoCorto(M& m, bool salta, int tnosalta, int tsalta) {
  const auto d = static_cast<int8_t>(LeeOperando8(m));
  if (salta) SaltoRelativo(m.cpu, d);
  m.cpu.tciclos += salta ? tsalta : tnosalta;
}

// El destino se lee antes de empujar la vuelta, como en el Z80: una pila que pisa el operando
// no cambia adónde se salta.
template <class M>
void Llama(M& m, bool llama) {
  const uint16_t destino = LeeOperando16(m);
  if (llama) {
    ApilaPalabra(m, static_cast<uint16_t>(m.cpu.PC + 1));
    SaltaA(m.cpu, destino);
  }
  m.cpu.tciclos += llama ? 17 : 10;
}

template <class M>
void Retorna(M& m) { SaltaA(m.cpu, DesapilaPalabra(m)); }

// El operando de la aritmética de A: r o (HL) en 0x80-0xBF, n en 0xC6-0xFE; suma sus T-estados.
template <class M>
uint8_t OperandoDeA(M& m, uint8_t codigo) {
  if (codigo >= 0xC0) {
    m.cpu.tciclos += 7;
    return LeeOperando8(m);
  }
  const int origen = CampoZ(codigo);
  m.cpu.tciclos += origen == 6 ? 7 : 4;
  return LeeRegistro(m, origen);
}

// El código fijo que está en PC; sale con PC en el último byte de la instrucción. Con el
// código conocido al compilar, el switch se queda en un caso.
template <uint8_t codigo, class M>
void EjecutaCodigo(M& m) {
  auto& z = m.cpu;
  switch (codigo) {
    case 0x00: z.tciclos += 4; break;  // NOP

    case 0x01: case 0x11: case 0x21: case 0x31:  // LD rr,nn
      PonPar16(z, CampoP(codigo), LeeOperando16(m));
      z.tciclos += 10;
      break;
    case 0x09: case 0x19: case 0x29: case 0x39:  // ADD HL,rr
      PonHL(z, Suma16(z, HL(z), Par16(z, CampoP(codigo))));
      z.tciclos += 11;
      break;
    case 0x03: case 0x13: case 0x23: case 0x33: {  // INC rr
      const int par = CampoP(codigo);
      PonPar16(z, par, static_cast<uint16_t>(Par16(z, par) + 1));
      z.tciclos += 6;
      break;
    }
    case 0x0B: case 0x1B: case 0x2B: case 0x3B: {  // DEC rr
      const int par = CampoP(codigo);
      PonPar16(z, par, static_cast<uint16_t>(Par16(z, par) - 1));
      z.tciclos += 6;
      break;
    }

    case 0x02: EscribeMemoria(m, BC(z), z.A); z.tciclos += 7; break;  // LD (BC),A
    case 0x12: EscribeMemoria(m, DE(z), z.A); z.tciclos += 7; break;  // LD (DE),A
    case 0x0A: z.A = m.memoria[BC(z)]; z.tciclos += 7; break;         // LD A,(BC)
    case 0x1A: z.A = m.memoria[DE(z)]; z.tciclos += 7; break;         // LD A,(DE)
    case 0x22: EscribePalabra(m, LeeOperando16(m), HL(z)); z.tciclos += 16; break;
    case 0x2A: PonHL(z, LeePalabra(m, LeeOperando16(m))); z.tciclos += 16; break;
    case 0x32: EscribeMemoria(m, LeeOperando16(m), z.A); z.tciclos += 13; break;
    case 0x3A: z.A = m.memoria[LeeOperando16(m)]; z.tciclos += 13; break;

    case 0x04: case 0x0C: case 0x14: case 0x1C: case 0x24: case 0x2C: case 0x34: case 0x3C: {
      const int r = CampoY(codigo);  // INC r, INC (HL)
      EscribeRegistro(m, r, Incrementa8(z, LeeRegistro(m, r)));
      z.tciclos += r == 6 ? 11 : 4;
      break;
    }
    case 0x05: case 0x0D: case 0x15: case 0x1D: case 0x25: case 0x2D: case 0x35: case 0x3D: {
      const int r = CampoY(codigo);  // DEC r, DEC (HL)
      EscribeRegistro(m, r, Decrementa8(z, LeeRegistro(m, r)));
      z.tciclos += r == 6 ? 11 : 4;
      break;
    }
    case 0x06: case 0x0E: case 0x16: case 0x1E: case 0x26: case 0x2E: case 0x36: case 0x3E: {
      const int r = CampoY(codigo);  // LD r,n, LD (HL),n
      EscribeRegistro(m, r, LeeOperando8(m));
      z.tciclos += r == 6 ? 10 : 7;
      break;
    }

    case 0x07: case 0x0F: case 0x17: case 0x1F: RotaA(z, CampoY(codigo)); z.tciclos += 4; break;
    case 0x27: AjusteDecimal(z); z.tciclos += 4; break;  // DAA
    case 0x2F:  // CPL
      z.A = static_cast<uint8_t>(~z.A);
      PonMedioAcarreo(z, kBitH);
      z.fN = kBitN;
      BanderasCambiadas(z);
      z.tciclos += 4;
      break;
    case 0x37:  // SCF
      PonAcarreo(z, 0x100);
      PonMedioAcarreo(z, 0);
      z.fN = 0;
      BanderasCambiadas(z);
      z.tciclos += 4;
      break;
    case 0x3F:  // CCF
      PonMedioAcarreo(z, BanderaC(z) ? kBitH : 0);
      PonAcarreo(z, BanderaC(z) ? 0 : 0x100);
      z.fN = 0;
      BanderasCambiadas(z);
      z.tciclos += 4;
      break;

    case 0x08:  // EX AF,AF'
      PonFAlDia(z);
      std::swap(z.A, z.Aprima);
      std::swap(z.F, z.Fprima);
      DescomponeF(z);
      z.tciclos += 4;
      break;
    case 0xD9:  // EXX
      std::swap(z.B, z.Bprima);
      std::swap(z.C, z.Cprima);
      std::swap(z.D, z.Dprima);
      std::swap(z.E, z.Eprima);
      std::swap(z.H, z.Hprima);
      std::swap(z.L, z.Lprima);
      z.tciclos += 4;
      break;
    case 0xEB:  // EX DE,HL
      std::swap(z.D, z.H);
      std::swap(z.E, z.L);
      z.tciclos += 4;
      break;
    case 0xE3: {  // EX (SP),HL
      const uint16_t pila = LeePalabra(m, z.SP);
      EscribePalabra(m, z.SP, HL(z));
      PonHL(z, pila);
      z.tciclos += 19;
      break;
    }

    case 0x10:  // DJNZ d: R cuenta uno menos que sus T-estados
      --z.B;
      --z.R;
      SaltoCorto(m, z.B != 0, 8, 13);
      break;
    case 0x18: SaltoCorto(m, true, 12, 12); break;  // JR d
    case 0x20: case 0x28: case 0x30: case 0x38:    // JR NZ/Z/NC/C,d
      SaltoCorto(m, Condicion(z, CampoY(codigo) - 4), 7, 12);
      break;

    case 0xC3: SaltaA(z, LeeOperando16(m)); z.tciclos += 10; break;  // JP nn
    case 0xC2: case 0xCA: case 0xD2: case 0xDA: case 0xE2: case 0xEA: case 0xF2: case 0xFA: {
      const uint16_t destino = LeeOperando16(m);  // JP cc,nn
      if (Condicion(z, CampoY(codigo))) SaltaA(z, destino);
      z.tciclos += 10;
      break;
    }
    case 0xE9: SaltaA(z, HL(z)); z.tciclos += 4; break;  // JP (HL)
    case 0xCD: Llama(m, true); break;                     // CALL nn
    case 0xC4: case 0xCC: case 0xD4: case 0xDC: case 0xE4: case 0xEC: case 0xF4: case 0xFC:
      Llama(m, Condicion(z, CampoY(codigo)));  // CALL cc,nn
      break;
    case 0xC9: Retorna(m); z.tciclos += 10; break;  // RET
    case 0xC0: case 0xC8: case 0xD0: case 0xD8: case 0xE0: case 0xE8: case 0xF0: case 0xF8:
      if (Condicion(z, CampoY(codigo))) {  // RET cc
        Retorna(m);
        z.tciclos += 11;
      } else {
        z.tciclos += 5;
      }
      break;
    case 0xC7: case 0xCF: case 0xD7: case 0xDF: case 0xE7: case 0xEF: case 0xF7: case 0xFF:
      ApilaPalabra(m, static_cast<uint16_t>(z.PC + 1));  // RST
      SaltaA(z, codigo & 0x38);
      z.tciclos += 11;
      break;

    case 0xC1: case 0xD1: case 0xE1:  // POP BC/DE/HL
      PonPar16(z, CampoP(codigo), DesapilaPalabra(m));
      z.tciclos += 10;
      break;
    case 0xF1: {  // POP AF: las banderas salen de F entera, bits 3 y 5 incluidos
      const uint16_t af = DesapilaPalabra(m);
      z.A = static_cast<uint8_t>(af >> 8);
      z.F = static_cast<uint8_t>(af);
      DescomponeF(z);
      z.tciclos += 10;
      break;
    }
    case 0xC5: case 0xD5: case 0xE5:  // PUSH BC/DE/HL
      ApilaPalabra(m, Par16(z, CampoP(codigo)));
      z.tciclos += 11;
      break;
    case 0xF5: ApilaPalabra(m, Par(z.A, LeeF(z))); z.tciclos += 11; break;  // PUSH AF
    case 0xF9: z.SP = HL(z); z.tciclos += 6; break;                      // LD SP,HL

    case 0xD3: EscribePuerto(m, LeeOperando8(m), z.A); z.tciclos += 11; break;  // OUT (n),A
    case 0xDB: {  // IN A,(n): el byte alto del puerto es A; no toca las banderas
      const uint8_t puerto = LeeOperando8(m);
      z.altopuerto = 1;
      z.A = LeePuerto(m, puerto);
      z.tciclos += 11;
      break;
    }

    case 0xF3: z.IFF = 0; z.tciclos += 4; break;  // DI
    case 0xFB: z.IFF = 1; z.tciclos += 4; break;  // EI: vale ya, sólo se mira en el fin de cuadro
    case 0x76: z.enhalt = 1; z.tciclos += 4; break;  // HALT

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
      z.tciclos += (destino == 6 || origen == 6) ? 7 : 4;
      break;
    }
  }
}

// El código fijo y después cierra(), la cuenta del ciclo; los prefijos leen su segundo byte y
// saltan a su caso, que cierra a su vez: así cada caso suma los números fijos de su
// instrucción. Devuelve lo que devuelva cierra().
template <uint8_t codigo, class M, class Cierra>
[[gnu::always_inline]] inline bool EjecutaYCierra(M& m, Cierra cierra) {
  if constexpr (codigo == 0xCB) {
    return EjecutaCB(m, cierra);
  } else if constexpr (codigo == 0xDD) {
    return EjecutaIndice(m, m.cpu.IX, cierra);
  } else if constexpr (codigo == 0xED) {
    return EjecutaED(m, cierra);
  } else if constexpr (codigo == 0xFD) {
    return EjecutaIndice(m, m.cpu.IY, cierra);
  } else {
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
