// La matriz de teclas del Spectrum vista desde el teclado del PC: ocho semifilas de cinco
// teclas, cada tecla con las teclas del PC que la pulsan, y los dos joysticks.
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
    {{{'1'}, {'2'}, {'3'}, {'4'}, {'5', VK_LEFT}}},
    {{{'0', VK_BACK}, {'9'}, {'8', VK_RIGHT}, {'7', VK_UP}, {'6', VK_DOWN}}},
    {{{'P'}, {'O'}, {'I'}, {'U'}, {'Y'}}},
    {{{VK_RETURN}, {'L'}, {'K'}, {'J'}, {'H'}}},
    // SYMBOL SHIFT con Control; el punto es SYMBOL SHIFT + M y la coma SYMBOL SHIFT + N.
    {{{VK_SPACE},
      {VK_CONTROL, VK_OEM_PERIOD, VK_OEM_COMMA},
      {'M', VK_OEM_PERIOD},
      {'N', VK_OEM_COMMA},
      {'B'}}},
}};

// Los joysticks: sólo cuando el byte alto es exactamente el suyo.
struct TeclaJoystick {
  uint8_t tecla;
  uint8_t bit;
};
inline constexpr uint8_t kAltoJoystickTeclado = 0xEF;    // teclado numérico (semifila 6-0)
inline constexpr uint8_t kAltoJoystickFunciones = 0xF7;  // teclas de función (semifila 1-5)
inline constexpr std::array<TeclaJoystick, 5> joystickteclado = {
    {{VK_NUMPAD0, 0}, {VK_NUMPAD4, 1}, {VK_NUMPAD2, 2}, {VK_NUMPAD3, 3}, {VK_NUMPAD1, 4}}};
inline constexpr std::array<TeclaJoystick, 5> joystickfunciones = {
    {{VK_F1, 0}, {VK_F2, 1}, {VK_F5, 2}, {VK_F6, 3}, {VK_F7, 4}}};

}  // namespace velmora
