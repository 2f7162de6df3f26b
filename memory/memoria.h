// El único camino de escritura en la memoria: guarda de la ROM y repintado de la pantalla.
#pragma once

#include <cstdint>

#include "display/pantalla.h"
#include "z80/maquina.h"

namespace velmora {

inline constexpr uint16_t kInicioPantalla = 0x4000;
inline constexpr uint16_t kInicioAtributos = 0x5800;
inline constexpr uint16_t kFinPantalla = 0x5B00;  // primera dirección tras los atributos

inline void EscribeMemoria(Maquina& m, uint16_t direccion, uint8_t valor) {
  if (direccion < m.limiterom) return;  // ROM: la escritura se pierde sin más
  m.memoria[direccion] = valor;
  if (direccion < kInicioPantalla || direccion >= kFinPantalla) return;
  if (direccion < kInicioAtributos) {
    monitorpintaelbytezx(m.pantalla, m.memoria.data(), direccion, valor);
  } else {
    monitorpintaelatributozx(m.pantalla, m.memoria.data(), direccion);
  }
}

// Vuelve a escribir cada byte de la pantalla con lo que ya tiene, para pintarla desde la
// memoria tras una carga directa: primero el mapa, después los atributos, que dejan cada
// celda con sus colores finales.
inline void RepintaPantallaDesdeMemoria(Maquina& m) {
  for (int direccion = kInicioPantalla; direccion < kFinPantalla; ++direccion) {
    const auto d = static_cast<uint16_t>(direccion);
    EscribeMemoria(m, d, m.memoria[d]);
  }
}

}  // namespace velmora
