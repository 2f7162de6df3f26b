// El ciclo de instrucción: una instrucción y la contabilidad que la sigue (R, fin de cuadro y
// paso del PC a la instrucción siguiente), y el bucle de un cuadro entero. La máquina M da el
// fin de cuadro: FinDeCuadro(m).
#pragma once

#include "z80/sin_prefijo.h"

namespace velmora::z80 {

// Una instrucción en el bucle: F queda sin componer (véase PonFAlDia).
template <class M>
inline void Paso(M& m) {
  Z80& z = m.cpu;
  if (z.enhalt) {
    // Parado: el código no se ejecuta y PC sigue señalando el byte de después del HALT.
    z.PC = static_cast<uint16_t>(z.PC - 1);
    z.tciclos += 4;
  } else {
    ++z.instrucciones;
    EjecutaSinPrefijo(m, m.memoria[z.PC]);
  }

  const int gastados = z.tciclos - z.tciclosprevios;
  // R avanza floor((gastados - 3) / 4) + 1, que para gastados >= 0 es (gastados + 1) / 4.
  z.R = static_cast<uint8_t>(z.R + ((gastados + 1) >> 2));
  z.tciclosprevios = z.tciclos;
  // Con PC aún en el último byte: la interrupción empuja la dirección de la siguiente.
  if (z.tciclos >= z.tciclosporcuadro) FinDeCuadro(m);
  z.PC = static_cast<uint16_t>(z.PC + 1);
}

// Una instrucción suelta, con F al día para quien mire.
template <class M>
void EjecutaInstruccion(M& m) {
  Paso(m);
  PonFAlDia(m.cpu);
}

// Instrucciones hasta la que cierra el cuadro (tciclos vuelve a 0). Con paraenhalt acaba
// antes, justo tras la instrucción que deja el procesador en HALT con las interrupciones
// inhibidas, y devuelve true.
template <class M>
bool EjecutaCuadro(M& m, bool paraenhalt = false) {
  Z80& z = m.cpu;
  do {
    Paso(m);
    if (z.enhalt) {
      if (paraenhalt && z.IFF == 0) {
        PonFAlDia(z);
        return true;
      }
      if (z.tciclos + 4 < z.tciclosporcuadro) {
        // Parado, cada paso sólo cuenta 4 T-estados y sube R en 1: se adelantan de una vez
        // todos menos el último, que cierra el cuadro por el camino de siempre.
        const int esperas = (z.tciclosporcuadro - z.tciclos - 1) / 4;
        z.tciclos += 4 * esperas;
        z.tciclosprevios = z.tciclos;
        z.R = static_cast<uint8_t>(z.R + esperas);
      }
    }
  } while (z.tciclos != 0);
  PonFAlDia(z);
  return false;
}

}  // namespace velmora::z80
