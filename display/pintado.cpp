// Pintado de la pantalla del Spectrum en los dos mapas, byte a byte y celda a celda.
#include "display/pantalla.h"
#include "display/tablas.h"

namespace velmora {

void monitorpintaelbytezx(Pantalla& pantalla, const uint8_t* memoria, uint16_t direccion,
                          uint8_t valor) {
  const int i = direccion - 0x4000;
  const int o = tabladib[i];
  const uint8_t atributo = memoria[tablaatributo[i]];
  // El brillo aviva la tinta y el papel de la celda.
  const uint8_t brillo = (atributo & 0x40) ? 8 : 0;
  const uint8_t tinta = (atributo & 7) | brillo;
  const uint8_t papel = ((atributo >> 3) & 7) | brillo;
  const bool flash = atributo & 0x80;
  for (int k = 0; k < 4; ++k) {
    const bool izquierdo = valor & (0x80 >> (2 * k));
    const bool derecho = valor & (0x40 >> (2 * k));
    const auto par = [&](uint8_t si, uint8_t no) {
      return static_cast<uint8_t>((izquierdo ? si : no) << 4 | (derecho ? si : no));
    };
    pantalla.pixeles[o + k] = par(tinta, papel);
    pantalla.pixelesflash[o + k] = flash ? par(papel, tinta) : par(tinta, papel);
  }
}

void monitorpintaelatributozx(Pantalla& pantalla, const uint8_t* memoria, uint16_t direccion) {
  const int n = direccion - 0x5800;
  const int fila = n / 32;
  const int columna = n % 32;
  // Primer byte de la celda: tercio de pantalla y fila de celdas dentro de él.
  const int primero = 0x4000 + (fila / 8) * 0x800 + (fila % 8) * 32 + columna;
  for (int j = 0; j < 8; ++j) {
    const auto p = static_cast<uint16_t>(primero + 256 * j);
    monitorpintaelbytezx(pantalla, memoria, p, memoria[p]);
  }
}

}  // namespace velmora
