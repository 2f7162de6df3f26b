// El único camino de escritura en la memoria: guarda de la ROM y repintado de la pantalla.
#pragma once

#include <array>
#include <cstdint>

#include "display/pantalla.h"

namespace velmora {

inline constexpr uint16_t kInicioPantalla = 0x4000;
inline constexpr uint16_t kInicioAtributos = 0x5800;
inline constexpr uint16_t kFinPantalla = 0x5B00;  // primera dirección tras los atributos

// La escritura sobre las piezas que toca: los 64 KB, el límite de la ROM y la pantalla. La
// máquina la llama con las suyas (EscribeMemoria(Maquina&, ...), en maquina/maquina.h).
inline void EscribeMemoria(uint8_t* memoria, int32_t limiterom, Pantalla& pantalla,
                           uint16_t direccion, uint8_t valor) {
  if (direccion < limiterom) return;  // ROM: la escritura se pierde sin más
  memoria[direccion] = valor;
  if (direccion < kInicioPantalla || direccion >= kFinPantalla) return;
  if (direccion < kInicioAtributos) {
    monitorpintaelbytezx(pantalla, memoria, direccion, valor);
  } else {
    monitorpintaelatributozx(pantalla, memoria, direccion);
  }
}

// Vuelve a escribir cada byte de la pantalla con lo que ya tiene, para pintarla desde la
// memoria tras una carga directa: primero el mapa, después los atributos, que dejan cada
// celda con sus colores finales.
inline void RepintaPantallaDesdeMemoria(std::array<uint8_t, 65536>& memoria, int32_t limiterom,
                                        Pantalla& pantalla) {
  for (int direccion = kInicioPantalla; direccion < kFinPantalla; ++direccion) {
    const auto d = static_cast<uint16_t>(direccion);
    EscribeMemoria(memoria.data(), limiterom, pantalla, d, memoria[d]);
  }
}

}  // namespace velmora
