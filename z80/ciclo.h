// El ciclo de instrucción: una instrucción y la contabilidad que la sigue (R, fin de cuadro y
// paso del PC a la instrucción siguiente), y el bucle de un cuadro entero. La máquina M da el
// fin de cuadro: FinDeCuadro(m).
#pragma once

#include "z80/sin_prefijo.h"

namespace velmora::z80 {

// Lo que sigue a cada instrucción: R avanza floor((gastados - 3) / 4) + 1, que para
// gastados >= 0 es (gastados + 1) / 4; la siguiente empieza donde ésta acabó; al pasar de
// tciclosporcuadro se cierra el cuadro, con PC aún en el último byte (la interrupción empuja
// la dirección de la siguiente). Devuelve si el bucle rápido tiene que parar: el cuadro se
// cerró o el procesador quedó en HALT.
template <class M>
[[gnu::always_inline]] inline bool CierraInstruccion(M& m) {
  auto& z = m.cpu;
  const int gastados = z.tciclos - z.tciclosprevios;
  z.R = static_cast<uint8_t>(z.R + ((gastados + 1) >> 2));
  z.tciclosprevios = z.tciclos;
  const bool cierra = z.tciclos >= z.tciclosporcuadro;
  if (cierra) [[unlikely]] FinDeCuadro(m);
  z.PC = static_cast<uint16_t>(z.PC + 1);
  return cierra || z.enhalt;
}

// Un paso parado en HALT: el código no se ejecuta y PC sigue señalando el byte de después.
template <class M>
[[gnu::always_inline]] inline bool PasoParado(M& m) {
  auto& z = m.cpu;
  z.PC = static_cast<uint16_t>(z.PC - 1);
  z.tciclos += 4;
  return CierraInstruccion(m);
}

// Antes de ejecutar una instrucción: se cuenta, y tciclosprevios, que ya es tciclos entre
// instrucciones, se dice aquí para que el compilador reste en cada caso los T-estados fijos de
// su código.
template <class Z>
[[gnu::always_inline]] inline void EmpiezaInstruccion(Z& z) {
  z.tciclosprevios = z.tciclos;
  ++z.instrucciones;
}

// Una instrucción ejecutada; devuelve si cerró el cuadro o paró.
template <class M>
[[gnu::always_inline]] inline bool PasoEjecutado(M& m) {
  EmpiezaInstruccion(m.cpu);
  return EjecutaSinPrefijo(m, m.memoria[m.cpu.PC], [&m] { return CierraInstruccion(m); });
}

// Una instrucción suelta, con F al día para quien mire.
template <class M>
void EjecutaInstruccion(M& m) {
  if (m.cpu.enhalt) {
    PasoParado(m);
  } else {
    PasoEjecutado(m);
  }
  PonFAlDia(m.cpu);
}

// Instrucciones hasta la que cierra el cuadro (tciclos vuelve a 0). Con paraenhalt acaba
// antes, justo tras la instrucción que deja el procesador en HALT con las interrupciones
// inhibidas, y devuelve true.
// El procesador corre sobre V(maquina), una vista local de la máquina que da cpu, memoria y lo
// demás (EscribeMemoria, los puertos, FinDeCuadro) y que al acabar devuelve su estado con
// Devuelve(): si la vista lleva los registros en una copia propia, aquí viven en registros del
// anfitrión. Sin HALT, las instrucciones van enhebradas: cada código acaba saltando él mismo al
// siguiente por la tabla de saltos (una extensión de GCC y clang), así que cada salto se
// predice con lo que suele seguir a su código.
template <class V, class M>
[[gnu::flatten]] bool EjecutaCuadroEn(M& maquina, bool paraenhalt) {
  V m(maquina);
  auto& z = m.cpu;
  bool paradoenhalt = false;
  auto cierra = [&m] { return CierraInstruccion(m); };
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wpedantic"
#define VELMORA_ETIQUETA(n) &&codigo_##n,
#define VELMORA_ETIQUETA_IX(n) &&IX_##n,
#define VELMORA_ETIQUETA_IY(n) &&IY_##n,
  // En la pila y no estáticas: cada salto las lee con una sola instrucción. Tras los prefijos
  // DD y FD se salta igual, por la tabla de su índice, al código que sigue.
  void* saltos[256] = {VELMORA_CODIGOS(VELMORA_ETIQUETA)};
  void* saltosix[256] = {VELMORA_CODIGOS(VELMORA_ETIQUETA_IX)};
  void* saltosiy[256] = {VELMORA_CODIGOS(VELMORA_ETIQUETA_IY)};
#undef VELMORA_ETIQUETA_IY
#undef VELMORA_ETIQUETA_IX
#undef VELMORA_ETIQUETA
  // Tras un paso parado o una instrucción que deja el HALT se mira si hay que acabar; el
  // primer paso, si ya estaba parado, se da antes de mirarlo. El fin de cuadro suelta el HALT:
  // tras un paso, enhalt es 0 sólo si el paso cerró el cuadro o no había HALT.
  if (z.enhalt) {
    PasoParado(m);
    if (!z.enhalt) goto fin;
  }
  for (;;) {
    if (z.enhalt) [[unlikely]] {
      if (paraenhalt && z.IFF == 0) {
        paradoenhalt = true;
        goto fin;
      }
      if (z.tciclos + 4 < z.tciclosporcuadro) {
        // Parado, cada paso sólo cuenta 4 T-estados y sube R en 1: se adelantan de una vez
        // todos menos el último, que cierra el cuadro por el camino de siempre.
        const int esperas = (z.tciclosporcuadro - z.tciclos - 1) / 4;
        z.tciclos += 4 * esperas;
        z.tciclosprevios = z.tciclos;
        z.R = static_cast<uint8_t>(z.R + esperas);
      }
      PasoParado(m);
      if (!z.enhalt) goto fin;
      continue;
    }
    // Sin HALT, hasta que una instrucción cierra el cuadro o para el procesador. HALT es el
    // único código que pone enhalt, y sólo en su caso se mira de verdad.
#define VELMORA_SIGUIENTE \
  EmpiezaInstruccion(z);  \
  goto* saltos[m.memoria[z.PC]]
    VELMORA_SIGUIENTE;
#define VELMORA_CODIGO(n)                                           \
  codigo_##n : if constexpr ((n) == 0xDD) goto* saltosix[LeeOperando8(m)]; \
  else if constexpr ((n) == 0xFD) goto* saltosiy[LeeOperando8(m)];         \
  else if (EjecutaYCierra<(n)>(m, cierra)) goto parada;                    \
  VELMORA_SIGUIENTE;
#define VELMORA_CODIGO_CON(indice, n)                                                    \
  indice##_##n : if (EjecutaIndiceYCierra<(n)>(m, z.indice, static_cast<uint16_t>(z.PC - 1), \
                                               cierra)) goto parada;                       \
  VELMORA_SIGUIENTE;
#define VELMORA_CODIGO_IX(n) VELMORA_CODIGO_CON(IX, n)
#define VELMORA_CODIGO_IY(n) VELMORA_CODIGO_CON(IY, n)
    VELMORA_CODIGOS(VELMORA_CODIGO)
    VELMORA_CODIGOS(VELMORA_CODIGO_IX)
    VELMORA_CODIGOS(VELMORA_CODIGO_IY)
#undef VELMORA_CODIGO_IY
#undef VELMORA_CODIGO_IX
#undef VELMORA_CODIGO_CON
#undef VELMORA_CODIGO
#undef VELMORA_SIGUIENTE
  parada:
    if (!z.enhalt) goto fin;
  }
#pragma GCC diagnostic pop
fin:
  PonFAlDia(z);
  m.Devuelve();
  return paradoenhalt;
}

}  // namespace velmora::z80
