// Escritura de puertos: borde y nivel del altavoz por el puerto 0xFE.
#pragma once

#include <cstdint>

namespace velmora {

struct Maquina;

void EscribePuerto(Maquina& m, uint8_t puerto, uint8_t valor);

}  // namespace velmora
