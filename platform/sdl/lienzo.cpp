/*
 * Keeps the last emulated screen and border and paints them, with panel layers on top, through one
 * SDL_Renderer. Refresca stores new screen data, expands the 4-bit map into a streaming texture
 * and reports whether anything changed, while the Pon methods store what the layers show. Painting
 * waits for Compone, which takes the layout from the current output size, fills the border, copies
 * the image and draws the layers. Text textures are cached per layer for one scale, so a resize
 * makes the next Compone render them again. Captura reads back what has been painted.
 */
#include "platform/sdl/lienzo.h"

#include <algorithm>
#include <cmath>

#include "display/colores.h"
#include "platform/sdl/letras.h"

namespace velmora::plataforma {

namespace {

constexpr int kAnchoMapa = 256, kAltoMapa = 192, kBytesLinea = 128;
// Dónde empieza la imagen en el mapa del borde.
constexpr int kLineaImagen = kLineaImagenBorde, kColumnaImagen = kColumnaImagenBorde,
              kColumnasImagen = kColumnasImagenBorde;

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

int Redondea(double v) { return static_cast<int>(std::lround(v)); }

}  // namespace

Disposicion Dispon(int ancho, int alto, bool pantallacompleta) {
  const int borde = pantallacompleta ? kBordeCompleta : kBordeVentana;
  const Forma& forma = pantallacompleta ? kForm12 : kForm3;
  Disposicion d;
  d.ancho = ancho;
  d.alto = alto;
  // Integer division keeps every emulated pixel a whole square. A full-screen destination of 1920
  // x 1080 gives min(1920 / 320, 1080 / 256) = 4, so the image takes 1024 x 768 at (448, 156).
  d.k = std::max(1, std::min(ancho / (kAnchoMapa + 2 * borde), alto / (kAltoMapa + 2 * borde)));
  d.ximagen = (ancho - kAnchoMapa * d.k) / 2;
  d.yimagen = (alto - kAltoMapa * d.k) / 2;
  // The smaller ratio, so that a panel that fits the design form also fits the destination. Unlike
  // k it may be fractional: 1.40625 for 1920 x 1080 in full screen.
  d.escala =
      std::min(static_cast<double>(ancho) / forma.ancho, static_cast<double>(alto) / forma.alto);
  return d;
}

Lienzo::Lienzo(SDL_Renderer* pintor, Letras* letras) : pintor_(pintor), letras_(letras) {
  imagen_ = SDL_CreateTexture(pintor_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STREAMING,
                              kAnchoMapa, kAltoMapa);
  if (imagen_ != nullptr) SDL_SetTextureScaleMode(imagen_, SDL_ScaleModeNearest);
  CopiaMapa(mapa_.data());  // negra hasta el primer refresco
}

// Textures belong to their renderer, so this has to run while pintor_ still exists. The renderer
// and the letters stay in the caller's hands.
Lienzo::~Lienzo() {
  for (Capa& capa : capas_) BorraTextos(capa);
  if (imagen_ != nullptr) SDL_DestroyTexture(imagen_);
}

void Lienzo::PonLetras(Letras* letras) {
  letras_ = letras;
  for (Capa& capa : capas_) capa.escalatextos = 0;  // los textos, con ellas en el próximo Compone
}

void Lienzo::PonForma(bool pantallacompleta) { pantallacompleta_ = pantallacompleta; }

// Measured again on each call, so a resized destination is noticed without any notification; if
// SDL cannot tell the size, the design size is used.
Disposicion Lienzo::disposicion() const {
  int ancho = 0, alto = 0;
  if (SDL_GetRendererOutputSize(pintor_, &ancho, &alto) != 0) {
    const Forma& forma = pantallacompleta_ ? kForm12 : kForm3;
    ancho = forma.ancho;
    alto = forma.alto;
  }
  return Dispon(ancho, alto, pantallacompleta_);
}

void Lienzo::CopiaMapa(const uint8_t* mapa) {
  // The constructor passes mapa_ itself, which needs no copy. Keeping the map here is what lets
  // Refresca detect an unchanged screen.
  if (mapa != mapa_.data()) std::copy_n(mapa, kBytesMapa, mapa_.begin());
  void* destino = nullptr;
  int paso = 0;
  if (imagen_ == nullptr || SDL_LockTexture(imagen_, nullptr, &destino, &paso) != 0) return;
  for (int y = 0; y < kAltoMapa; ++y) {
    const uint8_t* origen = mapa + (kAltoMapa - 1 - y) * kBytesLinea;  // la de abajo primero
    // Rows are located by the pitch SDL returns, which may be larger than 256 pixels of 4 bytes.
    auto* linea = reinterpret_cast<uint32_t*>(static_cast<uint8_t*>(destino) + y * paso);
    for (int k = 0; k < kBytesLinea; ++k) {
      // The high nibble is the left pixel: a byte 0x1E paints colour 1 and then colour 14.
      linea[2 * k] = pixelcolor[origen[k] >> 4];
      linea[2 * k + 1] = pixelcolor[origen[k] & 15];
    }
  }
  SDL_UnlockTexture(imagen_);
}

void Lienzo::BorraTextos(Capa& capa) {
  for (const Texto& t : capa.textos) SDL_DestroyTexture(t.textura);
  capa.textos.clear();
}

void Lienzo::PonCapa(Capa& capa, const Panel* panel) {
  BorraTextos(capa);
  // No real destination has scale 0, so the next Compone sees a mismatch and renders the new
  // texts.
  capa.escalatextos = 0;
  capa.hay = panel != nullptr;
  if (capa.hay) capa.panel = *panel;
}

void Lienzo::PonPanel(const Panel* panel) { PonCapa(capas_[kCapaPanel], panel); }
void Lienzo::PonCaja(const Panel* caja) { PonCapa(capas_[kCapaCaja], caja); }
void Lienzo::PonNota(const Panel* nota) {
  capas_[kCapaNota].abajo = true;
  PonCapa(capas_[kCapaNota], nota);
}

void Lienzo::PintaTextos(Capa& capa, double escala) {
  BorraTextos(capa);
  // Noted even when there are no letters, so PintaCapa does not try again on every frame;
  // PonLetras sets it back to 0.
  capa.escalatextos = escala;
  if (letras_ == nullptr) return;
  // Las letras se abren al tamaño del destino: nítidas, no un mapa de bits ampliado.
  letras_->PonEscala(escala);
  for (const Etiqueta& e : capa.panel.etiquetas) {
    TTF_Font* letra = letras_->De(e.letra);
    if (letra == nullptr || e.texto.empty()) continue;
    const SDL_Color color{static_cast<uint8_t>(e.color >> 16), static_cast<uint8_t>(e.color >> 8),
                          static_cast<uint8_t>(e.color), 0xFF};
    SDL_Surface* superficie = TTF_RenderUTF8_Blended(letra, e.texto.c_str(), color);
    if (superficie == nullptr) continue;
    SDL_Texture* textura = SDL_CreateTextureFromSurface(pintor_, superficie);
    // Relative to the corner of the layer, which PintaCapa adds when drawing; the size must be
    // read before the surface is freed.
    const SDL_Rect sitio{Redondea(e.x * escala), Redondea(e.y * escala), superficie->w,
                         superficie->h};
    SDL_FreeSurface(superficie);
    if (textura != nullptr) capa.textos.push_back({textura, sitio});
  }
}

SDL_Rect Lienzo::AEscala(int x, int y, int ancho, int alto, double escala) const {
  // Los dos extremos redondeados: recuadros vecinos siguen tocándose sin huecos.
  const int x0 = Redondea(x * escala), y0 = Redondea(y * escala);
  // At scale 1.5, a box with x = 1 and width 1 runs from 2 to 3, and its neighbour at x = 2 starts
  // at 3. Rounding the width by itself would give 2 and overlap it.
  return {x0, y0, Redondea((x + ancho) * escala) - x0, Redondea((y + alto) * escala) - y0};
}

// Used both to paint a layer and to translate mouse points, so what is clicked matches what is
// seen.
SDL_Rect Lienzo::FondoDe(const Capa& capa, const Disposicion& d) const {
  SDL_Rect fondo = AEscala(0, 0, capa.panel.ancho, capa.panel.alto, d.escala);
  fondo.x = (d.ancho - fondo.w) / 2;
  // La nota, al pie de la imagen, sobre el borde de abajo.
  fondo.y = capa.abajo ? d.alto - fondo.h - Redondea(16 * d.escala) : (d.alto - fondo.h) / 2;
  return fondo;
}

SDL_Point Lienzo::PuntoDelPanel(int x, int y) const {
  const Disposicion d = disposicion();
  // En una pantalla densa la ventana mide menos puntos que píxeles tiene su destino.
  int anchoventana = d.ancho, altoventana = d.alto;
  if (SDL_Window* ventana = SDL_RenderGetWindow(pintor_)) {
    SDL_GetWindowSize(ventana, &anchoventana, &altoventana);
  }
  const double px = anchoventana > 0 ? static_cast<double>(x) * d.ancho / anchoventana : x;
  const double py = altoventana > 0 ? static_cast<double>(y) * d.alto / altoventana : y;
  const Capa& capa = capas_[kCapaCaja].hay ? capas_[kCapaCaja] : capas_[kCapaPanel];
  const SDL_Rect fondo = FondoDe(capa, d);
  // floor rather than a plain cast: a point one pixel left of the panel at scale 1.5 gives -0.67,
  // which must become -1 and not 0, a column inside the panel.
  return {static_cast<int>(std::floor((px - fondo.x) / d.escala)),
          static_cast<int>(std::floor((py - fondo.y) / d.escala))};
}

bool Lienzo::Refresca(const uint8_t* mapa, const MapaBorde& borde) {
  const bool mapanuevo = mapa != nullptr && !std::equal(mapa, mapa + kBytesMapa, mapa_.begin());
  // The per-line colours count only when the new border is not uniform; while it is uniform,
  // borde_.colores keeps older values that PintaBorde does not read.
  const bool bordenuevo = borde.color != borde_.color || borde.uniforme != borde_.uniforme ||
                          (!borde.uniforme && borde.colores != borde_.colores);
  if (!mapanuevo && !bordenuevo) return false;
  if (mapanuevo) CopiaMapa(mapa);
  borde_.color = borde.color;
  borde_.uniforme = borde.uniforme;
  if (!borde.uniforme) borde_.colores = borde.colores;
  return true;
}

void Lienzo::PintaBorde(const Disposicion& d) {
  // Borrar pinta todo el destino con el color del borde; si va por líneas, encima van los
  // tramos de otro color.
  PonColor(pintor_, ColorRGB(borde_.color));
  SDL_RenderClear(pintor_);
  if (borde_.uniforme) return;
  // Cada línea del mapa es una banda de k filas; la primera y la última llegan hasta el
  // borde del destino, y lo mismo las columnas de los lados.
  const auto arriba = [&](int linea) {
    if (linea <= 0) return 0;
    if (linea >= kLineasBorde) return d.alto;
    // With k = 4 and yimagen = 156, the line just above the image starts at 152. Lines that fall
    // outside the destination collapse to zero height and are skipped below.
    return std::clamp(d.yimagen + (linea - kLineaImagen) * d.k, 0, d.alto);
  };
  const auto izquierda = [&](int columna) {
    if (columna <= 0) return 0;
    if (columna >= kColumnasBorde) return d.ancho;
    // One column of the border map covers two emulated pixels, hence 2 * k.
    return std::clamp(d.ximagen + (columna - kColumnaImagen) * 2 * d.k, 0, d.ancho);
  };
  // One pass per colour, so that all its rectangles go to SDL in a single call; the colour already
  // laid down by the clear needs none.
  for (int color = 0; color < 8; ++color) {
    if (color == borde_.color) continue;
    tramos_.clear();
    for (int linea = 0; linea < kLineasBorde; ++linea) {
      const int y0 = arriba(linea), y1 = arriba(linea + 1);
      if (y1 <= y0) continue;
      const uint8_t* fila = borde_.colores.data() + linea * kColumnasBorde;
      const bool conimagen = linea >= kLineaImagen && linea < kLineaImagen + kAltoMapa;
      for (int c = 0; c < kColumnasBorde;) {
        if (conimagen && c == kColumnaImagen) c += kColumnasImagen;  // bajo la imagen
        if (fila[c] != color) {
          ++c;
          continue;
        }
        int fin = c + 1;
        // A run also ends where the image begins, because the jump over the image happens only
        // when c is exactly kColumnaImagen.
        while (fin < kColumnasBorde && fila[fin] == color &&
               !(conimagen && fin == kColumnaImagen)) {
          ++fin;
        }
        const int x0 = izquierda(c), x1 = izquierda(fin);
        if (x1 > x0) tramos_.push_back({x0, y0, x1 - x0, y1 - y0});
        c = fin;
      }
    }
    if (tramos_.empty()) continue;
    PonColor(pintor_, ColorRGB(color));
    SDL_RenderFillRects(pintor_, tramos_.data(), static_cast<int>(tramos_.size()));
  }
}

void Lienzo::Compone() {
  const Disposicion d = disposicion();
  PintaBorde(d);
  const SDL_Rect area{d.ximagen, d.yimagen, kAnchoMapa * d.k, kAltoMapa * d.k};
  if (imagen_ != nullptr) SDL_RenderCopy(pintor_, imagen_, nullptr, &area);
  // The array order is the stacking order: panel, message box, note.
  for (Capa& capa : capas_) {
    if (capa.hay) PintaCapa(capa, d);
  }
}

void Lienzo::PintaCapa(Capa& capa, const Disposicion& d) {
  // Texts are rendered only when the scale has changed or was reset to 0; other frames reuse the
  // textures.
  if (d.escala != capa.escalatextos) PintaTextos(capa, d.escala);
  const SDL_Rect fondo = FondoDe(capa, d);
  const auto pinta = [&](SDL_Rect r, uint32_t color) {
    r.x += fondo.x;
    r.y += fondo.y;
    PonColor(pintor_, color);
    SDL_RenderFillRect(pintor_, &r);
  };
  pinta({0, 0, fondo.w, fondo.h}, capa.panel.fondo);
  for (const Recuadro& r : capa.panel.recuadros) {
    pinta(AEscala(r.x, r.y, r.ancho, r.alto, d.escala), r.color);
  }
  for (const Texto& t : capa.textos) {
    const SDL_Rect sitio{fondo.x + t.sitio.x, fondo.y + t.sitio.y, t.sitio.w, t.sitio.h};
    SDL_RenderCopy(pintor_, t.textura, nullptr, &sitio);
  }
}

// Call it after Compone and before presenting, since SDL does not keep the back buffer's contents
// after a present.
bool Lienzo::Captura(Imagen& imagen) const {
  int ancho = 0, alto = 0;
  if (SDL_GetRendererOutputSize(pintor_, &ancho, &alto) != 0) return false;
  imagen.ancho = ancho;
  imagen.alto = alto;
  // Sized before reading because SDL writes straight into it, in rows of ancho pixels without
  // padding, as the pitch below says.
  imagen.pixeles.assign(static_cast<size_t>(ancho) * static_cast<size_t>(alto), 0);
  return SDL_RenderReadPixels(pintor_, nullptr, SDL_PIXELFORMAT_ARGB8888, imagen.pixeles.data(),
                              ancho * static_cast<int>(sizeof(uint32_t))) == 0;
}

}  // namespace velmora::plataforma
