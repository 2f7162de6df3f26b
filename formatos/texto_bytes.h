// Tamaños de fichero en el texto de los motivos: «1 byte», «27 bytes», «49.179 bytes».
#pragma once

#include <cstddef>
#include <string>

namespace velmora {

std::string TextoBytes(size_t n);

}  // namespace velmora
