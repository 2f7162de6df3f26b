// Los 16 colores de la máquina: número de color (bit 0 azul, bit 1 rojo, bit 2 verde) más 8
// para el brillo; nivel normal 0xC0, brillante 0xFF; el 8 (negro brillante) es negro.
#pragma once

#include <array>
#include <cstdint>

namespace velmora {

struct Color {
  uint8_t rojo, verde, azul;
};

inline constexpr std::array<Color, 16> tablacolores = [] {
  std::array<Color, 16> t{};
  for (int i = 0; i < 16; ++i) {
    const uint8_t nivel = i < 8 ? 0xC0 : 0xFF;
    t[i] = {static_cast<uint8_t>(i & 2 ? nivel : 0), static_cast<uint8_t>(i & 4 ? nivel : 0),
            static_cast<uint8_t>(i & 1 ? nivel : 0)};
  }
  return t;
}();

// Los colores del borde en el orden 0x00BBGGRR (el mismo color que tablacolores).
inline constexpr std::array<uint32_t, 16> paletaborde = [] {
  std::array<uint32_t, 16> t{};
  for (int i = 0; i < 16; ++i) {
    t[i] = uint32_t{tablacolores[i].azul} << 16 | uint32_t{tablacolores[i].verde} << 8 |
           tablacolores[i].rojo;
  }
  return t;
}();

// 0xRRGGBB, como lo quieren los paneles y SDL.
inline constexpr uint32_t ColorRGB(int indice) {
  const Color c = tablacolores[indice & 15];
  return uint32_t{c.rojo} << 16 | uint32_t{c.verde} << 8 | c.azul;
}

}  // namespace velmora
