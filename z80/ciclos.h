// Los ciclos de máquina de una instrucción: cada acceso a memoria o a puerto, y cada T-estado
// interno con una dirección en el bus, suma su tiempo al hacerse. En el modelo del programa
// son sólo esas sumas (el compilador las junta en una por instrucción); con la vista exacta
// (z80/politica.h), antes de cada uno la máquina pone la espera de su dirección en ese
// T-estado: Contiende(m, direccion). La vista exacta da también los puertos de 16 bits con su
// ciclo de E/S entero, espera incluida.
#pragma once

#include <cstdint>

#include "z80/estado.h"
#include "z80/politica.h"

namespace velmora::z80 {

template <class M>
[[gnu::always_inline]] inline void EsperaDe(M& m, uint16_t direccion) {
  if constexpr (VistaExacta<M>) Contiende(m, direccion);
}

// Lectura de memoria: 3 T-estados.
template <class M>
[[gnu::always_inline]] inline uint8_t LeeCiclo(M& m, uint16_t direccion) {
  EsperaDe(m, direccion);
  const uint8_t v = m.memoria[direccion];
  m.cpu.tciclos += 3;
  return v;
}

// Escritura en memoria: 3 T-estados; la máquina la ve en el T-estado en que empieza.
template <class M>
[[gnu::always_inline]] inline void EscribeCiclo(M& m, uint16_t direccion, uint8_t valor) {
  EsperaDe(m, direccion);
  EscribeMemoria(m, direccion, valor);
  m.cpu.tciclos += 3;
}

// n T-estados internos con direccion en el bus: en el chip exacto cada uno espera aparte.
template <class M>
[[gnu::always_inline]] inline void Internos(M& m, uint16_t direccion, int n) {
  if constexpr (VistaExacta<M>) {
    for (int i = 0; i < n; ++i) {
      Contiende(m, direccion);
      ++m.cpu.tciclos;
    }
  } else {
    m.cpu.tciclos += n;
  }
}

// Los internos con I y R en el bus (los de tras una búsqueda de código).
template <class M>
[[gnu::always_inline]] inline void InternosIR(M& m, int n) {
  if constexpr (VistaExacta<M>) {
    Internos(m, Par(m.cpu.I, m.cpu.R), n);
  } else {
    m.cpu.tciclos += n;
  }
}

// La búsqueda de un código (M1) en direccion: 4 T-estados. El chip cuenta aquí R (sus 7 bits
// bajos; se cuentan los 8 y el 7 de verdad va en R7); el modelo del programa lo saca de los
// T-estados al cerrar la instrucción.
template <class M>
[[gnu::always_inline]] inline void BuscaCodigoEn(M& m, uint16_t direccion) {
  EsperaDe(m, direccion);
  m.cpu.tciclos += 4;
  if constexpr (VistaExacta<M>) ++m.cpu.R;
}
template <class M>
[[gnu::always_inline]] inline void BuscaCodigo(M& m) {
  BuscaCodigoEn(m, m.cpu.PC);
}

// El segundo código de un prefijo (CB, ED, DD, FD): otra búsqueda, en PC + 1.
template <class M>
[[gnu::always_inline]] inline uint8_t BuscaSegundoCodigo(M& m) {
  ++m.cpu.PC;
  BuscaCodigo(m);
  return m.memoria[m.cpu.PC];
}

// Los ciclos de E/S: 4 T-estados. El modelo del programa pasa a la máquina el byte bajo del
// puerto (el alto lo dice altopuerto); la vista exacta, el puerto entero, y cuenta ella su
// ciclo con la espera.
template <class M>
[[gnu::always_inline]] inline uint8_t EntradaCiclo(M& m, uint16_t puerto) {
  if constexpr (VistaExacta<M>) {
    return LeePuerto(m, puerto);
  } else {
    const uint8_t v = LeePuerto(m, static_cast<uint8_t>(puerto));
    m.cpu.tciclos += 4;
    return v;
  }
}

template <class M>
[[gnu::always_inline]] inline void SalidaCiclo(M& m, uint16_t puerto, uint8_t valor) {
  if constexpr (VistaExacta<M>) {
    EscribePuerto(m, puerto, valor);
  } else {
    EscribePuerto(m, static_cast<uint8_t>(puerto), valor);
    m.cpu.tciclos += 4;
  }
}

}  // namespace velmora::z80
