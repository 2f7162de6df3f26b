// La grabadora: oye el bit MIC (bit 3 de las escrituras del puerto 0xFE) con el T-estado de
// cada cambio y lo descifra en bloques como los de la ROM (guía, sincronía, dos pulsos por
// bit). No mira qué rutina graba: cualquier programa que grabe con esos tiempos da sus bloques.
#pragma once

#include <cstdint>
#include <vector>

namespace velmora {

struct BloqueGrabado {
  std::vector<uint8_t> datos;  // con la marca y la suma de comprobación, como en un .tap
  int64_t fin = 0;             // el momento de la máquina en que acabó
};

struct Grabadora {
  bool mic = false;         // el nivel del bit MIC ahora
  int64_t ultimoflanco = 0;
  enum class Fase : uint8_t { Guia, Sincronia, Datos } fase = Fase::Guia;
  int pulsosguia = 0;       // pulsos de guía seguidos
  uint32_t mitad = 0;       // la primera mitad del bit en curso (0: ninguna)
  uint8_t byte = 0;
  int bits = 0;
  std::vector<uint8_t> bloque;          // el que se está oyendo
  std::vector<BloqueGrabado> grabados;  // los acabados, hasta que alguien los recoja
};

// Pulsos de guía que hacen falta antes de la sincronía para empezar un bloque.
inline constexpr int kGuiaMinima = 256;
// Sin flancos tanto tiempo, el bloque que se oía se da por acabado.
inline constexpr int64_t kSilencioFinBloque = 20'000;

// Un cambio del bit MIC en el momento ahora.
void FlancoMic(Grabadora& g, int64_t ahora);
// Una escritura del puerto 0xFE: sólo hace algo si el bit MIC cambia.
inline void EscribeMic(Grabadora& g, int64_t ahora, uint8_t valor) {
  if (((valor & 0x08) != 0) != g.mic) FlancoMic(g, ahora);
}
// Cierra el bloque en curso si lleva kSilencioFinBloque sin flancos (en cada fin de cuadro).
void MiraSilencio(Grabadora& g, int64_t ahora);

}  // namespace velmora
