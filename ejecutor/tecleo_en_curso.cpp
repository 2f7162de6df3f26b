/*
 * Merges a queue of timed key events into the keyboard state, advancing its own frame counter once
 * per call.
 */
#include "ejecutor/tecleo_en_curso.h"

#include <algorithm>

#include "io/teclado.h"

namespace velmora {

void Teclea(TecleoEnCurso& t, std::vector<EventoTecla> eventos) {
  t = TecleoEnCurso{};
  t.eventos = std::move(eventos);
}

void AplicaTecleo(TecleoEnCurso& t, Teclado& teclado) {
  if (!TecleoPendiente(t) && t.pulsadas.empty()) return;
  for (; TecleoPendiente(t) && t.eventos[t.siguiente].cuadro <= t.cuadro; ++t.siguiente) {
    const EventoTecla& e = t.eventos[t.siguiente];
    // Erasing first keeps a key listed once, so one release clears repeated presses.
    std::erase(t.pulsadas, e.tecla);
    if (e.pulsa) t.pulsadas.push_back(e.tecla);
  }
  // Only sets keys, so others already down stay down.
  for (uint8_t tecla : t.pulsadas) teclado.pulsada[tecla] = true;
  ++t.cuadro;
}

}  // namespace velmora
