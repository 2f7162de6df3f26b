// El borde como lo pinta el haz: cada escritura del color vale desde el punto de la pantalla
// por el que pasa el haz en su T-estado, contado desde la interrupción del cuadro. Una línea
// de la trama dura 224 T y el haz pinta 2 píxeles por T; el primer píxel de la imagen sale en
// el T 14.336 (la línea 64), y el borde izquierdo de cada línea son los 24 T de antes de su
// imagen y el derecho los 24 T de después.
#pragma once

#include <array>
#include <cstdint>

namespace velmora {

// El mapa del borde: 256 líneas (32 encima de la imagen, sus 192 y 32 debajo) de 176 columnas
// de un T, dos píxeles (24 a la izquierda, 128 bajo la imagen, 24 a la derecha).
inline constexpr int kLineasBorde = 256, kColumnasBorde = 176;
inline constexpr int kLineaImagenBorde = 32, kColumnaImagenBorde = 24, kColumnasImagenBorde = 128;
// Las cifras de los modelos de hoy (las pone PonTiemposBorde): el primer píxel, 1 T después del
// primer T contenido.
inline constexpr int32_t kTPorLinea = 224;
inline constexpr int32_t kTPrimerPixel = 14336;
// El T de la primera columna de la primera línea del mapa, y el que sigue a la última.
constexpr int32_t TMapaBorde(int32_t tprimerpixel, int32_t tporlinea) {
  return tprimerpixel - kLineaImagenBorde * tporlinea - kColumnaImagenBorde;
}
inline constexpr int32_t kTMapaBorde = TMapaBorde(kTPrimerPixel, kTPorLinea);
inline constexpr int32_t kTFinMapaBorde =
    kTMapaBorde + (kLineasBorde - 1) * kTPorLinea + kColumnasBorde;

struct MapaBorde {
  bool uniforme = true;  // todo el cuadro de un color, color; si no, colores
  uint8_t color = 7;     // con uniforme, el del borde entero; si no, el de su primera columna
  std::array<uint8_t, kLineasBorde * kColumnasBorde> colores{};  // línea a línea, 0-7
};

// Los cambios de color de un cuadro, apuntados al escribir el puerto, y el mapa que salen.
struct CambioBorde {
  int32_t t;
  uint8_t color;
};
// Una escritura del puerto tarda 11 T como poco: en un cuadro no caben más.
inline constexpr int kCambiosBorde = 8192;
struct BordeDelCuadro {
  int32_t tmapa = kTMapaBorde;  // el T de la primera columna del mapa
  int32_t tporlinea = kTPorLinea;
  uint8_t colorinicial = 7;  // el que había al empezar el cuadro
  int cambios = 0;
  std::array<CambioBorde, kCambiosBorde> cambio{};
  MapaBorde mapa;
};

// El color pasa a ser color desde el T-estado t del cuadro (t no menor que el del anterior).
inline void CambiaColorBorde(BordeDelCuadro& b, int32_t t, uint8_t color) {
  if (b.cambios == kCambiosBorde) --b.cambios;  // no debería pasar: el último manda
  b.cambio[b.cambios++] = {t, color};
}

// Pinta en b.mapa el borde del cuadro hasta ahora (colorahora, el de ahora, sigue hasta el
// final); uniforme si ningún cambio cae dentro del mapa.
void HazMapaBorde(BordeDelCuadro& b, uint8_t colorahora);
// Las cifras del modelo: el T del primer píxel de la imagen y los de una línea.
inline void PonTiemposBorde(BordeDelCuadro& b, int32_t tprimerpixel, int32_t tporlinea) {
  b.tmapa = TMapaBorde(tprimerpixel, tporlinea);
  b.tporlinea = tporlinea;
}
// Empieza un cuadro nuevo con el color de ahora.
inline void EmpiezaCuadroBorde(BordeDelCuadro& b, uint8_t colorahora) {
  b.colorinicial = colorahora;
  b.cambios = 0;
}
// Un borde entero de un color (tras cargar una instantánea), que empieza también el cuadro.
const MapaBorde& BordeDeUnColor(BordeDelCuadro& b, uint8_t color);

}  // namespace velmora
