// Del teclado de SDL (códigos de posición, «scancodes») a los códigos virtuales del PC.
#pragma once

#include <SDL2/SDL_scancode.h>

#include <cstdint>

namespace velmora {
struct Teclado;
}

namespace velmora::plataforma {

// El código virtual de una tecla de SDL, o 0 si la tecla no cuenta para el programa.
uint8_t TeclaVirtual(SDL_Scancode codigo);

// Pone al día teclado.pulsada desde el estado de SDL (teclas[codigo] != 0: pulsada). Sin
// el foco (teclas == nullptr) todas quedan sueltas.
void LeeTecladoSDL(const uint8_t* teclas, int cuantas, Teclado& teclado);

}  // namespace velmora::plataforma
