// Ficheros .tzx (revisión 1.20): la cabecera «ZXTape!», y bloques con un byte de tipo
// delante. Suenan los de datos (normal, turbo, tono, pulsos, datos puros, grabación directa),
// las pausas y paradas, los grupos y los bucles; los de texto e información se saltan, y los
// demás también, por su largo.
#pragma once

#include <cstdint>
#include <span>
#include <string>

#include "formatos/cinta_leida.h"

namespace velmora {

// Convierte un .tzx en su señal. Con un fichero que no vale devuelve false y el motivo.
bool LeeTzx(std::span<const uint8_t> bytes, CintaLeida& cinta, std::string& motivo);

}  // namespace velmora
