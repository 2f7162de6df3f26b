/*
 * Draws the composition on the page's 2D canvas by passing numbers and memory addresses from C++
 * to small JavaScript functions that work on Module.velmora. The machine's image goes in two
 * steps: PonImagen converts the map to RGBA and loads it into a small canvas, and PintaImagen
 * enlarges that canvas onto the visible one, so PintaImagen shows whatever was loaded last. Text
 * is measured and drawn with the same font chooser, which keeps widths and drawing in agreement.
 */
#include "platform/web/dibujo_canvas.h"

#include <emscripten.h>

#include <algorithm>
#include <array>

#include "display/colores.h"

namespace velmora::plataforma {

namespace {

// Los 16 colores como los bytes R, G, B, A de ImageData (un uint32_t de WebAssembly, que es
// little-endian: 0xAABBGGRR).
constexpr std::array<uint32_t, 16> kPaletaRGBA = [] {
  std::array<uint32_t, 16> t{};
  for (int i = 0; i < 16; ++i) {
    const uint32_t c = ColorRGB(i);
    // Red and blue trade places and alpha is set to opaque: 0x123456 becomes 0xFF563412, stored in
    // memory as 12 34 56 FF.
    t[i] = 0xFF000000u | (c & 0xFF) << 16 | (c & 0xFF00) | (c >> 16 & 0xFF);
  }
  return t;
}();

// Las dos letras de los paneles, en píxeles del diseño (18 y 8,25 puntos a 96 por pulgada).
int PixelesDe(Letra letra) { return letra == Letra::Grande ? 24 : 11; }

}  // namespace

EM_JS(int, velmora_ancho_lienzo, (), { return Module.velmora.lienzo.width; });
EM_JS(int, velmora_alto_lienzo, (), { return Module.velmora.lienzo.height; });
// The address counts bytes and HEAP32 counts 32-bit integers, hence the shift by 2. Each rectangle
// takes four integers: x, y, width and height. The colour is padded to six digits because 0x0000FF
// would otherwise give «#ff», which is not a valid colour.
EM_JS(void, velmora_rellena, (const int* rectangulos, int cuantos, int color), {
  const v = Module.velmora;
  v.pincel.fillStyle = "#" + (color >>> 0).toString(16).padStart(6, "0");
  const r = HEAP32.subarray(rectangulos >> 2, (rectangulos >> 2) + 4 * cuantos);
  for (let i = 0; i < 4 * cuantos; i += 4) v.pincel.fillRect(r[i], r[i + 1], r[i + 2], r[i + 3]);
});
// Copies 256 x 192 x 4 = 196608 bytes out of WebAssembly memory, so the C++ buffer can be reused
// afterwards.
EM_JS(void, velmora_pon_imagen, (const uint32_t* pixeles), {
  const v = Module.velmora;
  v.datosimagen.data.set(HEAPU8.subarray(pixeles, pixeles + 256 * 192 * 4));
  v.pincelimagen.putImageData(v.datosimagen, 0, 0);
});
// Smoothing is turned off at each draw because resizing a canvas resets its context state.
EM_JS(void, velmora_pinta_imagen, (int x, int y, int ancho, int alto), {
  const v = Module.velmora;
  v.pincel.imageSmoothingEnabled = false;
  v.pincel.drawImage(v.lienzoimagen, x, y, ancho, alto);
});
EM_JS(void, velmora_escribe, (const char* texto, int grande, int pixeles, int color, int x, int y), {
  const v = Module.velmora;
  // (x, y) es lo alto de la letra, como en la ventana: la línea de base va su ascenso más abajo.
  v.pincel.font = v.letra(grande, pixeles);
  v.pincel.textBaseline = "alphabetic";
  v.pincel.fillStyle = "#" + (color >>> 0).toString(16).padStart(6, "0");
  const cadena = UTF8ToString(texto);
  v.pincel.fillText(cadena, x, y + v.pincel.measureText(cadena).fontBoundingBoxAscent);
});
EM_JS(double, velmora_mide, (const char* texto, int grande, int pixeles), {
  const v = Module.velmora;
  v.pincel.font = v.letra(grande, pixeles);
  return v.pincel.measureText(UTF8ToString(texto)).width;
});

void DibujoCanvas::Tamano(int& ancho, int& alto) const {
  ancho = velmora_ancho_lienzo();
  alto = velmora_alto_lienzo();
}

void DibujoCanvas::Rellena(const Rectangulo* rectangulos, int cuantos, uint32_t color) {
  // The JavaScript side reads the rectangles as a plain run of integers; this stops the build if
  // padding or another field breaks that layout.
  static_assert(sizeof(Rectangulo) == 4 * sizeof(int));
  velmora_rellena(reinterpret_cast<const int*>(rectangulos), cuantos, static_cast<int>(color));
}

void DibujoCanvas::PonImagen(const uint8_t* mapa) {
  PasaMapa(mapa, kPaletaRGBA, pixeles_.data(), 256);
  velmora_pon_imagen(pixeles_.data());
}

void DibujoCanvas::PintaImagen(const Rectangulo& d) {
  velmora_pinta_imagen(d.x, d.y, d.ancho, d.alto);
}

void DibujoCanvas::Escribe(const std::string& texto, Letra letra, uint32_t color, int x, int y,
                           double escala) {
  // Rounds to the nearest pixel, and never below 1: small letters at scale 1.5 give 16.5 + 0.5 =
  // 17.
  const int pixeles = std::max(1, static_cast<int>(PixelesDe(letra) * escala + 0.5));
  velmora_escribe(texto.c_str(), letra == Letra::Grande, pixeles, static_cast<int>(color), x, y);
}

int DibujoCanvas::Ancho(const std::string& texto, Letra letra) {
  const double ancho = velmora_mide(texto.c_str(), letra == Letra::Grande, PixelesDe(letra));
  // Rounds up so that the text fits in the width returned: 40.2 gives 41, while an exact 40 stays
  // 40.
  return static_cast<int>(ancho + 0.999);
}

}  // namespace velmora::plataforma
