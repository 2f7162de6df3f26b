// El programa de escritorio: la máquina en una ventana de SDL2, con sonido y teclado.
#pragma once

#include "shell/entradas.h"
#include "shell/opciones.h"

namespace velmora {

// Corre el programa hasta que acaba y devuelve el estado de salida del proceso.
int EjecutaEscritorio(const Opciones& opciones, const Entradas& entradas);

}  // namespace velmora
