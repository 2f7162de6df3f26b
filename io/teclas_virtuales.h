// Códigos de tecla virtual del PC con los que se describe el teclado (los de siempre en el PC).
#pragma once

#include <cstdint>

namespace velmora {

inline constexpr uint8_t VK_BACK = 0x08;
inline constexpr uint8_t VK_TAB = 0x09;
inline constexpr uint8_t VK_RETURN = 0x0D;
inline constexpr uint8_t VK_SHIFT = 0x10;
inline constexpr uint8_t VK_CONTROL = 0x11;
inline constexpr uint8_t VK_PAUSE = 0x13;
inline constexpr uint8_t VK_ESCAPE = 0x1B;
inline constexpr uint8_t VK_SPACE = 0x20;
inline constexpr uint8_t VK_PRIOR = 0x21;  // RePág
inline constexpr uint8_t VK_NEXT = 0x22;   // AvPág
inline constexpr uint8_t VK_END = 0x23;    // Fin
inline constexpr uint8_t VK_HOME = 0x24;   // Inicio
inline constexpr uint8_t VK_LEFT = 0x25;
inline constexpr uint8_t VK_UP = 0x26;
inline constexpr uint8_t VK_RIGHT = 0x27;
inline constexpr uint8_t VK_DOWN = 0x28;
inline constexpr uint8_t VK_NUMPAD0 = 0x60;
inline constexpr uint8_t VK_NUMPAD1 = 0x61;
inline constexpr uint8_t VK_NUMPAD2 = 0x62;
inline constexpr uint8_t VK_NUMPAD3 = 0x63;
inline constexpr uint8_t VK_NUMPAD4 = 0x64;
inline constexpr uint8_t VK_F1 = 0x70;
inline constexpr uint8_t VK_F2 = 0x71;
inline constexpr uint8_t VK_F3 = 0x72;
inline constexpr uint8_t VK_F4 = 0x73;
inline constexpr uint8_t VK_F5 = 0x74;
inline constexpr uint8_t VK_F6 = 0x75;
inline constexpr uint8_t VK_F7 = 0x76;
inline constexpr uint8_t VK_F8 = 0x77;
inline constexpr uint8_t VK_F9 = 0x78;
inline constexpr uint8_t VK_F10 = 0x79;
inline constexpr uint8_t VK_F11 = 0x7A;
inline constexpr uint8_t VK_F12 = 0x7B;
inline constexpr uint8_t VK_OEM_COMMA = 0xBC;
inline constexpr uint8_t VK_OEM_PERIOD = 0xBE;
// Los del mando: los cuatro botones de la cara y la cruceta (véase io/mando.h).
inline constexpr uint8_t VK_GAMEPAD_A = 0xC3;
inline constexpr uint8_t VK_GAMEPAD_B = 0xC4;
inline constexpr uint8_t VK_GAMEPAD_X = 0xC5;
inline constexpr uint8_t VK_GAMEPAD_Y = 0xC6;
inline constexpr uint8_t VK_GAMEPAD_DPAD_UP = 0xCB;
inline constexpr uint8_t VK_GAMEPAD_DPAD_DOWN = 0xCC;
inline constexpr uint8_t VK_GAMEPAD_DPAD_LEFT = 0xCD;
inline constexpr uint8_t VK_GAMEPAD_DPAD_RIGHT = 0xCE;
// Letras y dígitos: su código en mayúscula ('A' 0x41 ... 'Z', '0' 0x30 ... '9').

}  // namespace velmora
