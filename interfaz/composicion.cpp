/*
 * Keeps the last map, border and overlay panels, and paints them in target pixels on a Dibujo of
 * whatever size. The setters and Refresca only store state; Compone does the drawing, back to
 * front: border, image, tape bar, then the layers by index. The layout is worked out again from
 * the target size on each paint, and PuntoDelPanel uses the same DisposicionEn and FondoDe, so a
 * click is measured against the panel where it was painted.
 */
#include "interfaz/composicion.h"

#include <algorithm>
#include <cmath>

#include "display/colores.h"

namespace velmora {

namespace {

constexpr int kAnchoMapa = 256, kAltoMapa = 192, kBytesLinea = 128;
// Dónde empieza la imagen en el mapa del borde.
constexpr int kLineaImagen = kLineaImagenBorde, kColumnaImagen = kColumnaImagenBorde,
              kColumnasImagen = kColumnasImagenBorde;

int Redondea(double v) { return static_cast<int>(std::lround(v)); }

// Los dos extremos redondeados: recuadros vecinos siguen tocándose sin huecos.
Rectangulo AEscala(int x, int y, int ancho, int alto, double escala) {
  // The width is the difference of two rounded edges, not a rounded width. At scale 1.5, x = 1 and
  // ancho = 1 give edges 2 and 3, so width 1; rounding 1.5 by itself would give 2 and overlap the
  // neighbour that starts at 3.
  const int x0 = Redondea(x * escala), y0 = Redondea(y * escala);
  return {x0, y0, Redondea((x + ancho) * escala) - x0, Redondea((y + alto) * escala) - y0};
}

}  // namespace

void PasaMapa(const uint8_t* mapa, const std::array<uint32_t, 16>& paleta, uint32_t* pixeles,
              int paso) {
  for (int y = 0; y < kAltoMapa; ++y) {
    const uint8_t* origen = mapa + (kAltoMapa - 1 - y) * kBytesLinea;  // la de abajo primero
    // paso counts uint32_t elements, not bytes, and must be at least 256 or each row would
    // overwrite the end of the one above.
    uint32_t* linea = pixeles + y * paso;
    for (int k = 0; k < kBytesLinea; ++k) {
      // The high nibble is the left pixel: byte 0x2F gives paleta[2] and then paleta[15].
      linea[2 * k] = paleta[origen[k] >> 4];
      linea[2 * k + 1] = paleta[origen[k] & 15];
    }
  }
}

Disposicion Dispon(int ancho, int alto, bool pantallacompleta) {
  const int borde = pantallacompleta ? kBordeCompleta : kBordeVentana;
  const Forma& forma = pantallacompleta ? kForm12 : kForm3;
  Disposicion d;
  d.ancho = ancho;
  d.alto = alto;
  // Integer division keeps the pixels square and whole: a window of 817 x 625 gives min(817 / 272,
  // 625 / 208) = 3. In a target smaller than the image k stays at 1 and ximagen or yimagen turns
  // negative, which PintaBorde allows for by clamping.
  d.k = std::max(1, std::min(ancho / (kAnchoMapa + 2 * borde), alto / (kAltoMapa + 2 * borde)));
  d.ximagen = (ancho - kAnchoMapa * d.k) / 2;
  d.yimagen = (alto - kAltoMapa * d.k) / 2;
  // Unlike k this may be fractional; the smaller ratio makes a panel as big as the design form fit
  // both ways.
  d.escala =
      std::min(static_cast<double>(ancho) / forma.ancho, static_cast<double>(alto) / forma.alto);
  return d;
}

// The panel is copied, so the caller need not keep its own. Refresca does not look at layers:
// after changing one, the form has to be composed again whatever Refresca returns.
void Composicion::PonCapa(int capa, const plataforma::Panel* panel) {
  capas_[capa].hay = panel != nullptr;
  if (panel != nullptr) capas_[capa].panel = *panel;
}

Rectangulo Composicion::FondoDe(int capa, const Disposicion& d) const {
  const plataforma::Panel& panel = capas_[capa].panel;
  Rectangulo fondo = AEscala(0, 0, panel.ancho, panel.alto, d.escala);
  fondo.x = (d.ancho - fondo.ancho) / 2;
  // La nota, al pie de la imagen, sobre el borde de abajo.
  fondo.y =
      capa == kCapaNota ? d.alto - fondo.alto - Redondea(16 * d.escala) : (d.alto - fondo.alto) / 2;
  return fondo;
}

void Composicion::PuntoDelPanel(int ancho, int alto, double x, double y, int& xpanel,
                                int& ypanel) const {
  const Disposicion d = DisposicionEn(ancho, alto);
  // With a box open the point belongs to it, even over the panel. With neither, the result means
  // nothing, so HayPanel should be asked first.
  const Rectangulo fondo = FondoDe(capas_[kCapaCaja].hay ? kCapaCaja : kCapaPanel, d);
  // floor, not a plain cast: half a pixel left of the panel must give -1, while a cast would give
  // 0 and count as inside.
  xpanel = static_cast<int>(std::floor((x - fondo.x) / d.escala));
  ypanel = static_cast<int>(std::floor((y - fondo.y) / d.escala));
}

bool Composicion::Refresca(const uint8_t* mapa, const MapaBorde& borde) {
  const bool mapanuevo = mapa != nullptr && !std::equal(mapa, mapa + kBytesMapa, mapa_.begin());
  // While the border is uniform its colores are neither compared nor copied, so those in borde_
  // may be stale; leaving uniform counts as a change and brings fresh ones.
  const bool bordenuevo = borde.color != borde_.color || borde.uniforme != borde_.uniforme ||
                          (!borde.uniforme && borde.colores != borde_.colores);
  if (!mapanuevo && !bordenuevo) return false;
  if (mapanuevo) {
    std::copy_n(mapa, kBytesMapa, mapa_.begin());
    // Stays set until Compone hands the map over, so several refreshes before one paint send just
    // the last map.
    mapanuevo_ = true;
  }
  borde_.color = borde.color;
  borde_.uniforme = borde.uniforme;
  if (!borde.uniforme) borde_.colores = borde.colores;
  return true;
}

void Composicion::PintaBorde(Dibujo& dibujo, const Disposicion& d) {
  // Todo el destino del color del borde; si va por líneas, encima van los tramos de otro color.
  const Rectangulo todo{0, 0, d.ancho, d.alto};
  dibujo.Rellena(&todo, 1, ColorRGB(borde_.color));
  if (borde_.uniforme) return;
  // Cada línea del mapa es una banda de k filas; la primera y la última llegan hasta el
  // borde del destino, y lo mismo las columnas de los lados.
  const auto arriba = [&](int linea) {
    if (linea <= 0) return 0;
    if (linea >= kLineasBorde) return d.alto;
    // In the 817 x 625 window (k 3, yimagen 24) the line after kLineaImagen starts at 27. A line
    // nine above the image would start at -3 and is clamped to 0; bands left without height are
    // skipped below.
    return std::clamp(d.yimagen + (linea - kLineaImagen) * d.k, 0, d.alto);
  };
  const auto izquierda = [&](int columna) {
    if (columna <= 0) return 0;
    if (columna >= kColumnasBorde) return d.ancho;
    return std::clamp(d.ximagen + (columna - kColumnaImagen) * 2 * d.k, 0, d.ancho);
  };
  // Runs are gathered by colour so that each colour needs one Rellena call at most.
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
        // On image lines a run also ends where the image begins, so the left and right sides
        // become separate rectangles.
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
    dibujo.Rellena(tramos_.data(), static_cast<int>(tramos_.size()), ColorRGB(color));
  }
}

