// El icono del programa, dibujado al compilar a partir de Lía, la figura del cartucho: su
// dibujo de 16 x 16 de cartridge/graficos/sprites.txt sobre un cuadrado azul de 20 x 20
// puntos de esquinas romas, cada punto un cuadrado de píxeles enteros.
//
//   icono SPRITES.txt LADO SALIDA.png
#include <SDL2/SDL.h>
#include <SDL2/SDL_image.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>
#include <vector>

#include "display/colores.h"

namespace {

constexpr const char* kFigura = "= lia_abajo_1";
constexpr int kPuntos = 20, kLadoFigura = 16, kMargen = (kPuntos - kLadoFigura) / 2;

// Las 16 filas de la figura, o ninguna si no está entera.
std::vector<std::string> LeeFigura(const char* ruta) {
  std::ifstream f(ruta);
  std::vector<std::string> filas;
  std::string linea;
  bool dentro = false;
  while (std::getline(f, linea) && filas.size() < kLadoFigura) {
    if (dentro) {
      if (linea.size() != kLadoFigura) return {};
      filas.push_back(linea);
    }
    dentro = dentro || linea == kFigura;
  }
  return filas.size() == kLadoFigura ? filas : std::vector<std::string>{};
}

// 0xAARRGGBB del punto (x, y) de la rejilla de 20 x 20.
uint32_t ColorDelPunto(const std::vector<std::string>& figura, int x, int y) {
  const bool esquina = (x == 0 || x == kPuntos - 1) && (y == 0 || y == kPuntos - 1);
  if (esquina) return 0;
  const int fx = x - kMargen, fy = y - kMargen;
  const char c = fx >= 0 && fy >= 0 && fx < kLadoFigura && fy < kLadoFigura ? figura[fy][fx] : '.';
  const int indice = c == '#' ? 14 : c == 'o' ? 0 : 1;  // amarillo brillante, negro, azul
  return 0xFF000000u | velmora::ColorRGB(indice);
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 4) {
    std::fprintf(stderr, "Uso: icono SPRITES.txt LADO SALIDA.png\n");
    return 2;
  }
  const std::vector<std::string> figura = LeeFigura(argv[1]);
  const int lado = std::atoi(argv[2]);
  if (figura.empty() || lado < kPuntos) {
    std::fprintf(stderr, "icono: no está la figura «%s» en %s, o el lado es menor de %d\n",
                 kFigura + 2, argv[1], kPuntos);
    return 1;
  }
  SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, lado, lado, 32, SDL_PIXELFORMAT_ARGB8888);
  if (s == nullptr) return 1;
  const int k = lado / kPuntos, origen = (lado - kPuntos * k) / 2;
  for (int y = 0; y < lado; ++y) {
    auto* fila = reinterpret_cast<uint32_t*>(static_cast<uint8_t*>(s->pixels) + y * s->pitch);
    for (int x = 0; x < lado; ++x) {
      const int px = (x - origen) / k, py = (y - origen) / k;
      const bool fuera = x < origen || y < origen || px >= kPuntos || py >= kPuntos;
      fila[x] = fuera ? 0 : ColorDelPunto(figura, px, py);
    }
  }
  const bool bien = IMG_SavePNG(s, argv[3]) == 0;
  if (!bien) std::fprintf(stderr, "icono: no se pudo grabar %s: %s\n", argv[3], SDL_GetError());
  SDL_FreeSurface(s);
  return bien ? 0 : 1;
}
