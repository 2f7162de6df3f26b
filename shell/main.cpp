// La entrada del programa: lee las opciones y las entradas, y arranca la ventana o el
// ejecutor sin ventana.
#include <cstdio>

#include "shell/ejecucion.h"
#include "shell/ejecutor_sin_ventana.h"
#include "shell/entradas.h"
#include "shell/escritorio.h"
#include "shell/opciones.h"

int main(int argc, char** argv) {
  using namespace velmora;
  ArranqueDelProceso();  // para medir cuánto tarda el primer cuadro
  Opciones opciones;
  std::string error;
  if (!LeeOpciones(argc, argv, opciones, error)) {
    std::fprintf(stderr, "Velmora: %s\n", error.c_str());
    return 2;
  }
  if (opciones.ayuda) {
    std::fputs(TextoAyuda().c_str(), stdout);
    return 0;
  }
  if (opciones.version) {
    std::fputs(TextoVersion(opciones.modelo.value_or(Modelo::Velmora)).c_str(), stdout);
    return 0;
  }
  Entradas entradas;
  if (!PreparaEntradas(opciones, entradas, error)) {
    std::fprintf(stderr, "Velmora: %s\n", error.c_str());
    return 1;
  }
  return opciones.sinventana ? EjecutaSinVentana(opciones, entradas)
                             : EjecutaEscritorio(opciones, entradas);
}
