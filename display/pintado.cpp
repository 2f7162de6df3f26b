// Pintado de la pantalla del Spectrum en los dos mapas, byte a byte y celda a celda, por
// tablas: los ocho píxeles de un byte salen de una máscara de nibbles y los colores de la celda
// de su atributo, sin mirar píxel a píxel.
#include <bit>
#include <cstring>

#include "display/pantalla.h"
#include "display/tablas.h"

namespace velmora {

namespace {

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

// Los colores de un atributo repetidos en los ocho nibbles: tinta y papel de cada mapa. El
// brillo aviva los dos; con FLASH el segundo mapa los lleva cambiados.
struct ColoresCelda {
  uint32_t tinta, papel, tintaflash, papelflash;
};
inline constexpr std::array<ColoresCelda, 256> colorescelda = [] {
  std::array<ColoresCelda, 256> t{};
  for (int a = 0; a < 256; ++a) {
    const uint32_t brillo = (a & 0x40) ? 8 : 0;
    const uint32_t tinta = ((a & 7) | brillo) * 0x11111111u;
    const uint32_t papel = (((a >> 3) & 7) | brillo) * 0x11111111u;
    const bool flash = a & 0x80;
    t[a] = {tinta, papel, flash ? papel : tinta, flash ? tinta : papel};
  }
  return t;
}();

inline void Pinta(Pantalla& pantalla, int o, const ColoresCelda& c, uint8_t valor) {
  const uint32_t m = mascaras[valor];
  const uint32_t normal = (m & c.tinta) | (~m & c.papel);
  const uint32_t cambiado = (m & c.tintaflash) | (~m & c.papelflash);
  std::memcpy(&pantalla.pixeles[o], &normal, 4);
  std::memcpy(&pantalla.pixelesflash[o], &cambiado, 4);
}

}  // namespace

[[gnu::noinline]] void monitorpintaelbytezx(Pantalla& pantalla, const uint8_t* memoria, uint16_t direccion,
                          uint8_t valor) {
  const int i = direccion - 0x4000;
  Pinta(pantalla, tabladib[i], colorescelda[memoria[tablaatributo[i]]], valor);
}

[[gnu::noinline]] void monitorpintaelatributozx(Pantalla& pantalla, const uint8_t* memoria, uint16_t direccion) {
  const int n = direccion - 0x5800;
  // Primer byte de la celda: tercio de pantalla y fila de celdas dentro de él.
  const int primero = (n / 256) * 0x800 + (n % 256);
  const ColoresCelda& c = colorescelda[memoria[direccion]];
  const int o = tabladib[primero];
  // Las ocho líneas de la celda: una línea más abajo en la pantalla es una menos en el mapa.
  for (int j = 0; j < 8; ++j) Pinta(pantalla, o - 128 * j, c, memoria[0x4000 + primero + 256 * j]);
}

}  // namespace velmora
