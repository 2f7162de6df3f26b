/*
 * Checks how SDL scancodes become the virtual key codes that index Teclado::pulsada, first key by
 * key through TeclaVirtual, then with a whole keyboard state through LeeTecladoSDL. Neither test
 * initialises SDL, since the key state is an array filled by hand.
 */
#include "platform/sdl/teclas_sdl.h"

#include <SDL2/SDL_keyboard.h>
#include <gtest/gtest.h>

#include <array>

#include "io/teclado.h"
#include "io/teclas_virtuales.h"

namespace velmora::plataforma {
namespace {

TEST(TeclasSDL, CadaTeclaDelPCDaSuCodigoVirtual) {
  struct Caso {
    SDL_Scancode sdl;
    uint8_t vk;
  };
  // Several scancodes may share one code: both Shifts give VK_SHIFT, and Return and keypad Enter
  // give VK_RETURN. Letters and digits expect their ASCII character, and 0 means the key has no
  // virtual code.
  const Caso casos[] = {
      {SDL_SCANCODE_A, 'A'},           {SDL_SCANCODE_Z, 'Z'},
      {SDL_SCANCODE_1, '1'},           {SDL_SCANCODE_9, '9'},
      {SDL_SCANCODE_0, '0'},           {SDL_SCANCODE_BACKSPACE, VK_BACK},
      {SDL_SCANCODE_RETURN, VK_RETURN}, {SDL_SCANCODE_KP_ENTER, VK_RETURN},
      {SDL_SCANCODE_LSHIFT, VK_SHIFT}, {SDL_SCANCODE_RSHIFT, VK_SHIFT},
      {SDL_SCANCODE_LCTRL, VK_CONTROL}, {SDL_SCANCODE_RCTRL, VK_CONTROL},
      {SDL_SCANCODE_ESCAPE, VK_ESCAPE}, {SDL_SCANCODE_SPACE, VK_SPACE},
      {SDL_SCANCODE_LEFT, VK_LEFT},    {SDL_SCANCODE_UP, VK_UP},
      {SDL_SCANCODE_RIGHT, VK_RIGHT},  {SDL_SCANCODE_DOWN, VK_DOWN},
      {SDL_SCANCODE_KP_0, VK_NUMPAD0}, {SDL_SCANCODE_KP_1, VK_NUMPAD1},
      {SDL_SCANCODE_KP_2, VK_NUMPAD2}, {SDL_SCANCODE_KP_3, VK_NUMPAD3},
      {SDL_SCANCODE_KP_4, VK_NUMPAD4}, {SDL_SCANCODE_F1, VK_F1},
      {SDL_SCANCODE_F2, VK_F2},        {SDL_SCANCODE_F5, VK_F5},
      {SDL_SCANCODE_F6, VK_F6},        {SDL_SCANCODE_F7, VK_F7},
      {SDL_SCANCODE_COMMA, VK_OEM_COMMA}, {SDL_SCANCODE_PERIOD, VK_OEM_PERIOD},
      {SDL_SCANCODE_TAB, VK_TAB},      {SDL_SCANCODE_PAUSE, VK_PAUSE},
      {SDL_SCANCODE_F8, VK_F8},        {SDL_SCANCODE_F12, VK_F12},
      {SDL_SCANCODE_CAPSLOCK, 0},
      {SDL_SCANCODE_UNKNOWN, 0},
  };
  for (const Caso& c : casos) {
    EXPECT_EQ(TeclaVirtual(c.sdl), c.vk) << SDL_GetScancodeName(c.sdl);
  }
}

TEST(TeclasSDL, ElEstadoDeSDLLlegaALaMatrizYSinFocoNadaEstaPulsado) {
  // Indexed by scancode, not by virtual code; the braces zero it, so only the keys set below are
  // down.
  std::array<uint8_t, SDL_NUM_SCANCODES> teclas{};
  teclas[SDL_SCANCODE_Q] = 1;
  teclas[SDL_SCANCODE_RSHIFT] = 1;  // sólo la de la derecha: basta
  Teclado teclado;
  teclado.pulsada['W'] = true;  // lo de antes no cuenta

  LeeTecladoSDL(teclas.data(), SDL_NUM_SCANCODES, teclado);
  EXPECT_TRUE(teclado.pulsada['Q']);
  EXPECT_TRUE(teclado.pulsada[VK_SHIFT]);
  EXPECT_FALSE(teclado.pulsada['W']);

  // A null state with length 0 stands for having no focus. Q and Shift are still set from the
  // previous call, so the loop proves they get cleared.
  LeeTecladoSDL(nullptr, 0, teclado);
  for (bool pulsada : teclado.pulsada) EXPECT_FALSE(pulsada);
}

}  // namespace
}  // namespace velmora::plataforma
