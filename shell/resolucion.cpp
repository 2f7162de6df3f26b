// El cambio de resolución. El modo real del escritorio nunca se cambia: la pantalla completa
// es una ventana del tamaño del escritorio con la imagen ampliada un número entero de veces
// (véase interfaz/composicion.h), así que aquí sólo se anota la resolución pedida.
#include "shell/resolucion.h"

#include "shell/programa.h"

namespace velmora {

void CambiaResolucion(Programa& programa, int ancho, int alto) {
  if (programa.anchoresolucion == ancho && programa.altoresolucion == alto) return;
  programa.anchoresolucion = ancho;
  programa.altoresolucion = alto;
}

}  // namespace velmora
