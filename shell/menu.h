// El menú (Form2): se abre con Escape al final de un cuadro y se cierra con una orden.
#pragma once

namespace velmora {

struct Programa;

// Muestra el menú de forma modal hasta que una orden lo cierra.
void MuestraMenu(Programa& programa);

}  // namespace velmora