void Composicion::Compone(Dibujo& dibujo) {
  int ancho = 0, alto = 0;
  dibujo.Tamano(ancho, alto);
  const Disposicion d = DisposicionEn(ancho, alto);
  // The Dibujo must keep the image between calls, since it is sent again only when the map
  // changes. There is one flag for all, so a second Dibujo would not get a map already sent to the
  // first.
  if (mapanuevo_) {
    dibujo.PonImagen(mapa_.data());
    mapanuevo_ = false;
  }
  PintaBorde(dibujo, d);
  // Has to follow PintaBorde, whose first fill covers the whole target.
  dibujo.PintaImagen({d.ximagen, d.yimagen, kAnchoMapa * d.k, kAltoMapa * d.k});
  if (haycinta_) PintaProgresoCinta(dibujo, d);
  for (int capa = 0; capa < static_cast<int>(capas_.size()); ++capa) {
    if (capas_[capa].hay) PintaCapa(dibujo, capa, d);
  }
}

void Composicion::PonProgresoCinta(const plataforma::ProgresoCinta* progreso) {
  haycinta_ = progreso != nullptr;
  if (progreso != nullptr) cinta_ = *progreso;
}

void Composicion::PintaProgresoCinta(Dibujo& dibujo, const Disposicion& d) {
  const int alto = std::max(3, Redondea(4 * d.escala));
  const int y = d.alto - alto - std::max(3, Redondea(8 * d.escala));
  // At 817 x 625 the bar is 4 high at y = 613 and the image ends at 600, so it fits; the -1 counts
  // the black edge.
  if (y - 1 < d.yimagen + kAltoMapa * d.k) return;  // sin borde debajo, no cabe
  const int ancho = kAnchoMapa * d.k;
  const int hecho = static_cast<int>(std::clamp(cinta_.parte, 0.0, 1.0) * ancho);
  // Con un filo negro alrededor, que la separa de las rayas de un cargador.
  const Rectangulo filo{d.ximagen - 1, y - 1, ancho + 2, alto + 2};
  const Rectangulo sonado{d.ximagen, y, hecho, alto}, falta{d.ximagen + hecho, y, ancho - hecho, alto};
  dibujo.Rellena(&filo, 1, 0x000000);
  dibujo.Rellena(&falta, 1, 0x606060);
  dibujo.Rellena(&sonado, 1, 0x00C000);
  std::vector<Rectangulo> muescas;
  for (const double inicio : cinta_.inicios) {
    const int x = d.ximagen + static_cast<int>(std::clamp(inicio, 0.0, 1.0) * ancho);
    // A block starting at the left end gets no notch, nor does one whose offset truncates to 0.
    if (x > d.ximagen) muescas.push_back({x, y, 1, alto});
  }
  if (!muescas.empty()) dibujo.Rellena(muescas.data(), static_cast<int>(muescas.size()), 0x202020);
}

void Composicion::PintaCapa(Dibujo& dibujo, int capa, const Disposicion& d) {
  const plataforma::Panel& panel = capas_[capa].panel;
  const Rectangulo fondo = FondoDe(capa, d);
  const auto pinta = [&](Rectangulo r, uint32_t color) {
    r.x += fondo.x;
    r.y += fondo.y;
    dibujo.Rellena(&r, 1, color);
  };
  pinta({0, 0, fondo.ancho, fondo.alto}, panel.fondo);
  // Painted in list order, so a later rectangle covers an earlier one, as the highlighted row of a
  // list needs.
  for (const plataforma::Recuadro& r : panel.recuadros) {
    pinta(AEscala(r.x, r.y, r.ancho, r.alto, d.escala), r.color);
  }
  // Las letras, al tamaño del destino: nítidas, no un mapa de bits ampliado.
  for (const plataforma::Etiqueta& e : panel.etiquetas) {
    if (e.texto.empty()) continue;
    dibujo.Escribe(e.texto, e.letra, e.color, fondo.x + Redondea(e.x * d.escala),
                   fondo.y + Redondea(e.y * d.escala), d.escala);
  }
}

}  // namespace velmora
