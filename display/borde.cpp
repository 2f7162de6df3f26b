#include "display/borde.h"

#include <algorithm>

namespace velmora {

void HazMapaBorde(BordeDelCuadro& b, uint8_t colorahora) {
  MapaBorde& mapa = b.mapa;
  // El color con que empieza el mapa: el de los cambios de antes.
  int i = 0;
  uint8_t color = b.cambios == 0 ? colorahora : b.colorinicial;
  const int32_t tfin = b.tmapa + (kLineasBorde - 1) * b.tporlinea + kColumnasBorde;
  while (i < b.cambios && b.cambio[i].t <= b.tmapa) color = b.cambio[i++].color;
  if (i == b.cambios || b.cambio[i].t >= tfin) {
    mapa.uniforme = true;
    mapa.color = color;  // lo de después del mapa ya no se ve en este cuadro
    return;
  }
  mapa.uniforme = false;
  mapa.color = color;
  uint8_t* fila = mapa.colores.data();
  for (int linea = 0; linea < kLineasBorde; ++linea, fila += kColumnasBorde) {
    const int32_t t0 = b.tmapa + linea * b.tporlinea;
    for (int c = 0; c < kColumnasBorde;) {
      while (i < b.cambios && b.cambio[i].t <= t0 + c) color = b.cambio[i++].color;
      const int fin = i < b.cambios
                          ? static_cast<int>(std::clamp<int32_t>(b.cambio[i].t - t0, c + 1,
                                                                 kColumnasBorde))
                          : kColumnasBorde;
      std::fill(fila + c, fila + fin, color);
      c = fin;
    }
  }
}

const MapaBorde& BordeDeUnColor(BordeDelCuadro& b, uint8_t color) {
  EmpiezaCuadroBorde(b, color);
  b.mapa.uniforme = true;
  b.mapa.color = color;
  return b.mapa;
}

}  // namespace velmora
