// Estado del procesador Z80: registros, bytes de bandera, interrupciones y contadores de tiempo.
#pragma once

#include <cstdint>

namespace velmora {

// Valor de cada byte de bandera cuando está activo (cada uno vale 0 o su bit).
inline constexpr uint8_t kBitS = 0x80;
inline constexpr uint8_t kBitZ = 0x40;
inline constexpr uint8_t kBitH = 0x10;
inline constexpr uint8_t kBitPV = 0x04;
inline constexpr uint8_t kBitN = 0x02;
inline constexpr uint8_t kBitC = 0x01;

// Convenio del PC: mientras se ejecuta una instrucción, PC señala su último byte; el ciclo
// suma 1 al terminar, así que un salto a X deja PC = X - 1 (véase SaltaA).
// Un campo nuevo va también en VELMORA_CAMPOS_Z80, debajo.
struct Z80 {
  uint8_t A = 0, F = 0, B = 0, C = 0, D = 0, E = 0, H = 0, L = 0;
  // Juego alternativo: A', F', B', C', D', E', H', L'.
  uint8_t Aprima = 0, Fprima = 0, Bprima = 0, Cprima = 0;
  uint8_t Dprima = 0, Eprima = 0, Hprima = 0, Lprima = 0;
  uint16_t IX = 0, IY = 0, SP = 0xFFFF, PC = 0;
  uint8_t I = 0x3F, R = 0;
  uint8_t R7 = 0;  // el bit 7 de R, guardado aparte (LD R,A y LD A,R)
  uint8_t IM = 0;
  uint8_t IFF = 1;   // IFF1: 1, interrupciones admitidas
  uint8_t IFF2 = 1;  // la copia que guardan NMI y LD A,I y que RETN devuelve a IFF1
  uint8_t enhalt = 0;
  // Lo que sólo lleva el procesador exacto: MEMPTR (el registro interno de direcciones del que
  // BIT n,(HL) saca los bits 3 y 5), los bits 3 y 5 de F de la última operación, Q (bit 0: la
  // instrucción anterior cambió F; SCF y CCF lo miran) y el T en que acabó la última
  // instrucción tras la que no se admite interrupción (EI, un prefijo suelto).
  uint16_t WZ = 0;
  uint8_t f35 = 0;
  uint8_t q = 0;
  int32_t tsininterrupcion = -1;

  // Las seis banderas, cada una en su byte; F es sólo su suma (ComponeF), y se compone sólo
  // donde se lee: fpendiente es 1 cuando alguna cambió desde la última vez.
  uint8_t fS = 0, fZ = 0, fH = 0, fPV = 0, fN = 0, fC = 0;
  uint8_t fpendiente = 0;

  int32_t tciclos = 0;         // T-estados gastados en el cuadro actual
  int32_t tciclosprevios = 0;  // tciclos al acabar la instrucción anterior
  int32_t tciclosporcuadro = 0;  // lo pone la máquina, según su modelo
  uint32_t horacuadro = 0;  // milisegundo del reloj en que vence el cuadro siguiente

  uint8_t altopuerto = 1;  // registro que da el byte alto del puerto leído: 1 A, 2 B

  // Instrucciones ejecutadas (cada vuelta de una que se repite cuenta como una; la espera en
  // HALT no cuenta), para las cifras del ejecutor.
  uint64_t instrucciones = 0;
};

// Los campos de Z80 por su nombre, salvo los bytes de S, Z, H y C: los registros de un cuadro
// (z80/registros_cuadro.h) llevan éstos tal cual y esas cuatro banderas en otra forma.
#define VELMORA_CAMPOS_Z80(X)                                                                 \
  X(A) X(F) X(B) X(C) X(D) X(E) X(H) X(L)                                                     \
  X(Aprima) X(Fprima) X(Bprima) X(Cprima) X(Dprima) X(Eprima) X(Hprima) X(Lprima)             \
  X(IX) X(IY) X(SP) X(PC) X(I) X(R) X(R7) X(IM) X(IFF) X(IFF2) X(enhalt) X(WZ) X(f35) X(q)     \
  X(tsininterrupcion) X(fPV) X(fN) X(fpendiente) X(tciclos) X(tciclosprevios)                  \
  X(tciclosporcuadro) X(horacuadro) X(altopuerto) X(instrucciones)

// Pares de registros: no se guardan, se forman al usarlos.
inline uint16_t Par(uint8_t alto, uint8_t bajo) { return static_cast<uint16_t>(alto << 8 | bajo); }
inline void PonPar(uint8_t& alto, uint8_t& bajo, uint16_t valor) {
  alto = static_cast<uint8_t>(valor >> 8);
  bajo = static_cast<uint8_t>(valor);
}
template <class Z>
inline uint16_t BC(const Z& z) { return Par(z.B, z.C); }
template <class Z>
inline uint16_t DE(const Z& z) { return Par(z.D, z.E); }
template <class Z>
inline uint16_t HL(const Z& z) { return Par(z.H, z.L); }
template <class Z>
inline void PonBC(Z& z, uint16_t v) { PonPar(z.B, z.C, v); }
template <class Z>
inline void PonDE(Z& z, uint16_t v) { PonPar(z.D, z.E, v); }
template <class Z>
inline void PonHL(Z& z, uint16_t v) { PonPar(z.H, z.L, v); }

}  // namespace velmora
