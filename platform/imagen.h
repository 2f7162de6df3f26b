// Una imagen en píxeles de 32 bits: lo que se guarda con --guarda-pantalla, sea de la ventana o
// compuesto sin ella. No depende de SDL, para que el ejecutor sin ventana la escriba sin cargarla.
#pragma once

#include <cstdint>
#include <vector>

namespace velmora::plataforma {

struct Imagen {
  int ancho = 0, alto = 0;
  std::vector<uint32_t> pixeles;  // 0xAARRGGBB, fila a fila desde arriba, sin relleno
};

}  // namespace velmora::plataforma
