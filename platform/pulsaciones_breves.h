// Las pulsaciones más breves que un cuadro: el teclado se lee como estado una vez por cuadro, y
// una tecla pulsada y soltada entre dos lecturas no estaría en ninguna. Cada tecla que baja se
// engancha y sigue dándose por pulsada hasta que la máquina ha leído su semifila al menos una
// vez (Teclado::semifilasleidas); las que no son del Spectrum (Escape, las de función), durante
// una frontera de cuadro, que es cuando se miran.
#pragma once

#include <array>
#include <cstdint>

#include "io/matriz_teclado.h"
#include "io/teclado.h"

namespace velmora::plataforma {

class PulsacionesBreves {
 public:
  // Una tecla acaba de bajar (un suceso, no la repetición de una que sigue pulsada).
  void Baja(uint8_t tecla) {
    if (tecla != 0) nuevas_[tecla] = true;
  }

  // Al poner al día el teclado, ya con el estado de ahora en teclado.pulsada: suelta las
  // enganchadas que la máquina ya ha visto, engancha las nuevas y las da por pulsadas, y
  // empieza otra cuenta de las semifilas leídas.
  void Aplica(Teclado& teclado) {
    for (int t = 0; t < 256; ++t) {
      if (enganchada_[t]) {
        const uint8_t semifilas = semifilasdetecla[t];
        if (semifilas == 0 || (semifilas & teclado.semifilasleidas) != 0) enganchada_[t] = false;
      }
      if (nuevas_[t]) enganchada_[t] = true;
      if (enganchada_[t]) teclado.pulsada[t] = true;
    }
    nuevas_ = {};
    teclado.semifilasleidas = 0;
  }

  // Olvida las enganchadas (al abrir un panel, que se queda con las teclas).
  void Olvida() {
    enganchada_ = {};
    nuevas_ = {};
  }

 private:
  std::array<bool, 256> enganchada_{}, nuevas_{};
};

}  // namespace velmora::plataforma
