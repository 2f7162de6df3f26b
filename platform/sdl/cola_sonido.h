// Cuánto sonido dejar en la cola del dispositivo: poco, que cada byte en cola es latencia entre
// la tecla y el sonido, pero sin que se vacíe: el dispositivo la lee a bloques, y mientras le
// quede al menos uno no se corta. Entre uno y tres cuadros (20 a 60 ms).
// El dispositivo nunca toca un bloque que se esté reescribiendo: cada cuadro entrega su copia.
#pragma once

#include <cstdint>

namespace velmora::plataforma {

inline constexpr uint32_t kBytesCuadroSonido = 441;  // 20 ms a 22.050 Hz, un byte por muestra
inline constexpr uint32_t kCuadrosMaximosEnCola = 3;
// Lo que el dispositivo toma de la cola cada vez (su propio búfer): 256 muestras, 11,6 ms.
inline constexpr uint32_t kBytesBloqueDispositivo = 256;

struct DecisionCola {
  bool relleno = false;  // antes del bloque, un cuadro que repite su primera muestra
  bool entrega = true;   // false: el bloque se tira
};

// Lo que se hace con el bloque de un cuadro cuando al dispositivo le quedan bytesencola.
// Si la emulación va por delante, la cola llena tira el bloque; si va por detrás, la cola se
// vacía, y cuando no le queda un bloque del dispositivo se rellena con un cuadro para no cortar
// (ni chasquear).
constexpr DecisionCola DecideCola(uint32_t bytesencola) {
  DecisionCola d;
  d.entrega = bytesencola + kBytesCuadroSonido <= kCuadrosMaximosEnCola * kBytesCuadroSonido;
  d.relleno = bytesencola < kBytesBloqueDispositivo;
  return d;
}

}  // namespace velmora::plataforma
