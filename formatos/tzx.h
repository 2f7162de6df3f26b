// Ficheros .tzx (revisión 1.20): la cabecera «ZXTape!», y bloques con un byte de tipo
// delante. Suenan los de datos (normal, turbo, tono, pulsos, datos puros, grabación directa,
// grabación CSW y datos generalizados), las pausas y paradas y el nivel; se siguen los grupos,
// los bucles, los saltos, las llamadas y sus vueltas, y los bloques de elegir (la opción que se
// pida, o la primera). Los de texto e información no suenan; de los demás que no suenan
// (información propia, instantáneas, los de otras máquinas, los desconocidos) queda una nota.
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "formatos/cinta_leida.h"

namespace velmora {

// Convierte un .tzx en su señal. Con un fichero que no vale devuelve false y el motivo.
bool LeeTzx(std::span<const uint8_t> bytes, CintaLeida& cinta, std::string& motivo,
            const ComoLeerCinta& como = {});

// Los textos de las opciones del primer bloque de elegir (0x28), en orden; vacío si no hay
// ninguno (o el fichero no vale).
std::vector<std::string> OpcionesDeEleccion(std::span<const uint8_t> bytes);

}  // namespace velmora
