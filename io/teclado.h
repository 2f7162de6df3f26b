// El teclado del PC leído como la matriz de teclas del Spectrum.
#pragma once

#include <array>
#include <cstdint>

namespace velmora {

// Estado de las teclas del PC por código virtual; lo pone al día la plataforma cada vez que
// deja correr los mensajes de la ventana.
struct Teclado {
  std::array<bool, 256> pulsada{};
};

// El byte que da el puerto 0xFE con el byte alto alto: un 0 en cada bit de tecla pulsada de
// las semifilas elegidas (bit a 0 en alto) y los joysticks, si alto es el suyo.
uint8_t LeeTecladoSpectrum(const Teclado& teclado, uint8_t alto);

}  // namespace velmora
