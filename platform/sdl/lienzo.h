// La composición de la ventana con un SDL_Renderer, la misma en pantalla y sin ventana: el
// borde, la imagen de 256 x 192 ampliada un número entero de veces y el panel modal encima,
// todo en píxeles del destino.
#pragma once

#include <SDL2/SDL.h>

#include <array>
#include <cstdint>
#include <vector>

#include "display/borde.h"
#include "display/pantalla.h"
#include "platform/imagen.h"
#include "platform/plataforma.h"

namespace velmora::plataforma {

class Letras;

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

class Lienzo {
 public:
  // No se queda con el pintor ni con las letras (las letras pueden faltar: nullptr).
  Lienzo(SDL_Renderer* pintor, Letras* letras);
  ~Lienzo();
  Lienzo(const Lienzo&) = delete;
  Lienzo& operator=(const Lienzo&) = delete;

  void PonLetras(Letras* letras);
  void PonForma(bool pantallacompleta);
  // La de ahora, medida en el destino del pintor.
  Disposicion disposicion() const;

  // Pasa el mapa de 4 bits (192 líneas de 128 bytes, la de abajo primero) a la imagen.
  void CopiaMapa(const uint8_t* mapa);
  // Un refresco: toma el mapa (sin mapa se queda la imagen anterior) y el borde, de un color o
  // línea a línea (las líneas y columnas de fuera del mapa, del color de la más cercana).
  // Devuelve si la forma cambió; si no, no hace falta volver a componerla ni presentarla.
  bool Refresca(const uint8_t* mapa, const MapaBorde& borde);
  // El panel que va encima (nullptr: ninguno); sus textos se pintan a la escala del destino.
  void PonPanel(const Panel* panel);
  // Una caja de mensaje, encima del panel si lo hay; también centrada.
  void PonCaja(const Panel* caja);
  // Una nota al pie, encima de todo, que no atiende al ratón.
  void PonNota(const Panel* nota);
  // ¿Hay un panel o una caja que atienda al ratón?
  bool HayPanel() const { return capas_[kCapaPanel].hay || capas_[kCapaCaja].hay; }
  // Un punto de la ventana (en sus coordenadas, que en pantallas densas no son píxeles) en
  // coordenadas del diseño de la caja, si la hay, o del panel.
  SDL_Point PuntoDelPanel(int x, int y) const;

  // Pinta la forma entera con el último borde; no la presenta.
  void Compone();
  // Lo compuesto, en píxeles del destino; false si SDL falla (el motivo, en SDL_GetError).
  bool Captura(Imagen& imagen) const;

 private:
  struct Texto {
    SDL_Texture* textura;
    SDL_Rect sitio;  // en el panel, ya a escala
  };
  // Lo que va sobre la imagen: el panel, la caja de mensaje y la nota, por orden.
  struct Capa {
    bool hay = false;
    bool abajo = false;  // al pie del destino; si no, centrada
    Panel panel;
    std::vector<Texto> textos;
    double escalatextos = 0;  // a la que se pintaron los textos
  };
  static constexpr int kCapaPanel = 0, kCapaCaja = 1, kCapaNota = 2;
  void PonCapa(Capa& capa, const Panel* panel);
  static void BorraTextos(Capa& capa);
  void PintaTextos(Capa& capa, double escala);
  void PintaCapa(Capa& capa, const Disposicion& d);
  // Dónde va la esquina de la capa en el destino, y su fondo a escala.
  SDL_Rect FondoDe(const Capa& capa, const Disposicion& d) const;
  void PintaBorde(const Disposicion& d);
  SDL_Rect AEscala(int x, int y, int ancho, int alto, double escala) const;

  SDL_Renderer* pintor_;
  Letras* letras_;
  SDL_Texture* imagen_ = nullptr;
  std::array<uint8_t, kBytesMapa> mapa_{};  // el último copiado a la imagen
  bool pantallacompleta_ = true;
  MapaBorde borde_;                // blanco hasta la primera escritura del borde
  std::vector<SDL_Rect> tramos_;  // del borde de un color, para pintarlos de una vez
  std::array<Capa, 3> capas_;
};

}  // namespace velmora::plataforma
