// La composición de la forma, la misma en la ventana, sin ventana y en la página: el borde, la
// imagen de 256 x 192 ampliada un número entero de veces y, encima, el panel, la caja de
// mensaje y la nota, todo en píxeles del destino y pintado por un Dibujo (dibujo.h).
#pragma once

#include <array>
#include <cstdint>
#include <vector>

#include "display/borde.h"
#include "display/pantalla.h"
#include "interfaz/dibujo.h"
#include "platform/plataforma.h"

namespace velmora {

// Una de las dos formas tal como se diseñaron: su tamaño y dónde va el área de imagen de
// 768 x 576. Los paneles se diseñan sobre ellas y se pintan a la escala del destino.
struct Forma {
  int ancho, alto;
  int ximagen, yimagen;
};
inline constexpr int kAnchoImagen = 768, kAltoImagen = 576;
inline constexpr Forma kForm12{1024, 768, 128, 96};  // pantalla completa
inline constexpr Forma kForm3{817, 625, 24, 24};     // ventana

// El borde que se ve alrededor de la imagen, en píxeles emulados: el mínimo con que se elige
// la ampliación (32 en pantalla completa; 8 en la ventana, que así queda a tres veces).
inline constexpr int kBordeCompleta = 32, kBordeVentana = 8;

// Cómo se reparte un destino: cada píxel emulado es un cuadrado de k x k píxeles, la imagen
// centrada y el borde hasta los bordes; los paneles, centrados, a la escala del destino.
struct Disposicion {
  int ancho = 0, alto = 0;  // del destino
  int k = 3;
  int ximagen = 0, yimagen = 0;
  double escala = 1;  // de los paneles respecto a la forma de diseño
};
// La mayor k con la que la imagen y su borde mínimo caben (1 como poco).
Disposicion Dispon(int ancho, int alto, bool pantallacompleta);

class Composicion {
 public:
  void PonForma(bool pantallacompleta) { pantallacompleta_ = pantallacompleta; }
  bool pantallacompleta() const { return pantallacompleta_; }
  // La de ahora en un destino de ese tamaño.
  Disposicion DisposicionEn(int ancho, int alto) const {
    return Dispon(ancho, alto, pantallacompleta_);
  }

  // Un refresco: toma el mapa (sin mapa se queda la imagen anterior) y el borde, de un color o
  // línea a línea (las líneas y columnas de fuera del mapa, del color de la más cercana).
  // Devuelve si la forma cambió; si no, no hace falta volver a componerla ni presentarla.
  bool Refresca(const uint8_t* mapa, const MapaBorde& borde);
  // El último mapa tomado (negro hasta el primero).
  const uint8_t* mapa() const { return mapa_.data(); }
  // El panel que va encima (nullptr: ninguno); sus textos se pintan a la escala del destino.
  void PonPanel(const plataforma::Panel* panel) { PonCapa(kCapaPanel, panel); }
  // Una caja de mensaje, encima del panel si lo hay; también centrada.
  void PonCaja(const plataforma::Panel* caja) { PonCapa(kCapaCaja, caja); }
  // Una nota al pie, encima de todo, que no atiende al ratón.
  void PonNota(const plataforma::Panel* nota) { PonCapa(kCapaNota, nota); }
  // La barra de la cinta que suena (nullptr: ninguna): fina, bajo la imagen, en medio del borde
  // de abajo, tan ancha como la imagen; lo sonado en verde, lo que falta en gris, y una
  // muesca donde empieza cada bloque.
  void PonProgresoCinta(const plataforma::ProgresoCinta* progreso);
  // ¿Hay un panel o una caja que atienda al ratón?
  bool HayPanel() const { return capas_[kCapaPanel].hay || capas_[kCapaCaja].hay; }
  // Un punto del destino (ancho x alto píxeles) en coordenadas del diseño de la caja, si la
  // hay, o del panel.
  void PuntoDelPanel(int ancho, int alto, double x, double y, int& xpanel, int& ypanel) const;

  // Pinta la forma entera con el último borde y el último mapa (si el dibujo aún no lo tiene).
  void Compone(Dibujo& dibujo);

 private:
  // Lo que va sobre la imagen: el panel, la caja de mensaje y la nota, por orden.
  struct Capa {
    bool hay = false;
    plataforma::Panel panel;
  };
  static constexpr int kCapaPanel = 0, kCapaCaja = 1, kCapaNota = 2;
  void PonCapa(int capa, const plataforma::Panel* panel);
  void PintaCapa(Dibujo& dibujo, int capa, const Disposicion& d);
  // Dónde va la capa en el destino, con su fondo a escala.
  Rectangulo FondoDe(int capa, const Disposicion& d) const;
  void PintaBorde(Dibujo& dibujo, const Disposicion& d);
  void PintaProgresoCinta(Dibujo& dibujo, const Disposicion& d);

  std::array<uint8_t, kBytesMapa> mapa_{};  // el último tomado
  bool mapanuevo_ = true;                   // el dibujo aún no lo tiene
  bool pantallacompleta_ = true;
  MapaBorde borde_;                 // blanco hasta la primera escritura del borde
  std::vector<Rectangulo> tramos_;  // del borde de un color, para pintarlos de una vez
  std::array<Capa, 3> capas_;
  bool haycinta_ = false;
  plataforma::ProgresoCinta cinta_;
};

}  // namespace velmora
