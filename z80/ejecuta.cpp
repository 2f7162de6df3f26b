// El ciclo de instrucción: una instrucción por llamada y la contabilidad que la sigue.
#include "z80/ejecuta.h"

#include "z80/sin_prefijo.h"

namespace velmora {

void EjecutaInstruccion(Maquina& m) {
  Z80& z = m.cpu;
  if (z.enhalt) {
    // Parado: el código no se ejecuta y PC sigue señalando el byte de después del HALT.
    z.PC = static_cast<uint16_t>(z.PC - 1);
    z.tciclos += 4;
  } else {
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

// flatten mete en este bucle el ciclo, el ejecutor de códigos y los de los prefijos (con el
// enlace optimizado de Release, aunque estén en otros ficheros): un cuarto más rápido.
[[gnu::flatten]] void EjecutaCuadro(Maquina& m) {
  Z80& z = m.cpu;
  do {
    if (z.enhalt && z.tciclos + 4 < z.tciclosporcuadro) {
      // Parado, cada llamada sólo cuenta 4 T-estados y sube R en 1: se adelantan de una vez
      // todas menos la última, que cierra el cuadro por el camino de siempre.
      const int esperas = (z.tciclosporcuadro - z.tciclos - 1) / 4;
      z.tciclos += 4 * esperas;
      z.tciclosprevios = z.tciclos;
      z.R = static_cast<uint8_t>(z.R + esperas);
    }
    EjecutaInstruccion(m);
  } while (z.tciclos != 0);
}

}  // namespace velmora
