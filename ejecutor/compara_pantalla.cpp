#include "ejecutor/compara_pantalla.h"

#include <unordered_set>

namespace velmora {

namespace {

constexpr uint32_t kRojo = 0xFFFF0000;

// Un tercio de la luz del píxel, en gris: el fondo del mapa de las diferencias.
uint32_t Apagado(uint32_t p) {
  const uint32_t luz = (((p >> 16) & 0xFF) + ((p >> 8) & 0xFF) + (p & 0xFF)) / 9;
  return 0xFF000000u | luz << 16 | luz << 8 | luz;
}

// La celda de k x k de un píxel, contada desde el origen de la imagen (el borde queda en
// celdas de índice negativo).
int Celda(int p, int origen, int k) {
  const int d = p - origen;
  return d >= 0 ? d / k : -((-d + k - 1) / k);
}

}  // namespace

bool ComparaPantallas(const plataforma::Imagen& hecha, const plataforma::Imagen& referencia,
                      const RejillaSpectrum& r, Diferencias& d, std::string& motivo) {
  if (hecha.ancho != referencia.ancho || hecha.alto != referencia.alto) {
    motivo = "la referencia mide " + std::to_string(referencia.ancho) + " x " +
             std::to_string(referencia.alto) + " y la pantalla, " + std::to_string(hecha.ancho) +
             " x " + std::to_string(hecha.alto) + " (han de ser del mismo tipo de captura)";
    return false;
  }
  Diferencias nuevas;
  nuevas.mapa = hecha;
  std::unordered_set<int64_t> celdas;
  const int k = r.k > 0 ? r.k : 1;
  for (int y = 0; y < hecha.alto; ++y) {
    for (int x = 0; x < hecha.ancho; ++x) {
      const size_t i = static_cast<size_t>(y) * hecha.ancho + x;
      // Sólo el color: el alfa de un PNG de otro programa puede no ser el mismo.
      const bool distinto = ((hecha.pixeles[i] ^ referencia.pixeles[i]) & 0xFFFFFF) != 0;
      nuevas.mapa.pixeles[i] = distinto ? kRojo : Apagado(hecha.pixeles[i]);
      if (distinto) {
        celdas.insert(int64_t{Celda(y, r.yimagen, k)} << 32 |
                      static_cast<uint32_t>(Celda(x, r.ximagen, k)));
      }
    }
  }
  nuevas.pixeles = static_cast<int64_t>(celdas.size());
  d = std::move(nuevas);
  return true;
}

}  // namespace velmora
