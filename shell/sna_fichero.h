// Las instantáneas en el disco: leer un fichero entero (con un tope) y grabarlo sin perder
// nunca el que había.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <vector>

namespace velmora {

// Lee el fichero entero, hasta tope + 1 bytes (así se sabe si es más largo que tope). Si no
// puede, devuelve false y deja en error por qué, en español.
bool LeeFicheroHasta(const std::string& ruta, size_t tope, std::vector<uint8_t>& bytes,
                     std::string& error);

// Escribe los bytes en un fichero temporal junto al destino y, completo, lo pone en su lugar.
// Si algo falla devuelve false con el motivo en error y el fichero que había sigue intacto.
bool GrabaFicheroSeguro(const std::string& ruta, std::span<const uint8_t> bytes,
                        std::string& error);

}  // namespace velmora
