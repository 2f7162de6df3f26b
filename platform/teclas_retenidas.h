// Las teclas que cierran un panel (el menú, el selector, una caja de mensaje) no llegan a la
// máquina: las que siguen pulsadas cuando el panel se cierra se dan por sueltas hasta que se
// suelten de verdad; pulsadas otra vez después, cuentan como siempre.
#pragma once

#include <array>
#include <cstdint>

namespace velmora::plataforma {

class TeclasRetenidas {
 public:
  using Estado = std::array<bool, 256>;

  // Al cerrarse un panel, con las teclas pulsadas en ese momento.
  void Retiene(const Estado& pulsadas) {
    for (size_t i = 0; i < pulsadas.size(); ++i) retenida_[i] = retenida_[i] || pulsadas[i];
  }

  bool Retenida(uint8_t tecla) const { return retenida_[tecla]; }
  // La tecla se ha soltado (se supo por un suceso, con un panel abierto).
  void Suelta(uint8_t tecla) { retenida_[tecla] = false; }

  // Quita del estado leído las teclas retenidas; las que ya están sueltas dejan de estarlo.
  void Filtra(Estado& pulsadas) {
    for (size_t i = 0; i < pulsadas.size(); ++i) {
      if (!retenida_[i]) continue;
      if (pulsadas[i]) {
        pulsadas[i] = false;
      } else {
        retenida_[i] = false;
      }
    }
  }

 private:
  Estado retenida_{};
};

}  // namespace velmora::plataforma
