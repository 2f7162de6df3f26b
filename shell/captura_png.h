// Guarda una captura de la ventana como PNG.
#pragma once

#include <SDL2/SDL.h>

#include <string>

namespace velmora {

// Libera la superficie; nullptr cuenta como un fallo de la captura.
bool GuardaCapturaPNG(SDL_Surface* captura, const std::string& ruta, std::string& error);

}  // namespace velmora
