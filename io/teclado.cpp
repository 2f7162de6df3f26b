// La matriz del teclado leída con las teclas del PC de ahora.
#include "io/teclado.h"

#include "io/matriz_teclado.h"

namespace velmora {

namespace {

// Una tecla pulsada baja su bit a 0; dos teclas en el mismo bit siguen dándolo pulsado.
void Pulsa(uint8_t& resultado, int bit) {
  resultado = static_cast<uint8_t>(resultado & ~(1 << bit));
}

bool AlgunaPulsada(const Teclado& teclado, const TeclasPC& teclas) {
  for (uint8_t tecla : teclas) {
    if (tecla != 0 && teclado.pulsada[tecla]) return true;
  }
  return false;
}

}  // namespace

uint8_t LeeTecladoSpectrum(const Teclado& teclado, uint8_t alto) {
  uint8_t resultado = 0xFF;
  for (int semifila = 0; semifila < 8; ++semifila) {
    if (alto & (1 << semifila)) continue;  // elegida con su bit a 0
    for (int bit = 0; bit < 5; ++bit) {
      if (AlgunaPulsada(teclado, matrizspectrum[semifila][bit])) Pulsa(resultado, bit);
    }
  }
  return resultado;
}

}  // namespace velmora
