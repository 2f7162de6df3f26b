/*
 * Takes the path dropped on the window, if any, and hands it to the tape or the snapshot loader by
 * its kind.
 */
#include "shell/fichero_soltado.h"

#include <string>

#include "shell/cinta_abierta.h"
#include "shell/programa.h"
#include "shell/sna_ordenes.h"

namespace velmora {

void AtiendeFicheroSoltado(Programa& p) {
  const std::string ruta = p.maquina.plataforma->TomaFicheroSoltado();
  if (ruta.empty()) return;
  if (EsFicheroDeCinta(ruta)) {
    AbreCinta(p, ruta);
  } else {
    CargaSNADesde(p, ruta);
  }
}

}  // namespace velmora
