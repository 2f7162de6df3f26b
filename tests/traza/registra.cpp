// Graba las trazas doradas: se corre con el núcleo de main, nunca con uno a medio cambiar.
//   tests/traza/registra_trazas tests/traza/datos
#include <cstdio>
#include <fstream>

#include "memory/imagenes.h"
#include "traza/casos.h"
#include "traza/traza.h"

// Writes one file per case and stops at the first that fails, leaving those already written in
// place.
int main(int argc, char** argv) {
  using namespace velmora::traza;
  if (argc != 2) {
    std::fprintf(stderr, "Uso: registra_trazas CARPETA_DE_DATOS\n");
    return 2;
  }
  const std::string carpeta = argv[1];
  for (Caso caso : Casos()) {
    for (std::string& o : caso.opciones) {
      // Any option containing a dot is taken as a data file, so "basic.guion" gets the folder in
      // front while "1400" stays as is.
      if (o.find('.') != std::string::npos) o = carpeta + "/" + o;
    }
    std::string error;
    const std::vector<Huella> traza = Traza(caso.opciones, error);
    if (traza.empty()) {
      std::fprintf(stderr, "%s: %s\n", caso.nombre.c_str(), error.c_str());
      return 1;
    }
    std::ofstream f(carpeta + "/" + caso.nombre + ".traza");
    // The comparison test skips the case when this first line names another ROM.
    if (caso.conrom) f << "# rom " << velmora::RomIncrustada() << "\n";
    f << TextoDeTraza(traza);
    std::printf("%s: %zu huellas\n", caso.nombre.c_str(), traza.size());
  }
  return 0;
}
