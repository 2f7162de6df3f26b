/*
 * Draws one frame of the form on an in-memory surface with a software renderer and copies the
 * pixels into imagen. A failed surface or renderer skips the drawing, and every outcome goes
 * through the same cleanup and error message at the end.
 */
#include "platform/sdl/compon_sin_ventana.h"

#include <SDL2/SDL_ttf.h>

#include "interfaz/composicion.h"
#include "platform/sdl/dibujo_sdl.h"
#include "platform/sdl/letras.h"

namespace velmora::plataforma {

bool ComponSinVentana(const uint8_t* mapa, const MapaBorde& borde, const Panel* panel,
                      bool pantallacompleta, Imagen& imagen, std::string& error) {
  const Forma& forma = pantallacompleta ? kForm12 : kForm3;
  SDL_Surface* superficie =
      SDL_CreateRGBSurfaceWithFormat(0, forma.ancho, forma.alto, 32, SDL_PIXELFORMAT_ARGB8888);
  SDL_Renderer* pintor = superficie != nullptr ? SDL_CreateSoftwareRenderer(superficie) : nullptr;
  bool bien = pintor != nullptr;
  if (bien) {
    const bool conletras = TTF_Init() == 0;
    {
      // The block closes before the renderer is destroyed and before TTF_Quit, because dibujo
      // frees its textures and letras goes away while both are still up.
      Letras letras;
      DibujoSDL dibujo(pintor, conletras ? &letras : nullptr);
      Composicion composicion;
      composicion.PonForma(pantallacompleta);
      composicion.PonPanel(panel);
      composicion.Refresca(mapa, borde);
      composicion.Compone(dibujo);
      bien = dibujo.Captura(imagen);
    }
    SDL_DestroyRenderer(pintor);
    if (conletras) TTF_Quit();
  }
  if (!bien) error = std::string("no se pudo componer la pantalla: ") + SDL_GetError();
  SDL_FreeSurface(superficie);
  return bien;
}

}  // namespace velmora::plataforma
