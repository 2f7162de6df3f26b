// El bucle principal: un cuadro por vuelta (o, en pausa y rebobinando, un paso quieto que dura
// lo mismo); en cada frontera de cuadro, Escape abre el menú, las teclas de la marcha
// (shell/marcha.h) hacen lo suyo, y la plataforma o el menú pueden pedir terminar.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>

namespace velmora {

struct Programa;

// Cuándo para el bucle además de cuando lo piden (para el ejecutor sin ventana y las medidas).
struct Parada {
  int64_t cuadros = -1;  // tras tantas vueltas, cuadros o pasos quietos (-1: nunca)
  bool enhalt = false;   // en cuanto el procesador queda en HALT con las interrupciones inhibidas
  // Si lo hay, el reloj por el que se cuentan los cuadros (el del guion sin ventana, que
  // cuenta también el tiempo de los menús); si no, las fronteras de cuadro.
  std::function<int64_t()> reloj = nullptr;
  // La meta de una prueba: acaba en cuanto el PC llega a hastapc (la máquina va entonces
  // instrucción a instrucción, más despacio) o, tras un cuadro, meta() dice que sí.
  std::optional<uint16_t> hastapc = std::nullopt;
  std::function<bool()> meta = nullptr;
};

enum class Final { Salir, Cuadros, Halt, Meta };

struct ResultadoBucle {
  Final final = Final::Salir;
  int64_t cuadros = 0;  // vueltas que dio el bucle, cuadros o pasos quietos
  int64_t tciclos = 0;  // T-estados que corrió la máquina (con los del cuadro a medias)
};

ResultadoBucle BuclePrincipal(Programa& programa, const Parada& parada);

}  // namespace velmora
