// La matriz de teclas del Spectrum vista desde el teclado del PC: ocho semifilas de cinco
// teclas, cada tecla con las teclas del PC que la pulsan. Los dos joysticks de teclas son las
// teclas que representan: el teclado numérico en la semifila 6-0 (Sinclair 1) y las teclas de
// función en la 1-5 (Sinclair 2), en toda lectura que elija su semifila.
#pragma once

#include <array>
#include <cstdint>

#include "io/teclas_virtuales.h"

namespace velmora {

// Las teclas del PC de una tecla del Spectrum (0: hueco libre).
using TeclasPC = std::array<uint8_t, 6>;

// matrizspectrum[s][b]: la tecla del bit b de la semifila s (la que se elige con el bit s del
// byte alto a 0).
inline constexpr std::array<std::array<TeclasPC, 5>, 8> matrizspectrum = {{
    // CAPS SHIFT también con los cursores y el retroceso.
    {{{VK_SHIFT, VK_DOWN, VK_LEFT, VK_RIGHT, VK_UP, VK_BACK}, {'Z'}, {'X'}, {'C'}, {'V'}}},
    {{{'A'}, {'S'}, {'D'}, {'F'}, {'G'}}},
    {{{'Q'}, {'W'}, {'E'}, {'R'}, {'T'}}},
    {{{'1', VK_F1}, {'2', VK_F2}, {'3', VK_F5}, {'4', VK_F6}, {'5', VK_LEFT, VK_F7}}},
    {{{'0', VK_BACK, VK_NUMPAD0},
      {'9', VK_NUMPAD4},
      {'8', VK_RIGHT, VK_NUMPAD2},
      {'7', VK_UP, VK_NUMPAD3},
      {'6', VK_DOWN, VK_NUMPAD1}}},
    {{{'P'}, {'O'}, {'I'}, {'U'}, {'Y'}}},
    {{{VK_RETURN}, {'L'}, {'K'}, {'J'}, {'H'}}},
    // SYMBOL SHIFT con Control; el punto es SYMBOL SHIFT + M y la coma SYMBOL SHIFT + N.
    {{{VK_SPACE},
      {VK_CONTROL, VK_OEM_PERIOD, VK_OEM_COMMA},
      {'M', VK_OEM_PERIOD},
      {'N', VK_OEM_COMMA},
      {'B'}}},
}};

// semifilasdetecla[t]: las semifilas en que está la tecla del PC t (bit s, la s); 0 si no es
// del Spectrum.
inline constexpr std::array<uint8_t, 256> semifilasdetecla = [] {
  std::array<uint8_t, 256> semifilas{};
  for (int s = 0; s < 8; ++s) {
    for (const TeclasPC& teclas : matrizspectrum[s]) {
      for (uint8_t t : teclas) {
        if (t != 0) semifilas[t] = static_cast<uint8_t>(semifilas[t] | 1 << s);
      }
    }
  }
  return semifilas;
}();

}  // namespace velmora
