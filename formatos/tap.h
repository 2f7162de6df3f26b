// Ficheros .tap: bloques de la ROM uno tras otro, cada uno con su largo en dos bytes (el bajo
// primero) delante de la marca, los datos y la suma de comprobación.
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "formatos/cinta_leida.h"

namespace velmora {

// La pausa tras cada bloque de un .tap.
inline constexpr uint32_t kPausaTapMs = 1000;

// Convierte un .tap en su señal. Con un fichero que no vale devuelve false y el motivo.
bool LeeTap(std::span<const uint8_t> bytes, CintaLeida& cinta, std::string& motivo,
            const ComoLeerCinta& como = {});

// Los bytes de un .tap con esos bloques.
std::vector<uint8_t> ComponeTap(const std::vector<std::vector<uint8_t>>& bloques);

}  // namespace velmora
