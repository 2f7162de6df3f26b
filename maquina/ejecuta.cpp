// El procesador instanciado sobre la máquina: lee la memoria directamente, escribe por
// EscribeMemoria, usa los puertos de la máquina y cierra el cuadro con FinDeCuadro. Cada cuadro
// corre en la vista del modelo de la máquina: un solo procesador, compilado para cada una.
#include "maquina/ejecuta.h"

#include <algorithm>

#include "maquina/contencion.h"
#include "maquina/puertos.h"
#include "z80/ciclo.h"
#include "z80/registros_cuadro.h"

namespace velmora {

namespace {

// La máquina vista por el procesador durante un cuadro: los registros en una copia local, que
// las escrituras en memoria no pueden pisar (así el compilador los deja en registros y no los
// vuelve a leer tras cada escritura); se devuelven a la máquina donde alguien los mira. La
// memoria se lee de la máquina misma: su dirección sale del registro que ya la señala.
// En el modelo del programa los T-estados de la copia se cuentan desde el final del cuadro (de
// -70000 a 0) y el final es 0: ver si se ha llegado es mirar el signo de la suma, sin comparar
// con nada. En el exacto se cuentan desde el principio, como los mira la contención, y el final
// es la cifra fija del modelo.
template <bool exacto>
struct EnCuadro {
  static constexpr int32_t kFinInterrupcion = TiemposDe(Modelo::Exacto48).tinterrupcion;
  static constexpr int32_t kCuadroExacto = TiemposDe(Modelo::Exacto48).tporcuadro;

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
    if constexpr (exacto) {
      cpu.tciclosporcuadro = kCuadroExacto;
    } else {
      cpu.tciclos -= maquina.cpu.tciclosporcuadro;
      cpu.tciclosprevios -= maquina.cpu.tciclosporcuadro;
      cpu.tciclosporcuadro = 0;
    }
  }
  void Devuelve() {
    const int32_t cuadro = maquina.cpu.tciclosporcuadro;
    cpu.Devuelve(maquina.cpu);
    if constexpr (!exacto) {
      maquina.cpu.tciclos += cuadro;
      maquina.cpu.tciclosprevios += cuadro;
    }
    maquina.cpu.tciclosporcuadro = cuadro;
  }

  RegistrosDeCuadro<exacto> cpu;
  Maquina& maquina;
  std::array<uint8_t, 65536>& memoria;
  int32_t limiterom;
  int32_t sinmas;  // desde aquí, ni ROM ni pantalla: la escritura es sólo guardar el byte
  bool cerrado = false;  // el fin de cuadro ya pasó (lo mira el bucle del chip)
};

using EnCuadroVelmora = EnCuadro<false>;
using EnCuadroExacto = EnCuadro<true>;

// La mayoría de las escrituras (pila, variables) caen por encima de la ROM y de la pantalla:
// se guardan tras una sola comparación. En el modelo exacto, la pantalla ve la escritura en su
// T-estado: lo que el haz ya pintó se queda como estaba.
template <bool exacto>
inline void EscribeMemoria(EnCuadro<exacto>& e, uint16_t direccion, uint8_t valor) {
  if (direccion >= e.sinmas) [[likely]] {
    e.memoria[direccion] = valor;
    return;
  }
  if constexpr (exacto) {
    EscribeMemoria48(e.maquina, direccion, valor, e.cpu.tciclos);
  } else {
    EscribeMemoria(e.memoria.data(), e.limiterom, e.maquina.pantalla, direccion, valor);
  }
}

// La copia de una vez, fuera del bucle caliente como los puertos; con la máquina y no con la
// vista, cuyos registros no deben salir de él.
[[gnu::noinline]] void CopiaEnMaquina(Maquina& m, uint16_t destino, uint16_t origen, int cuantos,
                                      int paso) {
  CopiaEnMemoria(m, destino, origen, cuantos, paso);
}
inline void CopiaEnMemoria(EnCuadroVelmora& e, uint16_t destino, uint16_t origen,
                           int cuantos, int paso) {
  CopiaEnMaquina(e.maquina, destino, origen, cuantos, paso);
}

// Los puertos sólo miran de la máquina el registro que da el byte alto (altopuerto, A y B) y
// los T-estados del cuadro: se le pasan esos, no la copia entera. En el modelo del programa el
// puerto se ve en el T-estado en que empezó la instrucción (o la vuelta de un bloque).
template <bool exacto>
inline void PasaAPuertos(EnCuadro<exacto>& e) {
  Z80& z = e.maquina.cpu;
  z.altopuerto = e.cpu.altopuerto;
  z.A = e.cpu.A;
  z.B = e.cpu.B;
  if constexpr (exacto) {
    z.tciclos = z.tciclosprevios = e.cpu.tciclos;
  } else {
    z.tciclos = e.cpu.tciclosprevios + z.tciclosporcuadro;
    z.tciclosprevios = z.tciclos;
  }
}

uint8_t LeePuerto(EnCuadroVelmora& e, uint8_t puerto) {
  PasaAPuertos(e);
  return LeePuerto(e.maquina, puerto);
}

void EscribePuerto(EnCuadroVelmora& e, uint8_t puerto, uint8_t valor) {
  PasaAPuertos(e);
  EscribePuerto(e.maquina, puerto, valor);
}

// El chip exacto: la contención de cada acceso y el ciclo de E/S entero, con su espera.
inline void Contiende(EnCuadroExacto& e, uint16_t direccion) {
  if ((direccion & 0xC000) == 0x4000) e.cpu.tciclos += RetrasoMemoria48(e.cpu.tciclos);
}
inline bool SinEspera(const EnCuadroExacto&, uint16_t direccion) {
  return (direccion & 0xC000) != 0x4000;
}

uint8_t LeePuerto(EnCuadroExacto& e, uint16_t puerto) {
  PasaAPuertos(e);
  const int32_t t = e.cpu.tciclos;
  const uint8_t v = LeePuertoExacto(e.maquina, puerto, t);
  e.cpu.tciclos += CicloES48(t, puerto);
  return v;
}

void EscribePuerto(EnCuadroExacto& e, uint16_t puerto, uint8_t valor) {
  PasaAPuertos(e);
  const int32_t t = e.cpu.tciclos;
  EscribePuertoExacto(e.maquina, puerto, valor, t);
  e.cpu.tciclos += CicloES48(t, puerto);
}

void FinDeCuadro(EnCuadroVelmora& e) {
  e.Devuelve();
  FinDeCuadro(e.maquina);
  e.TomaDeLaMaquina();
}

void FinDeCuadro(EnCuadroExacto& e) {
  e.Devuelve();
  FinDeCuadroExacto(e.maquina);
  e.TomaDeLaMaquina();
  e.cerrado = true;
}

}  // namespace

void EjecutaInstruccion(Maquina& m) {
  if (m.modelo == Modelo::Exacto48) {
    z80::EjecutaInstruccionEn<EnCuadroExacto>(m);
  } else {
    z80::EjecutaInstruccionEn<EnCuadroVelmora>(m);
  }
}

bool EjecutaCuadro(Maquina& m, bool paraenhalt) {
  if (m.modelo == Modelo::Exacto48) return z80::EjecutaCuadroEn<EnCuadroExacto>(m, paraenhalt);
  return z80::EjecutaCuadroEn<EnCuadroVelmora>(m, paraenhalt);
}

}  // namespace velmora
