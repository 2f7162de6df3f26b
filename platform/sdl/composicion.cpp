/*
 * Composes one frame of the form on a temporary software surface and returns the capture taken
 * from it, or nullptr if the surface or its renderer can't be created. Both are released before
 * returning, so only the capture is left for the caller.
 */
#include "platform/sdl/composicion.h"

#include <SDL2/SDL_ttf.h>

#include "platform/sdl/letras.h"
#include "platform/sdl/lienzo.h"

namespace velmora::plataforma {

SDL_Surface* ComponSinVentana(const uint8_t* mapa, const MapaBorde& borde, const Panel* panel,
                              bool pantallacompleta) {
  const Forma& forma = pantallacompleta ? kForm12 : kForm3;
  SDL_Surface* superficie =
      SDL_CreateRGBSurfaceWithFormat(0, forma.ancho, forma.alto, 32, SDL_PIXELFORMAT_ARGB8888);
  if (superficie == nullptr) return nullptr;
  SDL_Renderer* pintor = SDL_CreateSoftwareRenderer(superficie);
  if (pintor == nullptr) {
    SDL_FreeSurface(superficie);
    return nullptr;
  }
  // A failed TTF_Init doesn't stop the composition: lienzo gets a null font pointer, and TTF_Quit
  // is skipped later to keep the calls paired.
  const bool conletras = TTF_Init() == 0;
  SDL_Surface* captura = nullptr;
  {
    Letras letras;
    Lienzo lienzo(pintor, conletras ? &letras : nullptr);
    lienzo.PonForma(pantallacompleta);
    lienzo.PonPanel(panel);
    lienzo.Refresca(mapa, borde);
    lienzo.Compone();
    captura = lienzo.Captura();
  }
  SDL_DestroyRenderer(pintor);
  SDL_FreeSurface(superficie);
  if (conletras) TTF_Quit();
  return captura;
}

}  // namespace velmora::plataforma
