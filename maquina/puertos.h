// Los puertos de la máquina: lectura (teclado por el 0xFE) y escritura (borde, altavoz y la
// consola de la plataforma).
#pragma once

#include <cstdint>

namespace velmora {

struct Maquina;

// Lectura de un puerto: el byte bajo llega aquí; el alto sale del registro que diga altopuerto.
uint8_t LeePuerto(Maquina& m, uint8_t puerto);

void EscribePuerto(Maquina& m, uint8_t puerto, uint8_t valor);

}  // namespace velmora
