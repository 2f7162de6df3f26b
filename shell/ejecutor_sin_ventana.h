// El ejecutor sin ventana: el programa mismo sin ventana ni sonido, para pruebas y guiones.
#pragma once

#include <cstdint>

#include "shell/entradas.h"
#include "shell/opciones.h"

namespace velmora {

// Los estados de salida de una prueba (además de 0, bien; 1, un fichero; 2, la línea de
// órdenes): no se llegó a la meta (--espera-texto, --hasta-pc) o la pantalla difiere de la de
// referencia (--compara-pantalla).
inline constexpr int kEstadoNoLlega = 3;
inline constexpr int kEstadoDifiere = 4;
// Sin --cuadros, una meta tiene como mucho tantos (un minuto de la máquina).
inline constexpr int64_t kCuadrosDeUnaMeta = 3000;

// Corre la máquina como piden las opciones y devuelve el estado de salida del proceso.
int EjecutaSinVentana(const Opciones& opciones, Entradas& entradas);

}  // namespace velmora
