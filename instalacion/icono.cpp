// Los PNG del icono que se instalan, dibujados al compilar con el mismo dibujo que la ventana
// (platform/sdl/icono.h) a partir de las figuras del cartucho.
//
//   icono SPRITES.txt LADO SALIDA.png
#include <SDL2/SDL.h>
#include <SDL2/SDL_image.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>

#include "platform/sdl/icono.h"

int main(int argc, char** argv) {
  using namespace velmora::plataforma;
  if (argc != 4) {
    std::fprintf(stderr, "Uso: icono SPRITES.txt LADO SALIDA.png\n");
    return 2;
  }
  std::ifstream f(argv[1], std::ios::binary);
  std::ostringstream texto;
  texto << f.rdbuf();
  const int lado = std::atoi(argv[2]);
  SDL_Surface* s = DibujaIcono(FiguraDelIcono(texto.str()), lado);
  if (s == nullptr) {
    std::fprintf(stderr, "icono: no está la figura de Lía en %s, o el lado es menor de %d\n",
                 argv[1], kPuntosIcono);
    return 1;
  }
  const bool bien = IMG_SavePNG(s, argv[3]) == 0;
  if (!bien) std::fprintf(stderr, "icono: no se pudo grabar %s: %s\n", argv[3], SDL_GetError());
  SDL_FreeSurface(s);
  return bien ? 0 : 1;
}
