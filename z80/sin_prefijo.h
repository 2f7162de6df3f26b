// Los 256 códigos sin prefijo (los cuatro prefijos pasan a su ejecutor).
#pragma once

#include <cstdint>

#include "z80/maquina.h"

namespace velmora {

// Ejecuta el código que está en PC; sale con PC en el último byte de la instrucción.
void EjecutaSinPrefijo(Maquina& m, uint8_t codigo);

}  // namespace velmora
