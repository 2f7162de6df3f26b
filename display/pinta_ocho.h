// Los ocho píxeles de un byte de la pantalla en los dos mapas, por tablas: una máscara de
// nibbles del byte y los colores de la celda de su atributo; y las miradas de ocho en ocho
// bytes a lo apuntado. Lo usan el pintado de lo apuntado y el del haz.
#pragma once

#include <array>
#include <bit>
#include <cstdint>
#include <cstring>

namespace velmora {

static_assert(std::endian::native == std::endian::little,
              "los cuatro bytes de un byte de pantalla se escriben de una vez en orden de memoria");

// mascaras[v]: los ocho píxeles del byte v, un nibble 0xF por píxel encendido. El byte k de la
// palabra (en memoria, el k-ésimo) es el par k: el píxel izquierdo en su nibble alto.
inline constexpr std::array<uint32_t, 256> mascaras = [] {
  std::array<uint32_t, 256> t{};
  for (int v = 0; v < 256; ++v) {
    uint32_t m = 0;
    for (int k = 0; k < 4; ++k) {
      const uint32_t izquierdo = (v & (0x80 >> (2 * k))) ? 0xF0 : 0;
      const uint32_t derecho = (v & (0x40 >> (2 * k))) ? 0x0F : 0;
      m |= (izquierdo | derecho) << (8 * k);
    }
    t[v] = m;
  }
  return t;
}();

// Los colores de un atributo repetidos en los ocho nibbles, para cada mapa: el papel y lo que
// cambia donde hay tinta (tinta ^ papel), así un byte es papel ^ (máscara & cambio). El brillo
// aviva los dos; con FLASH el segundo mapa lleva tinta y papel cambiados.
struct ColoresCelda {
  uint32_t papel, cambio, papelflash, cambioflash;
};
inline constexpr std::array<ColoresCelda, 256> colorescelda = [] {
  std::array<ColoresCelda, 256> t{};
  for (int a = 0; a < 256; ++a) {
    const uint32_t brillo = (a & 0x40) ? 8 : 0;
    const uint32_t tinta = ((a & 7) | brillo) * 0x11111111u;
    const uint32_t papel = (((a >> 3) & 7) | brillo) * 0x11111111u;
    const bool flash = a & 0x80;
    t[a] = {papel, tinta ^ papel, flash ? tinta : papel, tinta ^ papel};
  }
  return t;
}();

// Los ocho píxeles del byte de valor valor con los colores c, en los cuatro bytes desde normal
// (pixeles) y desde cambiado (pixelesflash). Sin FLASH (kFlash falso) los dos llevan lo mismo.
template <bool kFlash = true>
inline void Pinta(uint8_t* normal, uint8_t* cambiado, const ColoresCelda& c, uint8_t valor) {
  const uint32_t m = mascaras[valor];
  const uint32_t n = c.papel ^ (m & c.cambio);
  const uint32_t f = kFlash ? c.papelflash ^ (m & c.cambioflash) : n;
  std::memcpy(normal, &n, 4);
  std::memcpy(cambiado, &f, 4);
}

// Los ocho bytes desde p, el primero en el byte bajo.
inline uint64_t Ocho(const uint8_t* p) {
  uint64_t ocho = 0;
  std::memcpy(&ocho, p, 8);
  return ocho;
}

// Un bit por cada byte no nulo de x, el del byte k en el bit k. El bit 7 de cada byte se
// enciende si el byte no es 0 (sin acarreo entre bytes); la multiplicación lleva el bit 8 k
// al 56 + k sin que nada más llegue arriba.
inline unsigned NoNulos(uint64_t x) {
  constexpr uint64_t kBajos = 0x7F7F7F7F7F7F7F7Fu;
  const uint64_t altos = (((x & kBajos) + kBajos) | x) & ~kBajos;
  return static_cast<unsigned>(((altos >> 7) * 0x0102040810204080u) >> 56);
}

}  // namespace velmora
