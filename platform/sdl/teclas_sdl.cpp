/*
 * Turns SDL key positions into PC virtual codes through one table built at compile time, where 0
 * marks a key the program ignores. A single key is looked up with a range check; a whole keyboard
 * state is translated in one pass into teclado.pulsada, which is indexed by virtual code. Both
 * paths read the same table, so a key added there works in both.
 */
#include "platform/sdl/teclas_sdl.h"

#include <array>

#include "io/teclado.h"
#include "io/teclas_virtuales.h"

namespace velmora::plataforma {

namespace {

constexpr std::array<uint8_t, SDL_NUM_SCANCODES> tablateclas = [] {
  std::array<uint8_t, SDL_NUM_SCANCODES> t{};
  // SDL numbers the letters in a row from A, so i = 2 fills the entry of C with 'C'.
  for (int i = 0; i < 26; ++i) t[SDL_SCANCODE_A + i] = static_cast<uint8_t>('A' + i);
  // SDL places 0 after 9, so 0 needs its own line.
  for (int i = 0; i < 9; ++i) t[SDL_SCANCODE_1 + i] = static_cast<uint8_t>('1' + i);
  t[SDL_SCANCODE_0] = '0';
  t[SDL_SCANCODE_BACKSPACE] = VK_BACK;
  t[SDL_SCANCODE_TAB] = VK_TAB;
  t[SDL_SCANCODE_RETURN] = VK_RETURN;
  t[SDL_SCANCODE_KP_ENTER] = VK_RETURN;
  t[SDL_SCANCODE_LSHIFT] = VK_SHIFT;
  t[SDL_SCANCODE_RSHIFT] = VK_SHIFT;
  t[SDL_SCANCODE_LCTRL] = VK_CONTROL;
  t[SDL_SCANCODE_RCTRL] = VK_CONTROL;
  t[SDL_SCANCODE_ESCAPE] = VK_ESCAPE;
  t[SDL_SCANCODE_PAUSE] = VK_PAUSE;
  t[SDL_SCANCODE_SPACE] = VK_SPACE;
  t[SDL_SCANCODE_LEFT] = VK_LEFT;
  t[SDL_SCANCODE_UP] = VK_UP;
  t[SDL_SCANCODE_RIGHT] = VK_RIGHT;
  t[SDL_SCANCODE_DOWN] = VK_DOWN;
  t[SDL_SCANCODE_PAGEUP] = VK_PRIOR;
  t[SDL_SCANCODE_PAGEDOWN] = VK_NEXT;
  t[SDL_SCANCODE_END] = VK_END;
  t[SDL_SCANCODE_HOME] = VK_HOME;
  // El teclado numérico: SDL pone el 0 al final (KP_1 ... KP_9, KP_0).
  t[SDL_SCANCODE_KP_0] = VK_NUMPAD0;
  for (int i = 0; i < 9; ++i) t[SDL_SCANCODE_KP_1 + i] = static_cast<uint8_t>(VK_NUMPAD1 + i);
  for (int i = 0; i < 12; ++i) t[SDL_SCANCODE_F1 + i] = static_cast<uint8_t>(VK_F1 + i);
  t[SDL_SCANCODE_COMMA] = VK_OEM_COMMA;
  t[SDL_SCANCODE_PERIOD] = VK_OEM_PERIOD;
  return t;
}();

}  // namespace

uint8_t TeclaVirtual(SDL_Scancode codigo) {
  return codigo >= 0 && codigo < SDL_NUM_SCANCODES ? tablateclas[codigo] : 0;
}

void LeeTecladoSDL(const uint8_t* teclas, int cuantas, Teclado& teclado) {
  // Cleared before the null check, so that losing the focus releases everything; the loop below
  // only sets keys.
  teclado.pulsada.fill(false);
  if (teclas == nullptr) return;
  // cuantas bounds the caller's array, SDL_NUM_SCANCODES the table.
  for (int i = 0; i < cuantas && i < SDL_NUM_SCANCODES; ++i) {
    // Dos teclas del PC pueden dar el mismo código (las dos mayúsculas): basta una.
    if (teclas[i] && tablateclas[i]) teclado.pulsada[tablateclas[i]] = true;
  }
}

}  // namespace velmora::plataforma
