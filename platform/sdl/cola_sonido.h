// Cuánto sonido dejar en la cola del dispositivo: entre uno y cuatro cuadros (20 a 80 ms).
// El dispositivo nunca toca un bloque que se esté reescribiendo: cada cuadro entrega su copia.
#pragma once

#include <cstdint>

namespace velmora::plataforma {

inline constexpr uint32_t kBytesCuadroSonido = 441;  // 20 ms a 22.050 Hz, un byte por muestra
inline constexpr uint32_t kCuadrosMaximosEnCola = 4;

struct DecisionCola {
  bool relleno = false;  // antes del bloque, un cuadro que repite su primera muestra
  bool entrega = true;   // false: el bloque se tira
};

// Lo que se hace con el bloque de un cuadro cuando al dispositivo le quedan bytesencola.
// Si la emulación va por delante, la cola llena tira el bloque; si va por detrás, la cola se
// vacía, y cuando queda menos de un cuadro se rellena con otro para no cortar (ni chasquear).
constexpr DecisionCola DecideCola(uint32_t bytesencola) {
  DecisionCola d;
  d.entrega = bytesencola + kBytesCuadroSonido <= kCuadrosMaximosEnCola * kBytesCuadroSonido;
  d.relleno = bytesencola < kBytesCuadroSonido;
  return d;
}

}  // namespace velmora::plataforma
