// Los servicios pequeños del arranque que también usa el menú.
#pragma once

namespace velmora {

struct Programa;

// Pasa la pantalla a ancho x alto: 1024 x 768 es la pantalla completa (Form12), el tamaño del
// escritorio es el modo ventana. El mismo tamaño otra vez no cambia nada.
void CambiaResolucion(Programa& programa, int ancho, int alto);

}  // namespace velmora
