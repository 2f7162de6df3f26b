// El programa de escritorio: la máquina en una ventana, con sonido y teclado (la capa de
// ventana, sobre SDL2, se carga al empezar; véase platform/ventana.h).
#pragma once

#include "shell/entradas.h"
#include "shell/opciones.h"

namespace velmora {

// Corre el programa hasta que acaba y devuelve el estado de salida del proceso.
int EjecutaEscritorio(const Opciones& opciones, const Entradas& entradas);

}  // namespace velmora
