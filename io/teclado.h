// El teclado del PC leído como la matriz de teclas del Spectrum (lectura de puertos).
#pragma once

#include <array>
#include <cstdint>

namespace velmora {

struct Maquina;

// Estado de las teclas del PC por código virtual; lo pone al día la plataforma cada vez que
// deja correr los mensajes de la ventana.
struct Teclado {
  std::array<bool, 256> pulsada{};
};

// Lectura de un puerto: el byte bajo llega aquí; el alto sale del registro que diga altopuerto.
uint8_t LeePuerto(Maquina& m, uint8_t puerto);

}  // namespace velmora
