// Los puertos de la máquina: lectura (teclado por el 0xFE) y escritura (borde, altavoz y la
// consola de la plataforma).
#pragma once

#include <cstdint>

namespace velmora {

struct Maquina;

// Lectura de un puerto: el byte bajo llega aquí; el alto sale del registro que diga altopuerto.
uint8_t LeePuerto(Maquina& m, uint8_t puerto);

void EscribePuerto(Maquina& m, uint8_t puerto, uint8_t valor);

// Los del modelo exacto (puertos_exactos.cpp): el puerto de 16 bits y el T del cuadro en que
// empieza el ciclo de E/S (tras la contención de la búsqueda del código).
uint8_t LeePuertoExacto(Maquina& m, uint16_t puerto, int32_t t);
void EscribePuertoExacto(Maquina& m, uint16_t puerto, uint8_t valor, int32_t t);

}  // namespace velmora
