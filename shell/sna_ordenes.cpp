// Cargar y grabar instantáneas .sna con sus avisos.
#include "shell/sna_ordenes.h"

#include <cstdio>
#include <vector>

#include "formatos/sna.h"
#include "shell/ordenes_comunes.h"
#include "shell/programa.h"

namespace velmora {

bool CargaSNADesde(Programa& p, const std::string& ruta) {
  std::vector<uint8_t> bytes;
  if (!LeeOAvisa(p, ruta, kTamanoSNA64, bytes)) return false;
  if (!PonInstantanea(p.maquina, bytes)) {
    Avisa(p,
          "El fichero «" + ruta + "» no es una instantánea SNA: " + DefectoSNA(bytes) +
              ". No se ha cargado nada.",
          kTituloCargar);
    return false;
  }
  AnotaCargado(p, ruta);
  return true;
}

bool GrabaSNAEn(Programa& p, const std::string& ruta) {
  // Con la ROM en marcha y la pila pegada a ella, el PC no se puede guardar en la pila.
  if (!CabePCEnLaPila(p.maquina)) {
    char sp[8];
    std::snprintf(sp, sizeof sp, "%04X", p.maquina.cpu.SP);
    Avisa(p,
          std::string("No se puede grabar la instantánea: la pila (SP = ") + sp +
              ") está tan abajo que el contador de programa caería en la ROM y el fichero no "
              "volvería al mismo sitio. Con la terminación .z80 sí se puede: guarda el "
              "contador aparte. No se ha grabado nada.",
          kTituloGrabar);
    return false;
  }
  std::vector<uint8_t> bytes;
  if (!ComponInstantanea(p.maquina, bytes) || !GrabaOAvisa(p, ruta, bytes)) return false;
  AnotaGrabado(p, ruta);
  return true;
}

}  // namespace velmora
