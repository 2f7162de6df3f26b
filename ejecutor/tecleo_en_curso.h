// Teclas que el propio programa pulsa en la máquina cuadro a cuadro, por encima de las del
// teclado del PC (la orden de carga de una cinta). Valen igual con ventana y sin ella.
#pragma once

#include <cstdint>
#include <vector>

#include "ejecutor/guion_teclas.h"

namespace velmora {

struct Teclado;

struct TecleoEnCurso {
  std::vector<EventoTecla> eventos;  // con el cuadro contado desde que empieza
  size_t siguiente = 0;
  int64_t cuadro = 0;
  std::vector<uint8_t> pulsadas;  // las que siguen pulsadas
};

// Empieza un tecleo nuevo (el que hubiera se deja).
void Teclea(TecleoEnCurso& t, std::vector<EventoTecla> eventos);
// Al acabar cada cuadro, después de leer el teclado del PC: pulsa encima lo que toque.
void AplicaTecleo(TecleoEnCurso& t, Teclado& teclado);
inline bool TecleoPendiente(const TecleoEnCurso& t) { return t.siguiente < t.eventos.size(); }

}  // namespace velmora
