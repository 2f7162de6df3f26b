#include "shell/captura_png.h"

#include <SDL2/SDL_image.h>

#include "shell/ficheros.h"

namespace velmora {

bool GuardaCapturaPNG(SDL_Surface* captura, const std::string& ruta, std::string& error) {
  if (captura == nullptr) {
    error = std::string("no se pudo capturar la pantalla: ") + SDL_GetError();
    return false;
  }
  const bool bien = GrabaConTemporal(
      ruta, [&](const std::string& temporal) { return IMG_SavePNG(captura, temporal.c_str()) == 0; },
      error);
  if (!bien) error = "no se puede guardar «" + ruta + "»: " + error + ".";
  SDL_FreeSurface(captura);
  return bien;
}

}  // namespace velmora
