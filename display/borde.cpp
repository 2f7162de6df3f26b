#include "display/borde.h"

#include <algorithm>

namespace velmora {

void HazMapaBorde(BordeDelCuadro& b, uint8_t colorahora) {
  MapaBorde& mapa = b.mapa;
  // El color con que empieza el mapa: el de los cambios de antes.
  int i = 0;
  uint8_t color = b.cambios == 0 ? colorahora : b.colorinicial;
  while (i < b.cambios && b.cambio[i].t <= kTMapaBorde) color = b.cambio[i++].color;
  if (i == b.cambios || b.cambio[i].t >= kTFinMapaBorde) {
    mapa.uniforme = true;
    mapa.color = color;  // lo de después del mapa ya no se ve en este cuadro
    return;
  }
  mapa.uniforme = false;
  mapa.color = color;
  uint8_t* fila = mapa.colores.data();
  for (int linea = 0; linea < kLineasBorde; ++linea, fila += kColumnasBorde) {
    const int32_t t0 = kTMapaBorde + linea * kTPorLinea;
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
