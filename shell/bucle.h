// El bucle principal: una instrucción por vuelta; en cada frontera de cuadro, Escape abre el
// menú, y la plataforma o el menú pueden pedir terminar.
#pragma once

#include <cstdint>

namespace velmora {

struct Programa;

// Cuándo para el bucle además de cuando lo piden (para el ejecutor sin ventana y las medidas).
struct Parada {
  int64_t cuadros = -1;  // tras tantas fronteras de cuadro (-1: nunca)
  bool enhalt = false;   // en cuanto el procesador queda en HALT con las interrupciones inhibidas
};

enum class Final { Salir, Cuadros, Halt };

struct ResultadoBucle {
  Final final = Final::Salir;
  int64_t cuadros = 0;  // fronteras de cuadro que vio el bucle
};

ResultadoBucle BuclePrincipal(Programa& programa, const Parada& parada);

}  // namespace velmora
