/*
 * Composes the whole PNG in memory before touching the disk, so a failed composition never reaches
 * GrabaFichero; either failure ends up in one sentence with the path.
 */
#include "shell/captura.h"

#include <cstdint>
#include <vector>

#include "formatos/png.h"
#include "shell/ficheros.h"

namespace velmora {

bool GuardaCapturaPNG(const plataforma::Imagen& captura, const std::string& ruta,
                      std::string& error) {
  std::vector<uint8_t> png;
  const bool bien = ComponPNG(captura, png, error) && GrabaFichero(ruta, png, error);
  if (!bien) error = "no se puede guardar «" + ruta + "»: " + error + ".";
  return bien;
}

}  // namespace velmora
