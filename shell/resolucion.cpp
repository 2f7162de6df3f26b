// El cambio de resolución. El modo real del escritorio nunca se cambia: la pantalla completa
// es una ventana del tamaño del escritorio que muestra una pantalla lógica de 1024 x 768
// (véase platform/sdl/plataforma_sdl.cpp), así que aquí sólo se anota la resolución pedida.
#include "shell/resolucion.h"

#include "shell/programa.h"

namespace velmora {

void CambiaResolucion(Programa& programa, int ancho, int alto) {
  if (programa.anchoresolucion == ancho && programa.altoresolucion == alto) return;
  programa.anchoresolucion = ancho;
  programa.altoresolucion = alto;
}

}  // namespace velmora
