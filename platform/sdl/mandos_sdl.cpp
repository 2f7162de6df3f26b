/*
 * Keeps a list of open SDL controllers in step with connection events and turns what they hold
 * down into virtual keys. AtiendeSuceso changes the list and Lee walks it. Lee only ever sets keys
 * to true, so the table has to be refilled from the keyboard first, as
 * PlataformaSDL::AtiendeMensajes does; otherwise a released button would stay pressed.
 */
#include "platform/sdl/mandos_sdl.h"

#include <algorithm>

#include "io/teclado.h"
#include "io/teclas_virtuales.h"

namespace velmora::plataforma {

namespace {

struct BotonTecla {
  SDL_GameControllerButton boton;
  uint8_t tecla;
};
constexpr BotonTecla botones[] = {
    {SDL_CONTROLLER_BUTTON_DPAD_UP, VK_GAMEPAD_DPAD_UP},
    {SDL_CONTROLLER_BUTTON_DPAD_DOWN, VK_GAMEPAD_DPAD_DOWN},
    {SDL_CONTROLLER_BUTTON_DPAD_LEFT, VK_GAMEPAD_DPAD_LEFT},
    {SDL_CONTROLLER_BUTTON_DPAD_RIGHT, VK_GAMEPAD_DPAD_RIGHT},
    {SDL_CONTROLLER_BUTTON_A, VK_GAMEPAD_A},
    {SDL_CONTROLLER_BUTTON_B, VK_GAMEPAD_B},
    {SDL_CONTROLLER_BUTTON_X, VK_GAMEPAD_X},
    {SDL_CONTROLLER_BUTTON_Y, VK_GAMEPAD_Y},
};

// The instance id stays with a controller while it is connected, whereas device indices shift as
// others come and go, so open controllers are compared by id.
SDL_JoystickID Identidad(SDL_GameController* mando) {
  return SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(mando));
}

}  // namespace

MandosSDL::MandosSDL() {
  // Los mandos ya conectados llegan como sucesos de conexión, igual que los que vengan luego.
  iniciado_ = SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) == 0;
}

MandosSDL::~MandosSDL() {
  for (SDL_GameController* mando : abiertos_) SDL_GameControllerClose(mando);
  // SDL counts subsystem initialisations, so only a successful one is paired with a quit, and only
  // after the controllers are closed.
  if (iniciado_) SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER);
}

void MandosSDL::AtiendeSuceso(const SDL_Event& suceso) {
  if (suceso.type == SDL_CONTROLLERDEVICEADDED) {
    // which es el índice del dispositivo; el mismo mando puede anunciarse dos veces.
    const SDL_JoystickID id = SDL_JoystickGetDeviceInstanceID(suceso.cdevice.which);
    const bool yaabierto = std::any_of(abiertos_.begin(), abiertos_.end(),
                                       [&](SDL_GameController* m) { return Identidad(m) == id; });
    // Opening it again would add a second entry for the same controller, and a removal erases just
    // one.
    if (yaabierto) return;
    if (SDL_GameController* mando = SDL_GameControllerOpen(suceso.cdevice.which)) {
      abiertos_.push_back(mando);
    }
  } else if (suceso.type == SDL_CONTROLLERDEVICEREMOVED) {
    // Aquí which es la identidad del mando.
    const auto ido = std::find_if(abiertos_.begin(), abiertos_.end(), [&](SDL_GameController* m) {
      return Identidad(m) == suceso.cdevice.which;
    });
    if (ido == abiertos_.end()) return;
    SDL_GameControllerClose(*ido);
    abiertos_.erase(ido);
  }
}

void MandosSDL::Lee(Teclado& teclado) const {
  for (SDL_GameController* mando : abiertos_) {
    for (const BotonTecla& b : botones) {
      if (SDL_GameControllerGetButton(mando, b.boton)) teclado.pulsada[b.tecla] = true;
    }
    const int x = SDL_GameControllerGetAxis(mando, SDL_CONTROLLER_AXIS_LEFTX);
    const int y = SDL_GameControllerGetAxis(mando, SDL_CONTROLLER_AXIS_LEFTY);
    // The comparison is strict: 12000 presses nothing and 12001 presses right. The axes are
    // independent, so x = 20000 with y = -20000 gives right and up together; SDL's y grows
    // downwards.
    if (x > kZonaMuerta) teclado.pulsada[VK_GAMEPAD_DPAD_RIGHT] = true;
    if (x < -kZonaMuerta) teclado.pulsada[VK_GAMEPAD_DPAD_LEFT] = true;
    if (y > kZonaMuerta) teclado.pulsada[VK_GAMEPAD_DPAD_DOWN] = true;
    if (y < -kZonaMuerta) teclado.pulsada[VK_GAMEPAD_DPAD_UP] = true;
  }
}

}  // namespace velmora::plataforma
