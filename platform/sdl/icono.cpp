/*
 * Builds an icon in two steps: FiguraDelIcono cuts a 16-line figure out of the sprite text, and
 * DibujaIcono enlarges it into an ARGB surface, asking ColorDelPunto for the point under each
 * pixel. An empty figure stands for failure and makes DibujaIcono return nullptr.
 */
#include "platform/sdl/icono.h"

#include <algorithm>

#include "display/colores.h"

namespace velmora::plataforma {

namespace {

constexpr std::string_view kFigura = "= lia_abajo_1";
constexpr int kLadoFigura = 16, kMargen = (kPuntosIcono - kLadoFigura) / 2;

// 0xAARRGGBB del punto (x, y) de la rejilla de 20 x 20.
uint32_t ColorDelPunto(const std::vector<std::string>& figura, int x, int y) {
  const bool esquina = (x == 0 || x == kPuntosIcono - 1) && (y == 0 || y == kPuntosIcono - 1);
  if (esquina) return 0;
  const int fx = x - kMargen, fy = y - kMargen;
  const char c = fx >= 0 && fy >= 0 && fx < kLadoFigura && fy < kLadoFigura ? figura[fy][fx] : '.';
  const int indice = c == '#' ? 14 : c == 'o' ? 0 : 1;  // amarillo brillante, negro, azul
  return 0xFF000000u | ColorRGB(indice);
}

}  // namespace

std::vector<std::string> FiguraDelIcono(std::string_view sprites) {
  std::vector<std::string> filas;
  bool dentro = false;
  size_t i = 0;
  while (i < sprites.size() && filas.size() < kLadoFigura) {
    const size_t fin = std::min(sprites.find('\n', i), sprites.size());
    std::string_view linea = sprites.substr(i, fin - i);
    if (!linea.empty() && linea.back() == '\r') linea.remove_suffix(1);
    i = fin + 1;
    if (dentro) {
      if (linea.size() != kLadoFigura) return {};
      filas.emplace_back(linea);
    }
    // Updated after the row is taken, so the heading itself never counts as a row of the figure.
    dentro = dentro || linea == kFigura;
  }
  return filas.size() == kLadoFigura ? filas : std::vector<std::string>{};
}

// Only the number of rows is checked here; each must hold 16 characters, as FiguraDelIcono
// ensures, because ColorDelPunto indexes them directly.
SDL_Surface* DibujaIcono(const std::vector<std::string>& figura, int lado) {
  if (figura.size() != kLadoFigura || lado < kPuntosIcono) return nullptr;
  SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, lado, lado, 32, SDL_PIXELFORMAT_ARGB8888);
  if (s == nullptr) return nullptr;
  // The remainder becomes a transparent margin: lado 64 gives k = 3 and origen = 2.
  const int k = lado / kPuntosIcono, origen = (lado - kPuntosIcono * k) / 2;
  for (int y = 0; y < lado; ++y) {
    auto* fila = reinterpret_cast<uint32_t*>(static_cast<uint8_t*>(s->pixels) + y * s->pitch);
    for (int x = 0; x < lado; ++x) {
      const int px = (x - origen) / k, py = (y - origen) / k;
      // x and y are compared with origen because a small negative difference divided by k
      // truncates to 0.
      const bool fuera = x < origen || y < origen || px >= kPuntosIcono || py >= kPuntosIcono;
      fila[x] = fuera ? 0 : ColorDelPunto(figura, px, py);
    }
  }
  return s;
}

}  // namespace velmora::plataforma
