// El teclado del PC leído como la matriz de teclas del Spectrum.
#pragma once

#include <array>
#include <cstdint>

namespace velmora {

// Los bits de la interfaz Kempston, a 1 mientras se pulsan.
inline constexpr uint8_t kKempstonDerecha = 0x01;
inline constexpr uint8_t kKempstonIzquierda = 0x02;
inline constexpr uint8_t kKempstonAbajo = 0x04;
inline constexpr uint8_t kKempstonArriba = 0x08;
inline constexpr uint8_t kKempstonFuego = 0x10;
// El puerto en que se lee (su byte bajo).
inline constexpr uint8_t kPuertoKempston = 0x1F;

// Estado de las teclas del PC por código virtual; lo pone al día la plataforma cada vez que
// deja correr los mensajes de la ventana. kempston es lo que da la interfaz Kempston: sus bits
// de dirección y fuego pulsados, 0 sin nada (lo ponen los mandos).
// semifilasleidas: las semifilas que la máquina ha leído (bit s, la s) desde que la plataforma
// lo puso a 0; así sabe cuándo se ha visto una tecla que se pulsó y soltó entre dos lecturas.
struct Teclado {
  std::array<bool, 256> pulsada{};
  uint8_t kempston = 0;
  uint8_t semifilasleidas = 0;
};

// El byte que da el puerto 0xFE con el byte alto alto: un 0 en cada bit de tecla pulsada de
// las semifilas elegidas (bit a 0 en alto), con los joysticks de teclas en las suyas.
uint8_t LeeTecladoSpectrum(const Teclado& teclado, uint8_t alto);

}  // namespace velmora
