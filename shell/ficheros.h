// Leer y grabar ficheros enteros, sin excepciones. Grabar nunca pierde el fichero que había:
// se escribe uno temporal al lado y, completo, se pone en su sitio.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <span>
#include <string>
#include <vector>

namespace velmora {

// Lee el fichero entero, hasta tope + 1 bytes (así se sabe si es más largo que tope). Si no
// puede, devuelve false y deja en motivo por qué, en español («no existe», «es una carpeta»…).
bool LeeFichero(const std::string& ruta, size_t tope, std::vector<uint8_t>& bytes,
                std::string& motivo);

// Graba con escribe(temporal), que escribe el fichero entero en la ruta temporal que recibe
// (ya creada, vacía, junto al destino); luego la pone en lugar del destino con los permisos
// del que había. Si algo falla devuelve false con el motivo y el fichero que había sigue igual.
bool GrabaConTemporal(const std::string& ruta,
                      const std::function<bool(const std::string& temporal)>& escribe,
                      std::string& motivo);

// Graba los bytes así.
bool GrabaFichero(const std::string& ruta, std::span<const uint8_t> bytes, std::string& motivo);

}  // namespace velmora
