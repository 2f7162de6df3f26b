// La composición sin ventana: la misma que en pantalla, con un pintor de software sobre una
// superficie del tamaño de la forma.
#pragma once

#include <SDL2/SDL.h>

#include <cstdint>

#include "display/borde.h"
#include "platform/plataforma.h"

namespace velmora::plataforma {

// La forma entera (borde, imagen y panel, si lo hay); nullptr si SDL falla. Quien llama la
// libera con SDL_FreeSurface.
SDL_Surface* ComponSinVentana(const uint8_t* mapa, const MapaBorde& borde, const Panel* panel,
                              bool pantallacompleta);

}  // namespace velmora::plataforma
