// El dibujo de la composición (interfaz/dibujo.h) con un SDL_Renderer: el de la ventana o uno de
// software sobre una superficie, sin ventana. Los textos, con SDL2_ttf.
#pragma once

#include <SDL2/SDL.h>

#include <map>
#include <string>
#include <tuple>

#include "interfaz/dibujo.h"
#include "platform/imagen.h"

namespace velmora::plataforma {

class Letras;

class DibujoSDL : public Dibujo {
 public:
  // No se queda con el pintor ni con las letras (las letras pueden faltar: nullptr, y los
  // textos no se pintan).
  DibujoSDL(SDL_Renderer* pintor, Letras* letras);
  ~DibujoSDL() override;
  DibujoSDL(const DibujoSDL&) = delete;
  DibujoSDL& operator=(const DibujoSDL&) = delete;

  void PonLetras(Letras* letras);

  void Tamano(int& ancho, int& alto) const override;
  void Rellena(const Rectangulo* rectangulos, int cuantos, uint32_t color) override;
  void PonImagen(const uint8_t* mapa) override;
  void PintaImagen(const Rectangulo& destino) override;
  void Escribe(const std::string& texto, Letra letra, uint32_t color, int x, int y,
               double escala) override;
  int Ancho(const std::string& texto, Letra letra) override;

  // Lo pintado, en píxeles del destino; false si SDL falla (el motivo, en SDL_GetError).
  bool Captura(Imagen& imagen) const;

 private:
  // Cada texto se pinta una vez a su tamaño y color, y luego se copia.
  using ClaveTexto = std::tuple<std::string, Letra, uint32_t, double>;
  void OlvidaTextos();

  SDL_Renderer* pintor_;
  Letras* letras_;
  SDL_Texture* imagen_ = nullptr;
  std::map<ClaveTexto, SDL_Texture*> textos_;
};

}  // namespace velmora::plataforma
