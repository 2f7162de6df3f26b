// El único camino de escritura en la memoria: guarda de la ROM y apunte de lo que cambia en la
// pantalla, que se pinta después.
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
  // La pantalla se pinta después (PintaPendiente): aquí sólo se apunta el byte.
  const unsigned enpantalla = direccion - unsigned{kInicioPantalla};
  if (enpantalla < kFinPantalla - kInicioPantalla) pantalla.pendiente[enpantalla] = 1;
}

// Pinta la pantalla entera desde la memoria tras una carga directa, como si cada byte se
// hubiera vuelto a escribir con lo que ya tiene; con limiterom por encima de la pantalla, la
// guarda de la ROM no deja repintar nada, como a esas escrituras.
inline void RepintaPantallaDesdeMemoria(std::array<uint8_t, 65536>& memoria, int32_t limiterom,
                                        Pantalla& pantalla) {
  OlvidaLoPintado(pantalla);  // los mapas pueden traer cualquier cosa
  for (int direccion = kInicioPantalla; direccion < kFinPantalla; ++direccion) {
    if (direccion >= limiterom) pantalla.pendiente[direccion - kInicioPantalla] = 1;
  }
  PintaPendiente(pantalla, memoria.data());
}

}  // namespace velmora
