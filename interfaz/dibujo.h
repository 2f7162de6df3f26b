// Lo poco que un back end sabe pintar: rectángulos de un color, la imagen del Spectrum ampliada
// y textos en las dos letras de los paneles. La composición (composicion.h) pinta con esto el
// borde, la imagen y los paneles igual en la ventana SDL, sin ventana y en la página web.
#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "platform/plataforma.h"

namespace velmora {

// En píxeles del destino.
struct Rectangulo {
  int x = 0, y = 0, ancho = 0, alto = 0;
};

class Dibujo {
 public:
  virtual ~Dibujo() = default;

  // El tamaño del destino en píxeles.
  virtual void Tamano(int& ancho, int& alto) const = 0;
  // Rellena los rectángulos de un color 0xRRGGBB.
  virtual void Rellena(const Rectangulo* rectangulos, int cuantos, uint32_t color) = 0;
  // Toma la imagen de 256 x 192 del mapa de 4 bits (192 líneas de 128 bytes, la de abajo
  // primero; véase PasaMapa) y la pinta ampliada, sin suavizar, en destino.
  virtual void PonImagen(const uint8_t* mapa) = 0;
  virtual void PintaImagen(const Rectangulo& destino) = 0;
  // Un texto con su esquina de arriba a la izquierda en (x, y), con la letra al tamaño del
  // diseño por la escala.
  virtual void Escribe(const std::string& texto, plataforma::Letra letra, uint32_t color, int x,
                       int y, double escala) = 0;
  // Lo que mide el texto en píxeles del diseño (a escala 1).
  virtual int Ancho(const std::string& texto, plataforma::Letra letra) = 0;
};

// Pasa el mapa de 4 bits a píxeles de 32 bits con la paleta de 16 colores del back end, fila a
// fila desde arriba, cada fila a paso píxeles de la anterior.
void PasaMapa(const uint8_t* mapa, const std::array<uint32_t, 16>& paleta, uint32_t* pixeles,
              int paso);

}  // namespace velmora
