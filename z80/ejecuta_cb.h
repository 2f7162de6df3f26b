// Instrucciones con prefijo 0xCB: rotaciones y desplazamientos, BIT, RES y SET.
#pragma once

#include "z80/aritmetica.h"
#include "z80/despacho.h"
#include "z80/operandos.h"
#include "z80/pila.h"

namespace velmora::z80 {

// El segundo byte: grupo (op / 64), operación o bit ((op / 8) % 8) y operando (op % 8, el 6
// es (HL)). Con (HL) el resultado vuelve a memoria aunque no cambie, tras un T-estado interno;
// BIT b,(HL) toma los bits 3 y 5 de MEMPTR. Sale con PC en el último byte.
template <uint8_t op, class M>
void EjecutaCodigoCB(M& m) {
  auto& z = m.cpu;
  constexpr int grupo = op >> 6;
  constexpr int y = (op >> 3) & 7;
  constexpr int indice = op & 7;
  constexpr auto mascara = static_cast<uint8_t>(1 << y);
  const uint16_t hl = HL(z);
  const uint8_t v = LeeRegistro(m, indice);
  if constexpr (indice == 6) Internos(m, hl, 1);

  switch (grupo) {
    case 0: EscribeRegistro(m, indice, RotaDesplaza(z, y, v)); break;
    case 1: {
      uint8_t bits35 = v;
      if constexpr (indice == 6 && VistaExacta<M>) bits35 = static_cast<uint8_t>(z.WZ >> 8);
      PruebaBit(z, y, v, bits35);
      break;
    }
    case 2: EscribeRegistro(m, indice, static_cast<uint8_t>(v & ~mascara)); break;  // RES
    default: EscribeRegistro(m, indice, static_cast<uint8_t>(v | mascara)); break;  // SET
  }
}

// Entra con PC en el prefijo; busca el segundo código, salta a su caso y cierra con cierra().
template <class M, class Cierra>
[[gnu::always_inline]] inline bool EjecutaCB(M& m, Cierra cierra) {
#define VELMORA_CASO_CB(n) \
  case (n): EjecutaCodigoCB<(n)>(m); return cierra();
  switch (BuscaSegundoCodigo(m)) { VELMORA_CODIGOS(VELMORA_CASO_CB) }
#undef VELMORA_CASO_CB
  __builtin_unreachable();
}

}  // namespace velmora::z80
