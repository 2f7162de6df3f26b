// El menú (Form2): se abre con Escape al final de un cuadro y se cierra con una orden.
#pragma once

#include "interfaz/menu.h"
#include "platform/plataforma.h"

namespace velmora {

struct Programa;

// El panel del menú tal como se abre ahora (interfaz/menu.h).
plataforma::Panel PanelMenu(const Programa& programa);

// Muestra el menú de forma modal hasta que una orden lo cierra. «0», o la plataforma pidiendo
// terminar, dejan programa.terminar a true.
void MuestraMenu(Programa& programa);

// «6» (y F11): de pantalla completa a ventana o al revés, con el borde del color que tenía, y
// el panel que hubiera cerrado; sólo con un escritorio de al menos 1024 x 720 (si no, false).
bool CambiaForma(Programa& programa);
// La forma que el usuario ha cambiado por fuera (Plataforma::FormaDeFuera), si no es la del
// programa, pasa a serlo (como con CambiaForma). Devuelve si ha cambiado.
bool SigueLaFormaDeFuera(Programa& programa);

}  // namespace velmora
