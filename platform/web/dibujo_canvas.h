// El dibujo de la composición (interfaz/dibujo.h) en el lienzo 2D de la página: la imagen
// pasa por un lienzo de 256 x 192 y se amplía sin suavizar; los textos, con las letras del
// navegador (las mismas familias que la ventana: «Arial Black» o DejaVu Sans en negrita).
#pragma once

#include <cstdint>
#include <vector>

#include "interfaz/dibujo.h"

namespace velmora::plataforma {

class DibujoCanvas : public Dibujo {
 public:
  void Tamano(int& ancho, int& alto) const override;
  void Rellena(const Rectangulo* rectangulos, int cuantos, uint32_t color) override;
  void PonImagen(const uint8_t* mapa) override;
  void PintaImagen(const Rectangulo& destino) override;
  void Escribe(const std::string& texto, Letra letra, uint32_t color, int x, int y,
               double escala) override;
  int Ancho(const std::string& texto, Letra letra) override;

 private:
  std::vector<uint32_t> pixeles_ = std::vector<uint32_t>(256 * 192);  // RGBA, como ImageData
};

}  // namespace velmora::plataforma
