// El menú (Form2): se abre con Escape al final de un cuadro y se cierra con una orden.
#pragma once

#include "platform/plataforma.h"

namespace velmora {

struct Programa;

inline constexpr int kAnchoMenu = 250;
inline constexpr int kAltoMenu = 450;

// El panel del menú tal como se abre ahora (Form_Load): las siete entradas, la «6» en verde
// o en gris según se pueda cambiar a ventana, y la versión.
plataforma::Panel PanelMenu(const Programa& programa);

// Muestra el menú de forma modal hasta que una orden lo cierra. «0», o la plataforma pidiendo
// terminar, dejan programa.terminar a true.
void MuestraMenu(Programa& programa);

}  // namespace velmora
