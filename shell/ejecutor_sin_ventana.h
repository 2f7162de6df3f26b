// El ejecutor sin ventana: el programa mismo sin ventana ni sonido, para pruebas y guiones.
#pragma once

#include "shell/entradas.h"
#include "shell/opciones.h"

namespace velmora {

// Corre la máquina como piden las opciones y devuelve el estado de salida del proceso.
int EjecutaSinVentana(const Opciones& opciones, Entradas& entradas);

}  // namespace velmora
