// Cifras y tamaños de fichero en el texto de los motivos: «1 byte», «27 bytes», «49.179 bytes».
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

namespace velmora {

// Un número con los miles separados por puntos: «16.777.216».
std::string TextoCifra(uint64_t n);
std::string TextoBytes(size_t n);

}  // namespace velmora
