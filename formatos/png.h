// Imágenes PNG: una imagen de 32 bits (0xAARRGGBB) compuesta como fichero PNG en memoria, y
// un fichero PNG cualquiera leído en una imagen así.
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "platform/imagen.h"

namespace velmora {

// Los bytes del fichero PNG de la imagen; si no se puede, false y el motivo.
bool ComponPNG(const plataforma::Imagen& imagen, std::vector<uint8_t>& png, std::string& error);

// La imagen de los bytes de un PNG (con cualquier profundidad y paleta, pasada a 32 bits); si
// no es un PNG que se pueda leer, false y el motivo.
bool LeePNG(std::span<const uint8_t> png, plataforma::Imagen& imagen, std::string& error);

}  // namespace velmora
