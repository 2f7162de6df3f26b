// El procesador instanciado sobre la máquina: lee la memoria directamente, escribe por
// EscribeMemoria, usa los puertos de la máquina y cierra el cuadro con FinDeCuadro.
#include "maquina/ejecuta.h"

#include "maquina/puertos.h"
#include "z80/ciclo.h"

namespace velmora {

namespace {

// La máquina vista por el procesador durante un cuadro: los registros en una copia local, que
// las escrituras en memoria no pueden pisar (así el compilador los deja en registros y no los
// vuelve a leer tras cada escritura); se devuelven a la máquina donde alguien los mira: los
// puertos y el fin de cuadro.
struct EnCuadro {
  Z80 cpu;
  uint8_t* memoria;
  int32_t limiterom;
  Maquina& maquina;
};

inline void EscribeMemoria(EnCuadro& e, uint16_t direccion, uint8_t valor) {
  EscribeMemoria(e.memoria, e.limiterom, e.maquina.pantalla, direccion, valor);
}

uint8_t LeePuerto(EnCuadro& e, uint8_t puerto) {
  e.maquina.cpu = e.cpu;
  return LeePuerto(e.maquina, puerto);
}

void EscribePuerto(EnCuadro& e, uint8_t puerto, uint8_t valor) {
  e.maquina.cpu = e.cpu;
  EscribePuerto(e.maquina, puerto, valor);
}

void FinDeCuadro(EnCuadro& e) {
  e.maquina.cpu = e.cpu;
  FinDeCuadro(e.maquina);
  e.cpu = e.maquina.cpu;
}

}  // namespace

void EjecutaInstruccion(Maquina& m) { z80::EjecutaInstruccion(m); }

// flatten mete en este bucle el ciclo, el ejecutor de códigos y los de los prefijos.
[[gnu::flatten]] bool EjecutaCuadro(Maquina& m, bool paraenhalt) {
  EnCuadro e{m.cpu, m.memoria.data(), m.limiterom, m};
  const bool enhalt = z80::EjecutaCuadro(e, paraenhalt);
  m.cpu = e.cpu;
  return enhalt;
}

}  // namespace velmora
