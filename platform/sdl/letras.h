// Las dos letras de los paneles, buscadas con fontconfig y abiertas con SDL2_ttf al tamaño
// con que se pintan.
#pragma once

#include <SDL2/SDL_ttf.h>

#include <string>

#include "platform/plataforma.h"

namespace velmora::plataforma {

// El fichero de la familia pedida si está instalada; si no, el de la alternativa (o "").
std::string BuscaLetra(const std::string& familia, const std::string& alternativa);

class Letras {
 public:
  Letras();  // necesita TTF_Init
  ~Letras();
  Letras(const Letras&) = delete;
  Letras& operator=(const Letras&) = delete;

  // Las pone al tamaño de la escala (1: el del diseño de los paneles).
  void PonEscala(double escala);
  // nullptr si no se encontró ninguna letra para ese uso.
  TTF_Font* De(Letra letra) const { return letra == Letra::Grande ? grande_ : pequena_; }
  // Lo que mide el texto en píxeles del diseño (a escala 1), sea cual sea la escala de ahora.
  int Ancho(const std::string& texto, Letra letra) const;

 private:
  TTF_Font* grande_ = nullptr;
  TTF_Font* pequena_ = nullptr;
  double escala_ = 1;
};

}  // namespace velmora::plataforma
