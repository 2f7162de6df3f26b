// Las dos tablas que llevan cada byte del mapa del Spectrum (0x4000 + i) a su sitio en los mapas
// de 4 bits y a la dirección de su atributo. Se calculan al compilar.
#pragma once

#include <array>
#include <cstdint>

#include "display/pantalla.h"

namespace velmora {

// Dirección del Spectrum: tercio (bits 11-12), línea dentro de la celda (8-10), fila de celdas
// dentro del tercio (5-7) y columna (0-4).
struct SitioByte {
  int tercio, linea, fila, columna;
};
inline constexpr SitioByte SitioDe(int i) {
  return {(i >> 11) & 3, (i >> 8) & 7, (i >> 5) & 7, i & 31};
}

// La línea de la imagen (0 arriba) del byte de mapa i (0..6143), sin tablas.
inline constexpr unsigned LineaDeByte(unsigned i) {
  return (i >> 5 & 0xC0) | (i >> 2 & 0x38) | (i >> 8 & 7);
}

// El primer byte de mapa (0..6143) de la línea y (0 arriba) de la imagen: la inversa de SitioDe.
inline constexpr unsigned PrimeroDeLinea(int y) {
  return static_cast<unsigned>((y & 0xC0) << 5 | (y & 7) << 8 | (y & 0x38) << 2);
}

// Índice en los mapas del primero de los cuatro bytes que muestran los ocho píxeles del byte.
inline constexpr std::array<uint16_t, kBytesMapaSpectrum> tabladib = [] {
  std::array<uint16_t, kBytesMapaSpectrum> t{};
  for (int i = 0; i < kBytesMapaSpectrum; ++i) {
    const SitioByte s = SitioDe(i);
    const int y = 64 * s.tercio + 8 * s.fila + s.linea;  // línea de la imagen, 0 arriba
    t[i] = static_cast<uint16_t>((191 - y) * 128 + 4 * s.columna);
  }
  return t;
}();

// Dirección del atributo de la celda del byte.
inline constexpr std::array<uint16_t, kBytesMapaSpectrum> tablaatributo = [] {
  std::array<uint16_t, kBytesMapaSpectrum> t{};
  for (int i = 0; i < kBytesMapaSpectrum; ++i) {
    const SitioByte s = SitioDe(i);
    t[i] = static_cast<uint16_t>(0x5800 + 32 * (8 * s.tercio + s.fila) + s.columna);
  }
  return t;
}();

}  // namespace velmora
