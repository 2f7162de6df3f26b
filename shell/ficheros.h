// Leer y guardar ficheros enteros. Guardar nunca pierde el fichero que había: se escribe uno
// temporal al lado y, completo, se pone en su sitio.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace velmora {

bool LeeFichero(const std::string& ruta, std::vector<uint8_t>& bytes, std::string& error);
bool GuardaFichero(const std::string& ruta, const std::vector<uint8_t>& bytes, std::string& error);
// Guarda con escribe(temporal), que escribe el fichero entero en la ruta temporal que recibe.
bool GuardaConTemporal(const std::string& ruta, const std::function<bool(const std::string&)>& escribe,
                       std::string& error);

}  // namespace velmora
