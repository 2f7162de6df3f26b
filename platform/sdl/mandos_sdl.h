// Los mandos (gamepads) por la API de game controller de SDL. Se abren al conectarse y se
// cierran al desconectarse, en cualquier momento; al poner al día el teclado, lo que tienen
// pulsado pasa a las teclas virtuales del mando (véase io/mando.h): la cruceta y la palanca
// izquierda, pasada su zona muerta, son las direcciones, y A, B, X e Y sus cuatro botones.
// Con varios mandos conectados, cuenta lo que pulse cualquiera.
#pragma once

#include <SDL2/SDL.h>

#include <cstddef>
#include <vector>

namespace velmora {
struct Teclado;
}

namespace velmora::plataforma {

// Cuánto hay que mover la palanca (de 32.767) para que cuente como una dirección.
inline constexpr int kZonaMuerta = 12000;

class MandosSDL {
 public:
  // Inicia la parte de SDL de los mandos; sin ella no hay mandos, y el resto sigue igual.
  MandosSDL();
  ~MandosSDL();
  MandosSDL(const MandosSDL&) = delete;
  MandosSDL& operator=(const MandosSDL&) = delete;

  // Un suceso de conexión o desconexión abre o cierra su mando; los demás no le importan.
  void AtiendeSuceso(const SDL_Event& suceso);
  // Pone en el teclado lo que pulsan los mandos abiertos.
  void Lee(Teclado& teclado) const;
  size_t Conectados() const { return abiertos_.size(); }

 private:
  bool iniciado_ = false;
  std::vector<SDL_GameController*> abiertos_;
};

}  // namespace velmora::plataforma
