// La composición de la ventana con un SDL_Renderer, la misma en pantalla y sin ventana: el
// borde, la imagen de 256 x 192 ampliada tres veces y el panel modal encima.
#pragma once

#include <SDL2/SDL.h>

#include <array>
#include <cstdint>
#include <vector>

#include "display/pantalla.h"
#include "platform/plataforma.h"

namespace velmora::plataforma {

class Letras;

// Una de las dos formas: su tamaño lógico y dónde va el área de imagen de 768 x 576.
struct Forma {
  int ancho, alto;
  int ximagen, yimagen;
};
inline constexpr int kAnchoImagen = 768, kAltoImagen = 576;
inline constexpr Forma kForm12{1024, 768, 128, 96};  // pantalla completa
inline constexpr Forma kForm3{817, 625, 24, 24};     // ventana

class Lienzo {
 public:
  // No se queda con el pintor ni con las letras (las letras pueden faltar: nullptr).
  Lienzo(SDL_Renderer* pintor, const Letras* letras);
  ~Lienzo();
  Lienzo(const Lienzo&) = delete;
  Lienzo& operator=(const Lienzo&) = delete;

  void PonLetras(const Letras* letras) { letras_ = letras; }
  void PonForma(bool pantallacompleta);
  const Forma& forma() const { return forma_; }

  // Pasa el mapa de 4 bits (192 líneas de 128 bytes, la de abajo primero) a la imagen.
  void CopiaMapa(const uint8_t* mapa);
  // Un refresco: toma el mapa (sin mapa se queda la imagen anterior) y el borde (0-15).
  // Devuelve si la forma cambió; si no, no hace falta volver a componerla ni presentarla.
  bool Refresca(const uint8_t* mapa, uint8_t colorborde);
  // El panel que va encima (nullptr: ninguno); sus textos se pintan aquí una vez.
  void PonPanel(const Panel* panel);
  bool HayPanel() const { return haypanel_; }
  // Esquina del panel en coordenadas de la forma (centrado sobre ella).
  SDL_Point OrigenPanel() const;

  // Pinta la forma entera con el último borde; no la presenta.
  void Compone();
  // Lo compuesto, en píxeles del destino (nullptr si SDL falla); quien llama la libera.
  SDL_Surface* Captura() const;

 private:
  struct Texto {
    SDL_Texture* textura;
    SDL_Rect sitio;  // en el panel
  };
  void BorraTextos();

  SDL_Renderer* pintor_;
  const Letras* letras_;
  SDL_Texture* imagen_ = nullptr;
  std::array<uint8_t, kBytesMapa> mapa_{};  // el último copiado a la imagen
  Forma forma_ = kForm12;
  uint8_t colorborde_ = 7;  // blanco hasta la primera escritura del borde
  bool haypanel_ = false;
  Panel panel_;
  std::vector<Texto> textos_;
};

}  // namespace velmora::plataforma
