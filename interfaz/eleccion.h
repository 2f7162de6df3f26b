// Elegir una de varias opciones (las de un bloque de elegir de una cinta): un panel con una
// fila por opción, numeradas. Se elige con la cifra de la opción, con las flechas e Intro o
// con un clic en su fila (la rueda corre la lista); Escape cancela.
#pragma once

#include <string>
#include <vector>

#include "platform/plataforma.h"

namespace velmora {

inline constexpr int kAnchoEleccion = 560;
inline constexpr int kFilasEleccion = 10;  // las que se ven a la vez

struct Eleccion {
  std::string titulo;
  std::vector<std::string> opciones;
  int marcada = 0;  // la resaltada, desde 0
  int primera = 0;  // la primera que se ve
};

plataforma::Panel PanelEleccion(const Eleccion& e);

// Lo que hace una pulsación: la opción elegida (desde 1), 0 si sigue abierto, -1 si se cancela.
int AtiendeEleccion(Eleccion& e, const plataforma::Pulsacion& p);

// Muestra el panel hasta que se elige (la opción, desde 1), se cancela (0) o la plataforma
// pide terminar (-1).
int EligeOpcion(plataforma::Plataforma& plataforma, Eleccion e);

}  // namespace velmora
