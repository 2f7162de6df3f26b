// Una nota breve en la ventana (dónde ha ido una cinta grabada): un panel pequeño encima de la
// pantalla unos segundos, sin parar la máquina ni quitarle las teclas.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/plataforma.h"

namespace velmora {

struct Programa;

inline constexpr int64_t kPasosDeNota = 200;  // cuatro segundos

// El panel de la nota: una línea por texto; la que no cabe pierde su principio («…/final»).
plataforma::Panel PanelNota(const std::vector<std::string>& lineas);

void MuestraNota(Programa& programa, const std::vector<std::string>& lineas);
// La nota que se queda mientras dura algo (la pausa, el avance rápido), debajo de las de
// antes: se ve cuando no hay otra. Sin líneas, ninguna.
void PonNotaFija(Programa& programa, const std::vector<std::string>& lineas);
// Tras cada paso del bucle: quita la nota cuando ha pasado su tiempo (y deja la fija).
void AtiendeNota(Programa& programa);

}  // namespace velmora
