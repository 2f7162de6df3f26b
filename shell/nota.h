// Una nota breve en la ventana (dónde ha ido una cinta grabada): un panel pequeño encima de la
// pantalla unos segundos, sin parar la máquina ni quitarle las teclas.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "interfaz/nota.h"

namespace velmora {

struct Programa;

inline constexpr int64_t kCuadrosDeNota = 200;  // cuatro segundos

void MuestraNota(Programa& programa, const std::vector<std::string>& lineas);
// Un texto largo partido en líneas de la nota por sus blancos (una palabra más larga que una
// línea queda sola, y se recorta).
std::vector<std::string> PartaEnLineas(const std::string& texto);
// Al acabar cada cuadro: quita la nota cuando ha pasado su tiempo.
void AtiendeNota(Programa& programa);

}  // namespace velmora
