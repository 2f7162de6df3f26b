// El icono del programa, dibujado a partir de Lía, la figura del cartucho: su dibujo de
// 16 x 16 de cartridge/graficos/sprites.txt sobre un cuadrado azul de 20 x 20 puntos de
// esquinas romas, cada punto un cuadrado de píxeles enteros. El mismo dibujo va en la ventana
// y, en PNG, en la instalación.
#pragma once

#include <SDL2/SDL.h>

#include <string>
#include <string_view>
#include <vector>

namespace velmora::plataforma {

inline constexpr int kPuntosIcono = 20;

// Las 16 filas de la figura del icono en el texto de sprites.txt, o ninguna si no está entera.
std::vector<std::string> FiguraDelIcono(std::string_view sprites);

// El icono de lado x lado píxeles (ARGB), o nullptr si el lado es menor de kPuntosIcono o SDL
// falla; quien llama lo libera.
SDL_Surface* DibujaIcono(const std::vector<std::string>& figura, int lado);

// El texto de cartridge/graficos/sprites.txt, incrustado al configurar.
std::string_view TextoSprites();

}  // namespace velmora::plataforma
