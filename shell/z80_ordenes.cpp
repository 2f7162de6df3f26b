// Cargar y grabar instantáneas .z80 con sus avisos.
#include "shell/z80_ordenes.h"

#include <vector>

#include "formatos/instantanea_z80.h"
#include "shell/ficheros.h"
#include "shell/ordenes_comunes.h"
#include "shell/programa.h"

namespace velmora {

// Loads and saves .z80 snapshots at a path already chosen, turning failure into a warning and
// false. Loading reads the bytes before putting them in the machine; saving composes them in
// memory before writing. The file is noted as current only after every step has succeeded.
bool CargaZ80Desde(Programa& p, const std::string& ruta) {
  std::vector<uint8_t> bytes;
  if (!LeeOAvisa(p, ruta, kTopeZ80, bytes)) return false;
  std::string motivo;
  if (bytes.size() > kTopeZ80) motivo = "mide más de " + TextoBytes(kTopeZ80);
  // A size reason set above short-circuits this test, so an oversized file never reaches the
  // machine and its reason survives into the warning.
  if (!motivo.empty() || !PonInstantaneaZ80(p.maquina, bytes, motivo)) {
    Avisa(p,
          "El fichero «" + ruta + "» no es una instantánea Z80 que se pueda cargar: " + motivo +
              ". No se ha cargado nada.",
          kTituloCargar);
    return false;
  }
  AnotaCargado(p, ruta);
  return true;
}

bool GrabaZ80En(Programa& p, const std::string& ruta) {
  std::vector<uint8_t> bytes;
  if (!ComponInstantaneaZ80(p.maquina, bytes)) {
    Avisa(p,
          "No se puede grabar «" + ruta +
              "» como instantánea Z80: aquí se pueden escribir los 64 KB de la memoria (como "
              "en el cartucho), y un fichero .z80 sólo guarda desde 0x4000, con la ROM debajo. "
              "Con la terminación .sna se guarda entera. No se ha grabado nada.",
          kTituloGrabar);
    return false;
  }
  if (!GrabaOAvisa(p, ruta, bytes)) return false;
  AnotaGrabado(p, ruta);
  return true;
}

}  // namespace velmora
