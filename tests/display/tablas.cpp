// Las tablas de sitio y atributo de cada byte del mapa, y los colores.
#include "display/tablas.h"

#include <gtest/gtest.h>

#include "display/colores.h"

namespace velmora {
namespace {

// dib is an offset into a map stored bottom line first, with four bytes per screen byte and 128
// per line: 0x4000 lands at 191 * 128 = 0x5F80, and 0x57FF at 31 * 4 = 0x007C.
struct Fila {
  uint16_t direccion, dib, atributo;
};

TEST(Tablas, FilasQueDicenLaRegla) {
  // One line down (0x4100) subtracts 128 from dib; one character row down (0x4020) subtracts 8 *
  // 128, giving 0x5B80.
  const Fila filas[] = {
      {0x4000, 0x5F80, 0x5800}, {0x4001, 0x5F84, 0x5801}, {0x401F, 0x5FFC, 0x581F},
      {0x4020, 0x5B80, 0x5820}, {0x40FF, 0x43FC, 0x58FF}, {0x4100, 0x5F00, 0x5800},
      {0x47FF, 0x407C, 0x58FF}, {0x4800, 0x3F80, 0x5900}, {0x57FF, 0x007C, 0x5AFF},
  };
  for (const Fila& f : filas) {
    EXPECT_EQ(tabladib[f.direccion - 0x4000], f.dib) << std::hex << f.direccion;
    EXPECT_EQ(tablaatributo[f.direccion - 0x4000], f.atributo) << std::hex << f.direccion;
  }
}

TEST(Tablas, CadaGrupoDeCuatroBytesDelMapaEsDeUnSoloByte) {
  std::array<int, kBytesMapaSpectrum> veces{};
  for (uint16_t dib : tabladib) {
    // Checked before dividing, since dib / 4 would hide a misaligned offset.
    ASSERT_EQ(dib % 4, 0);
    ++veces[dib / 4];
  }
  // Zero would be a gap in the map, two an overlap.
  for (int v : veces) EXPECT_EQ(v, 1);
}

// La línea de cada byte y el primer byte de cada línea, como los da el sitio del byte.
TEST(Tablas, LineaDeByteYPrimeroDeLineaDeshacenElSitio) {
  for (int i = 0; i < kBytesMapaSpectrum; ++i) {
    const SitioByte s = SitioDe(i);
    const unsigned y = LineaDeByte(static_cast<unsigned>(i));
    // For i = 0x120, tercio 0, fila 1 and linea 1 give y = 9, whose first byte is again 0x120.
    ASSERT_EQ(y, static_cast<unsigned>(64 * s.tercio + 8 * s.fila + s.linea)) << i;
    ASSERT_EQ(PrimeroDeLinea(static_cast<int>(y)) + static_cast<unsigned>(s.columna),
              static_cast<unsigned>(i));
  }
}

struct ColorEsperado {
  int indice;
  uint32_t rgb, borde;
};

// Adding 8 to an index raises 0xC0 to 0xFF, so black stays black; borde holds the same colour with
// red and blue swapped.
TEST(Colores, NivelNormalBrillanteYOrdenDelBorde) {
  const ColorEsperado colores[] = {
      {0, 0x000000, 0x000000}, {1, 0x0000C0, 0xC00000},  {2, 0xC00000, 0x0000C0},
      {4, 0x00C000, 0x00C000}, {7, 0xC0C0C0, 0xC0C0C0},  {8, 0x000000, 0x000000},
      {9, 0x0000FF, 0xFF0000}, {14, 0xFFFF00, 0x00FFFF}, {15, 0xFFFFFF, 0xFFFFFF},
  };
  for (const ColorEsperado& c : colores) {
    EXPECT_EQ(ColorRGB(c.indice), c.rgb) << c.indice;
    EXPECT_EQ(paletaborde[c.indice], c.borde) << c.indice;
  }
}

}  // namespace
}  // namespace velmora
