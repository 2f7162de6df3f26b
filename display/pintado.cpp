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

// Los ocho píxeles del byte de valor valor con los colores c, en los dos mapas desde o.
inline void Pinta(Pantalla& pantalla, int o, const ColoresCelda& c, uint8_t valor) {
  const uint32_t m = mascaras[valor];
  const uint32_t normal = c.papel ^ (m & c.cambio);
  const uint32_t cambiado = c.papelflash ^ (m & c.cambioflash);
  std::memcpy(&pantalla.pixeles[o], &normal, 4);
  std::memcpy(&pantalla.pixelesflash[o], &cambiado, 4);
}

// Primer byte de mapa (0..6143) de la celda del atributo n (0..767): tercio de pantalla y fila
// de celdas dentro de él; los otros siete, de 256 en 256.
constexpr int PrimeroDeCelda(int n) { return (n / 256) * 0x800 + (n % 256); }

// Llama a haz(i) con cada apuntado de [desde, hasta) y los borra. Se miran de ocho en ocho y,
// dentro, sólo los puestos: cada apuntado es un 1 en su byte, el bit más bajo de los que quedan.
template <class Haz>
void RecorrePendientes(Pantalla& pantalla, int desde, int hasta, Haz haz) {
  for (int i = desde; i < hasta; i += 8) {
    uint64_t ocho = 0;
    std::memcpy(&ocho, &pantalla.pendiente[i], 8);
    if (ocho == 0) continue;
    std::memset(&pantalla.pendiente[i], 0, 8);
    for (; ocho != 0; ocho &= ocho - 1) haz(i + std::countr_zero(ocho) / 8);
  }
}

}  // namespace

void monitorpintaelbytezx(Pantalla& pantalla, const uint8_t* memoria, uint16_t direccion,
                          uint8_t valor) {
  const int i = direccion - 0x4000;
  Pinta(pantalla, tabladib[i], colorescelda[memoria[tablaatributo[i]]], valor);
}

void monitorpintaelatributozx(Pantalla& pantalla, const uint8_t* memoria, uint16_t direccion) {
  const int primero = PrimeroDeCelda(direccion - 0x5800);
  const ColoresCelda& c = colorescelda[memoria[direccion]];
  const uint8_t* fila = memoria + 0x4000 + primero;
  const int o = tabladib[primero];
  // Las ocho líneas de la celda: una línea más abajo en la pantalla es una menos en el mapa.
  for (int j = 0; j < 8; ++j) Pinta(pantalla, o - 128 * j, c, fila[256 * j]);
}

void PintaPendiente(Pantalla& pantalla, const uint8_t* memoria) {
  // Primero las celdas de atributo escrito, que repintan sus ocho bytes de mapa.
  RecorrePendientes(pantalla, kBytesMapaSpectrum, kBytesPantallaSpectrum, [&](int n) {
    monitorpintaelatributozx(pantalla, memoria, static_cast<uint16_t>(0x4000 + n));
    const int primero = PrimeroDeCelda(n - kBytesMapaSpectrum);
    for (int j = 0; j < 8; ++j) pantalla.pendiente[primero + 256 * j] = 0;
  });
  // Después los bytes de mapa que quedan.
  RecorrePendientes(pantalla, 0, kBytesMapaSpectrum, [&](int i) {
    Pinta(pantalla, tabladib[i], colorescelda[memoria[tablaatributo[i]]], memoria[0x4000 + i]);
  });
}

}  // namespace velmora
