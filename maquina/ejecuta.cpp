// El procesador instanciado sobre la máquina: lee la memoria directamente, escribe por
// EscribeMemoria, usa los puertos de la máquina y cierra el cuadro con FinDeCuadro.
#include "maquina/ejecuta.h"

#include <algorithm>

#include "maquina/puertos.h"
#include "z80/ciclo.h"
#include "z80/registros_cuadro.h"

namespace velmora {

namespace {

// La máquina vista por el procesador durante un cuadro: los registros en una copia local, que
// las escrituras en memoria no pueden pisar (así el compilador los deja en registros y no los
// vuelve a leer tras cada escritura); se devuelven a la máquina donde alguien los mira. La
// memoria se lee de la máquina misma: su dirección sale del registro que ya la señala.
// En la copia, los T-estados se cuentan desde el final del cuadro (de -70000 a 0) y el final
// es 0: ver si se ha llegado es mirar el signo de la suma, sin comparar con nada.
struct EnCuadro {
  explicit EnCuadro(Maquina& m)
      : maquina(m),
        memoria(m.memoria),
        limiterom(m.limiterom),
        sinmas(std::max(m.limiterom, int32_t{kFinPantalla})) {
    TomaDeLaMaquina();
  }

  // Los registros de la máquina pasados a la copia y vuelta.
  void TomaDeLaMaquina() {
    cpu.Toma(maquina.cpu);
    cpu.tciclos -= maquina.cpu.tciclosporcuadro;
    cpu.tciclosprevios -= maquina.cpu.tciclosporcuadro;
    cpu.tciclosporcuadro = 0;
  }
  void Devuelve() {
    const int32_t cuadro = maquina.cpu.tciclosporcuadro;
    cpu.Devuelve(maquina.cpu);
    maquina.cpu.tciclos += cuadro;
    maquina.cpu.tciclosprevios += cuadro;
    maquina.cpu.tciclosporcuadro = cuadro;
  }

  Z80EnCuadro cpu;
  Maquina& maquina;
  std::array<uint8_t, 65536>& memoria;
  int32_t limiterom;
  int32_t sinmas;  // desde aquí, ni ROM ni pantalla: la escritura es sólo guardar el byte
};

// La mayoría de las escrituras (pila, variables) caen por encima de la ROM y de la pantalla:
// se guardan tras una sola comparación.
inline void EscribeMemoria(EnCuadro& e, uint16_t direccion, uint8_t valor) {
  if (direccion >= e.sinmas) [[likely]] {
    e.memoria[direccion] = valor;
    return;
  }
  EscribeMemoria(e.memoria.data(), e.limiterom, e.maquina.pantalla, direccion, valor);
}

// La copia de una vez, fuera del bucle caliente como los puertos; con la máquina y no con la
// vista, cuyos registros no deben salir de él.
[[gnu::noinline]] void CopiaEnMaquina(Maquina& m, uint16_t destino, uint16_t origen, int cuantos,
                                      int paso) {
  CopiaEnMemoria(m, destino, origen, cuantos, paso);
}
inline void CopiaEnMemoria(EnCuadro& e, uint16_t destino, uint16_t origen, int cuantos, int paso) {
  CopiaEnMaquina(e.maquina, destino, origen, cuantos, paso);
}

// Los puertos sólo miran de la máquina el registro que da el byte alto (altopuerto, A y B) y
// los T-estados del cuadro: se le pasan esos, no la copia entera.
inline void PasaAPuertos(EnCuadro& e) {
  Z80& z = e.maquina.cpu;
  z.altopuerto = e.cpu.altopuerto;
  z.A = e.cpu.A;
  z.B = e.cpu.B;
  z.tciclos = e.cpu.tciclos + z.tciclosporcuadro;
  z.tciclosprevios = e.cpu.tciclosprevios + z.tciclosporcuadro;
}

uint8_t LeePuerto(EnCuadro& e, uint8_t puerto) {
  PasaAPuertos(e);
  return LeePuerto(e.maquina, puerto);
}

void EscribePuerto(EnCuadro& e, uint8_t puerto, uint8_t valor) {
  PasaAPuertos(e);
  EscribePuerto(e.maquina, puerto, valor);
}

void FinDeCuadro(EnCuadro& e) {
  e.Devuelve();
  FinDeCuadro(e.maquina);
  e.TomaDeLaMaquina();
}

}  // namespace

void EjecutaInstruccion(Maquina& m) { z80::EjecutaInstruccion(m); }

bool EjecutaCuadro(Maquina& m, bool paraenhalt) {
  return z80::EjecutaCuadroEn<EnCuadro>(m, paraenhalt);
}

}  // namespace velmora
