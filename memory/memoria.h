// El único camino de escritura en la memoria: guarda de la ROM y apunte de lo que cambia en la
// pantalla, que se pinta después.
#pragma once

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstring>

#include "display/pantalla.h"

namespace velmora {

inline constexpr uint16_t kInicioPantalla = 0x4000;
inline constexpr uint16_t kInicioAtributos = 0x5800;
inline constexpr uint16_t kFinPantalla = 0x5B00;  // primera dirección tras los atributos

// La escritura sobre las piezas que toca: los 64 KB, el límite de la ROM y la pantalla. La
// máquina la llama con las suyas (EscribeMemoria(Maquina&, ...), en maquina/maquina.h).
// La pantalla se pinta después (PintaPendiente): escribir en ella sólo apunta el byte.
inline void ApuntaEnPantalla(Pantalla& pantalla, uint16_t direccion) {
  const unsigned enpantalla = direccion - unsigned{kInicioPantalla};
  // Todos los bits: en un atributo, las ocho líneas de su celda (véase display/haz.h).
  if (enpantalla < kFinPantalla - kInicioPantalla) pantalla.pendiente[enpantalla] = 0xFF;
}

inline void EscribeMemoria(uint8_t* memoria, int32_t limiterom, Pantalla& pantalla,
                           uint16_t direccion, uint8_t valor) {
  if (direccion < limiterom) return;  // ROM: la escritura se pierde sin más
  memoria[direccion] = valor;
  ApuntaEnPantalla(pantalla, direccion);
}

// cuantos bytes de origen a destino, uno tras otro subiendo (paso 1) o bajando (paso -1), cada
// uno leído después de escribir el anterior y dando la vuelta en 0xFFFF: lo mismo que otras
// tantas EscribeMemoria, como hacen LDIR y LDDR. Cuando nada da la vuelta, todo el destino es
// RAM y ningún byte se lee después de escrito, es una copia de una vez.
inline void CopiaEnMemoria(uint8_t* memoria, int32_t limiterom, Pantalla& pantalla,
                           uint16_t destino, uint16_t origen, int cuantos, int paso) {
  // Los dos tramos por su dirección más baja.
  const int bajodestino = paso > 0 ? destino : destino - cuantos + 1;
  const int bajoorigen = paso > 0 ? origen : origen - cuantos + 1;
  const bool sinvuelta = bajodestino >= 0 && bajoorigen >= 0 && bajodestino + cuantos <= 65536 &&
                         bajoorigen + cuantos <= 65536;
  // Subiendo, un byte escrito se vuelve a leer si el destino empieza dentro del origen;
  // bajando, si acaba dentro de él.
  const bool sinrelectura = paso > 0 ? (destino <= origen || destino >= origen + cuantos)
                                     : (destino >= origen || destino <= origen - cuantos);
  if (!sinvuelta || !sinrelectura || bajodestino < limiterom) {
    for (int i = 0; i < cuantos; ++i) {
      EscribeMemoria(memoria, limiterom, pantalla, static_cast<uint16_t>(destino + i * paso),
                     memoria[static_cast<uint16_t>(origen + i * paso)]);
    }
    return;
  }
  std::memmove(memoria + bajodestino, memoria + bajoorigen, static_cast<size_t>(cuantos));
  const int desde = std::max(bajodestino, int{kInicioPantalla});
  const int hasta = std::min(bajodestino + cuantos, int{kFinPantalla});
  for (int d = desde; d < hasta; ++d) ApuntaEnPantalla(pantalla, static_cast<uint16_t>(d));
}

// Pinta la pantalla entera desde la memoria tras una carga directa, como si cada byte se
// hubiera vuelto a escribir con lo que ya tiene; con limiterom por encima de la pantalla, la
// guarda de la ROM no deja repintar nada, como a esas escrituras.
inline void RepintaPantallaDesdeMemoria(std::array<uint8_t, 65536>& memoria, int32_t limiterom,
                                        Pantalla& pantalla) {
  OlvidaLoPintado(pantalla);  // los mapas pueden traer cualquier cosa
  for (int direccion = kInicioPantalla; direccion < kFinPantalla; ++direccion) {
    if (direccion >= limiterom) ApuntaEnPantalla(pantalla, static_cast<uint16_t>(direccion));
  }
  PintaPendiente(pantalla, memoria.data());
}

}  // namespace velmora
