#include "platform/sdl/lienzo.h"

#include <algorithm>
#include <array>

#include "display/colores.h"
#include "platform/sdl/letras.h"

namespace velmora::plataforma {

namespace {

constexpr int kAnchoMapa = 256, kAltoMapa = 192, kBytesLinea = 128;

// Los 16 colores como píxeles ARGB8888.
constexpr std::array<uint32_t, 16> pixelcolor = [] {
  std::array<uint32_t, 16> t{};
  for (int i = 0; i < 16; ++i) t[i] = 0xFF000000u | ColorRGB(i);
  return t;
}();

void PonColor(SDL_Renderer* pintor, uint32_t rgb) {
  SDL_SetRenderDrawColor(pintor, static_cast<uint8_t>(rgb >> 16), static_cast<uint8_t>(rgb >> 8),
                         static_cast<uint8_t>(rgb), 0xFF);
}

}  // namespace

Lienzo::Lienzo(SDL_Renderer* pintor, const Letras* letras) : pintor_(pintor), letras_(letras) {
  imagen_ = SDL_CreateTexture(pintor_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STREAMING,
                              kAnchoMapa, kAltoMapa);
  if (imagen_ != nullptr) SDL_SetTextureScaleMode(imagen_, SDL_ScaleModeNearest);
  CopiaMapa(mapa_.data());  // negra hasta el primer refresco
  PonForma(true);
}

Lienzo::~Lienzo() {
  BorraTextos();
  if (imagen_ != nullptr) SDL_DestroyTexture(imagen_);
}

void Lienzo::PonForma(bool pantallacompleta) {
  forma_ = pantallacompleta ? kForm12 : kForm3;
  SDL_RenderSetLogicalSize(pintor_, forma_.ancho, forma_.alto);
}

void Lienzo::CopiaMapa(const uint8_t* mapa) {
  if (mapa != mapa_.data()) std::copy_n(mapa, kBytesMapa, mapa_.begin());
  void* destino = nullptr;
  int paso = 0;
  if (imagen_ == nullptr || SDL_LockTexture(imagen_, nullptr, &destino, &paso) != 0) return;
  for (int y = 0; y < kAltoMapa; ++y) {
    const uint8_t* origen = mapa + (kAltoMapa - 1 - y) * kBytesLinea;  // la de abajo primero
    auto* linea = reinterpret_cast<uint32_t*>(static_cast<uint8_t*>(destino) + y * paso);
    for (int k = 0; k < kBytesLinea; ++k) {
      linea[2 * k] = pixelcolor[origen[k] >> 4];
      linea[2 * k + 1] = pixelcolor[origen[k] & 15];
    }
  }
  SDL_UnlockTexture(imagen_);
}

void Lienzo::BorraTextos() {
  for (const Texto& t : textos_) SDL_DestroyTexture(t.textura);
  textos_.clear();
}

void Lienzo::PonPanel(const Panel* panel) {
  BorraTextos();
  haypanel_ = panel != nullptr;
  if (!haypanel_) return;
  panel_ = *panel;
  for (const Etiqueta& e : panel_.etiquetas) {
    TTF_Font* letra = letras_ != nullptr ? letras_->De(e.letra) : nullptr;
    if (letra == nullptr || e.texto.empty()) continue;
    const SDL_Color color{static_cast<uint8_t>(e.color >> 16), static_cast<uint8_t>(e.color >> 8),
                          static_cast<uint8_t>(e.color), 0xFF};
    SDL_Surface* superficie = TTF_RenderUTF8_Blended(letra, e.texto.c_str(), color);
    if (superficie == nullptr) continue;
    SDL_Texture* textura = SDL_CreateTextureFromSurface(pintor_, superficie);
    const SDL_Rect sitio{e.x, e.y, superficie->w, superficie->h};
    SDL_FreeSurface(superficie);
    if (textura != nullptr) textos_.push_back({textura, sitio});
  }
}

SDL_Point Lienzo::OrigenPanel() const {
  return {(forma_.ancho - panel_.ancho) / 2, (forma_.alto - panel_.alto) / 2};
}

bool Lienzo::Refresca(const uint8_t* mapa, uint8_t colorborde) {
  const bool mapanuevo = mapa != nullptr && !std::equal(mapa, mapa + kBytesMapa, mapa_.begin());
  if (!mapanuevo && colorborde == colorborde_) return false;
  if (mapanuevo) CopiaMapa(mapa);
  colorborde_ = colorborde;
  return true;
}

void Lienzo::Compone() {
  // Borrar pinta todo el destino, también los márgenes que deja la pantalla lógica.
  PonColor(pintor_, ColorRGB(colorborde_));
  SDL_RenderClear(pintor_);
  const SDL_Rect area{forma_.ximagen, forma_.yimagen, kAnchoImagen, kAltoImagen};
  if (imagen_ != nullptr) SDL_RenderCopy(pintor_, imagen_, nullptr, &area);
  if (!haypanel_) return;

  const SDL_Point o = OrigenPanel();
  PonColor(pintor_, panel_.fondo);
  const SDL_Rect fondo{o.x, o.y, panel_.ancho, panel_.alto};
  SDL_RenderFillRect(pintor_, &fondo);
  for (const Recuadro& r : panel_.recuadros) {
    PonColor(pintor_, r.color);
    const SDL_Rect sitio{o.x + r.x, o.y + r.y, r.ancho, r.alto};
    SDL_RenderFillRect(pintor_, &sitio);
  }
  for (const Texto& t : textos_) {
    const SDL_Rect sitio{o.x + t.sitio.x, o.y + t.sitio.y, t.sitio.w, t.sitio.h};
    SDL_RenderCopy(pintor_, t.textura, nullptr, &sitio);
  }
}

SDL_Surface* Lienzo::Captura() const {
  int ancho = 0, alto = 0;
  if (SDL_GetRendererOutputSize(pintor_, &ancho, &alto) != 0) return nullptr;
  SDL_Surface* captura = SDL_CreateRGBSurfaceWithFormat(0, ancho, alto, 32, SDL_PIXELFORMAT_ARGB8888);
  if (captura == nullptr) return nullptr;
  // Sin pantalla lógica mientras se lee: se quiere el destino entero, píxel a píxel.
  SDL_RenderSetLogicalSize(pintor_, 0, 0);
  SDL_RenderSetViewport(pintor_, nullptr);
  const int leido = SDL_RenderReadPixels(pintor_, nullptr, SDL_PIXELFORMAT_ARGB8888,
                                         captura->pixels, captura->pitch);
  SDL_RenderSetLogicalSize(pintor_, forma_.ancho, forma_.alto);
  if (leido != 0) {
    SDL_FreeSurface(captura);
    return nullptr;
  }
  return captura;
}

}  // namespace velmora::plataforma
