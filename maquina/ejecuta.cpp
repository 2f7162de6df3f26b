// El procesador instanciado sobre la máquina: lee la memoria directamente, escribe por
// EscribeMemoria, usa los puertos de la máquina y cierra el cuadro con FinDeCuadro.
#include "maquina/ejecuta.h"

#include "maquina/puertos.h"
#include "z80/ciclo.h"

namespace velmora {

void EjecutaInstruccion(Maquina& m) { z80::EjecutaInstruccion(m); }

// flatten mete en este bucle el ciclo, el ejecutor de códigos y los de los prefijos: un cuarto
// más rápido.
[[gnu::flatten]] void EjecutaCuadro(Maquina& m) { z80::EjecutaCuadro(m); }

}  // namespace velmora
