/*
 * Draws filled rectangles, the emulated screen and text through an SDL renderer that belongs to
 * the caller. The screen goes through one streaming texture: PonImagen refills it and PintaImagen
 * scales it into place. Each text is rendered once into a texture kept by content, letter, colour
 * and scale, and later calls just copy it. The renderer must outlive this object, whose destructor
 * frees those textures.
 */
#include "platform/sdl/dibujo_sdl.h"

#include <SDL2/SDL_ttf.h>

#include "display/colores.h"
#include "platform/sdl/letras.h"

namespace velmora::plataforma {

namespace {

constexpr int kAnchoMapa = 256, kAltoMapa = 192;
// Los textos pintados que se guardan; pasados, se empieza de nuevo (el selector cambia los
// suyos con cada tecla).
constexpr size_t kTextosGuardados = 256;

// Los 16 colores como píxeles ARGB8888.
constexpr std::array<uint32_t, 16> kPaletaARGB = [] {
  std::array<uint32_t, 16> t{};
  // The top byte makes every colour opaque, so a colour 0x0000FF is stored as 0xFF0000FF.
  for (int i = 0; i < 16; ++i) t[i] = 0xFF000000u | ColorRGB(i);
  return t;
}();

SDL_Rect Rect(const Rectangulo& r) { return {r.x, r.y, r.ancho, r.alto}; }

}  // namespace

DibujoSDL::DibujoSDL(SDL_Renderer* pintor, Letras* letras) : pintor_(pintor), letras_(letras) {
  imagen_ = SDL_CreateTexture(pintor_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STREAMING,
                              kAnchoMapa, kAltoMapa);
  if (imagen_ != nullptr) SDL_SetTextureScaleMode(imagen_, SDL_ScaleModeNearest);
}

DibujoSDL::~DibujoSDL() {
  OlvidaTextos();
  if (imagen_ != nullptr) SDL_DestroyTexture(imagen_);
}

void DibujoSDL::OlvidaTextos() {
  for (const auto& [clave, textura] : textos_) SDL_DestroyTexture(textura);
  textos_.clear();
}

// Stored texts were rendered with the previous fonts, so they are dropped and rendered again when
// next written.
void DibujoSDL::PonLetras(Letras* letras) {
  letras_ = letras;
  OlvidaTextos();
}

void DibujoSDL::Tamano(int& ancho, int& alto) const {
  if (SDL_GetRendererOutputSize(pintor_, &ancho, &alto) != 0) ancho = alto = 0;
}

void DibujoSDL::Rellena(const Rectangulo* rectangulos, int cuantos, uint32_t color) {
  // The colour arrives as 0xRRGGBB and the casts keep the low byte of each shift: 0x123456 gives
  // 0x12, 0x34 and 0x56.
  SDL_SetRenderDrawColor(pintor_, static_cast<uint8_t>(color >> 16),
                         static_cast<uint8_t>(color >> 8), static_cast<uint8_t>(color), 0xFF);
  static_assert(sizeof(Rectangulo) == sizeof(SDL_Rect));
  SDL_RenderFillRects(pintor_, reinterpret_cast<const SDL_Rect*>(rectangulos), cuantos);
}

void DibujoSDL::PonImagen(const uint8_t* mapa) {
  void* destino = nullptr;
  int paso = 0;
  if (imagen_ == nullptr || SDL_LockTexture(imagen_, nullptr, &destino, &paso) != 0) return;
  // SDL gives the row pitch in bytes and it may include padding, so it is turned into 32-bit
  // pixels: 1024 bytes are 256 pixels.
  PasaMapa(mapa, kPaletaARGB, static_cast<uint32_t*>(destino),
           paso / static_cast<int>(sizeof(uint32_t)));
  SDL_UnlockTexture(imagen_);
}

void DibujoSDL::PintaImagen(const Rectangulo& destino) {
  const SDL_Rect area = Rect(destino);
  if (imagen_ != nullptr) SDL_RenderCopy(pintor_, imagen_, nullptr, &area);
}

void DibujoSDL::Escribe(const std::string& texto, Letra letra, uint32_t color, int x, int y,
                        double escala) {
  if (letras_ == nullptr) return;
  // The scale is part of the key because the same text at another scale needs its own glyphs, not
  // a stretched copy.
  const ClaveTexto clave{texto, letra, color, escala};
  auto it = textos_.find(clave);
  if (it == textos_.end()) {
    // Las letras se abren al tamaño del destino: nítidas, no un mapa de bits ampliado.
    letras_->PonEscala(escala);
    TTF_Font* f = letras_->De(letra);
    if (f == nullptr) return;
    const SDL_Color c{static_cast<uint8_t>(color >> 16), static_cast<uint8_t>(color >> 8),
                      static_cast<uint8_t>(color), 0xFF};
    SDL_Surface* superficie = TTF_RenderUTF8_Blended(f, texto.c_str(), c);
    if (superficie == nullptr) return;
    SDL_Texture* textura = SDL_CreateTextureFromSurface(pintor_, superficie);
    SDL_FreeSurface(superficie);
    if (textura == nullptr) return;
    // The emptying has to come before the insertion, or it would destroy the texture just made.
    // With 256 texts stored, the next new one leaves a cache of one.
    if (textos_.size() >= kTextosGuardados) OlvidaTextos();
    it = textos_.emplace(clave, textura).first;
  }
  int ancho = 0, alto = 0;
  SDL_QueryTexture(it->second, nullptr, nullptr, &ancho, &alto);
  const SDL_Rect sitio{x, y, ancho, alto};
  SDL_RenderCopy(pintor_, it->second, nullptr, &sitio);
}

// The estimate counts UTF-8 bytes, not characters: five bytes give 70 in Grande and 35 otherwise.
int DibujoSDL::Ancho(const std::string& texto, Letra letra) {
  // Sin letras no se pinta nada, pero las cajas han de tener su forma: una cuenta aproximada.
  if (letras_ == nullptr) return static_cast<int>(texto.size()) * (letra == Letra::Grande ? 14 : 7);
  return letras_->Ancho(texto, letra);
}

bool DibujoSDL::Captura(Imagen& imagen) const {
  int ancho = 0, alto = 0;
  if (SDL_GetRendererOutputSize(pintor_, &ancho, &alto) != 0) return false;
  imagen.ancho = ancho;
  imagen.alto = alto;
  imagen.pixeles.assign(static_cast<size_t>(ancho) * static_cast<size_t>(alto), 0);
  // The pitch is exactly four bytes per pixel, so rows land in the vector without padding, as
  // Imagen requires.
  return SDL_RenderReadPixels(pintor_, nullptr, SDL_PIXELFORMAT_ARGB8888, imagen.pixeles.data(),
                              ancho * static_cast<int>(sizeof(uint32_t))) == 0;
}

}  // namespace velmora::plataforma
