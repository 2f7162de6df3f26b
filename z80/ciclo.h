// El ciclo de instrucción: la búsqueda del código, una instrucción y la contabilidad que la
// sigue (R, fin de cuadro y paso del PC a la instrucción siguiente), y el bucle de un cuadro
// entero. La máquina M da el fin de cuadro: FinDeCuadro(m).
//
// En el chip exacto (z80/politica.h) además: R cuenta en cada búsqueda de código; la
// interrupción se admite al acabar una instrucción mientras dura su señal, al principio del
// cuadro (hasta M::kFinInterrupcion), con IFF1 y si la anterior no fue EI; HALT repite
// búsquedas de 4 T-estados hasta que entra una, y con DI no sale nunca. La vista exacta da
// además SinEspera(m, direccion), si esa dirección no espera nunca, y cerrado, que su fin de
// cuadro pone.
#pragma once

#include "z80/sin_prefijo.h"

namespace velmora::z80 {

// Lo que sigue a cada instrucción. En el modelo del programa R avanza
// floor((gastados - 3) / 4) + 1, que para gastados >= 0 es (gastados + 1) / 4 (en el chip ya
// lo contaron las búsquedas). La siguiente empieza donde ésta acabó; al pasar de
// tciclosporcuadro se cierra el cuadro, con PC aún en el último byte (la interrupción del
// modelo del programa empuja la dirección de la siguiente). Devuelve si el bucle rápido tiene
// que parar: el cuadro se cerró o el procesador quedó en HALT.
template <class M>
[[gnu::always_inline]] inline bool CierraInstruccion(M& m) {
  auto& z = m.cpu;
  if constexpr (!VistaExacta<M>) {
    const int gastados = z.tciclos - z.tciclosprevios;
    z.R = static_cast<uint8_t>(z.R + ((gastados + 1) >> 2));
  }
  z.tciclosprevios = z.tciclos;
  const bool cierra = z.tciclos >= z.tciclosporcuadro;
  if (cierra) [[unlikely]] FinDeCuadro(m);
  z.PC = static_cast<uint16_t>(z.PC + 1);
  return cierra || z.enhalt;
}

// Modelo del programa: un paso parado en HALT; el código no se ejecuta y PC sigue señalando el
// byte de después.
template <class M>
[[gnu::always_inline]] inline bool PasoParado(M& m) {
  auto& z = m.cpu;
  z.PC = static_cast<uint16_t>(z.PC - 1);
  z.tciclos += 4;
  return CierraInstruccion(m);
}

// Chip exacto: una búsqueda en HALT, en la dirección de después (PC), que no se ejecuta.
template <class M>
[[gnu::always_inline]] inline void PasoEnHalt(M& m) {
  auto& z = m.cpu;
  z.q = 0;
  BuscaCodigo(m);
  z.tciclosprevios = z.tciclos;
  if (z.tciclos >= z.tciclosporcuadro) [[unlikely]] FinDeCuadro(m);
}

// Chip exacto: en HALT hasta el fin del cuadro. Donde la dirección no espera, todas las
// búsquedas menos la última van de una vez.
template <class M>
void EsperaEnHalt(M& m) {
  auto& z = m.cpu;
  if (SinEspera(m, z.PC) && z.tciclos + 4 < z.tciclosporcuadro) {
    const int esperas = (z.tciclosporcuadro - z.tciclos - 1) / 4;
    z.tciclos += 4 * esperas;
    z.R = static_cast<uint8_t>(z.R + esperas);
  }
  while (!m.cerrado) PasoEnHalt(m);
}

// Chip exacto: la interrupción enmascarable admitida entre dos instrucciones (PC señala la
// siguiente). El reconocimiento es una búsqueda de 7 T-estados (R cuenta); el bus da 0xFF, así
// que el modo 0 hace RST 38 como el modo 1 (13 T-estados); el modo 2 salta por el vector de
// I * 256 + 0xFF (19).
template <class M>
void AceptaInterrupcion(M& m) {
  auto& z = m.cpu;
  z.IFF = z.IFF2 = 0;
  z.enhalt = 0;
  z.q = 0;
  z.tciclos += 7;
  ++z.R;
  Empuja(m, z.PC);
  uint16_t destino = 0x0038;
  if (z.IM == 2) destino = LeePalabraCiclos(m, Par(z.I, 0xFF));
  z.PC = destino;
  z.WZ = destino;
  z.tciclosprevios = z.tciclos;
}

// ¿Se admite aquí la interrupción? Sólo en el chip: la señal sigue, IFF1 y la instrucción
// anterior no fue EI (ni un prefijo suelto).
template <class M>
[[gnu::always_inline]] inline bool AdmiteInterrupcion(const M& m) {
  const auto& z = m.cpu;
  return z.tciclos < M::kFinInterrupcion && z.IFF == 1 && z.tsininterrupcion != z.tciclos;
}

// Antes de ejecutar una instrucción: se cuenta; tciclosprevios, que ya es tciclos entre
// instrucciones, se dice aquí para que el compilador reste en cada caso los T-estados fijos de
// su código (por eso la búsqueda del código la hace cada caso, tras el salto).
template <class M>
[[gnu::always_inline]] inline void EmpiezaInstruccion(M& m) {
  auto& z = m.cpu;
  z.tciclosprevios = z.tciclos;
  ++z.instrucciones;
  if constexpr (VistaExacta<M>) z.q >>= 1;  // Q: bit 0, la anterior cambió F
}

// Una instrucción ejecutada; devuelve si cerró el cuadro o paró.
template <class M>
[[gnu::always_inline]] inline bool PasoEjecutado(M& m) {
  EmpiezaInstruccion(m);
  return EjecutaSinPrefijo(m, m.memoria[m.cpu.PC], [&m] { return CierraInstruccion(m); });
}

// Una instrucción suelta (o, en el chip, la interrupción que entra antes, o un paso en HALT),
// con F al día para quien mire.
template <class M>
void EjecutaInstruccion(M& m) {
  if constexpr (VistaExacta<M>) {
    if (AdmiteInterrupcion(m)) {
      AceptaInterrupcion(m);
    } else if (m.cpu.enhalt) {
      PasoEnHalt(m);
    } else {
      PasoEjecutado(m);
    }
  } else if (m.cpu.enhalt) {
    PasoParado(m);
  } else {
    PasoEjecutado(m);
  }
  PonFAlDia(m.cpu);
}

// Sobre una vista V de la máquina, una instrucción suelta.
template <class V, class M>
void EjecutaInstruccionEn(M& maquina) {
  V m(maquina);
  EjecutaInstruccion(m);
  m.Devuelve();
}

// Chip exacto: el principio del cuadro, mientras dura la señal de la interrupción, una
// instrucción cada vez, mirando tras cada una si entra. Devuelve si hay que acabar ya: parado en
// HALT con las interrupciones inhibidas (con paraenhalt; lo deja en parado).
template <class M>
bool MientrasLaSenal(M& m, bool paraenhalt, bool& parado) {
  auto& z = m.cpu;
  while (z.tciclos < M::kFinInterrupcion) {
    if (AdmiteInterrupcion(m)) {
      AceptaInterrupcion(m);
      return false;
    }
    if (z.enhalt) {
      if (paraenhalt && z.IFF == 0) {
        parado = true;
        return true;
      }
      PasoEnHalt(m);
    } else {
      PasoEjecutado(m);
    }
  }
  return false;
}

// Instrucciones hasta la que cierra el cuadro (en el modelo del programa tciclos vuelve a 0; en
// el chip lo que pasa del cuadro queda para el siguiente). Con paraenhalt acaba antes, justo
// tras la instrucción que deja el procesador en HALT con las interrupciones inhibidas, y
// devuelve true.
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
  if constexpr (VistaExacta<V>) {
    if (MientrasLaSenal(m, paraenhalt, paradoenhalt)) goto fin;
  } else if (z.enhalt) {
    // Tras un paso parado o una instrucción que deja el HALT se mira si hay que acabar; el
    // primer paso, si ya estaba parado, se da antes de mirarlo. El fin de cuadro suelta el
    // HALT: tras un paso, enhalt es 0 sólo si el paso cerró el cuadro o no había HALT.
    PasoParado(m);
    if (!z.enhalt) goto fin;
  }
  for (;;) {
    if (z.enhalt) [[unlikely]] {
      if (paraenhalt && z.IFF == 0) {
        paradoenhalt = true;
        goto fin;
      }
      if constexpr (VistaExacta<V>) {
        EsperaEnHalt(m);
        goto fin;
      } else {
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
    }
    // Sin HALT, hasta que una instrucción cierra el cuadro o para el procesador. HALT es el
    // único código que pone enhalt, y sólo en su caso se mira de verdad.
#define VELMORA_SIGUIENTE \
  EmpiezaInstruccion(m);  \
  goto* saltos[m.memoria[z.PC]]
    VELMORA_SIGUIENTE;
#define VELMORA_CODIGO(n)                                                         \
  codigo_##n : if constexpr ((n) == 0xDD) goto* saltosix[m.memoria[++z.PC]];       \
  else if constexpr ((n) == 0xFD) goto* saltosiy[m.memoria[++z.PC]];               \
  else if (EjecutaYCierra<(n)>(m, cierra)) goto parada;                            \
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
    if constexpr (VistaExacta<V>) {
      if (m.cerrado) goto fin;
    } else if (!z.enhalt) {
      goto fin;
    }
  }
#pragma GCC diagnostic pop
fin:
  PonFAlDia(z);
  m.Devuelve();
  return paradoenhalt;
}

}  // namespace velmora::z80
