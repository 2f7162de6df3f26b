// Imágenes PNG: una imagen de 32 bits (0xAARRGGBB) compuesta como fichero PNG en memoria.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/imagen.h"

namespace velmora {

// Los bytes del fichero PNG de la imagen; si no se puede, false y el motivo.
bool ComponPNG(const plataforma::Imagen& imagen, std::vector<uint8_t>& png, std::string& error);

}  // namespace velmora
