// El bus flotante con una pantalla conocida en T elegidos: el circuito de imagen lee el mapa y
// el atributo de dos columnas en cada grupo de 8 T de una línea, desde el T 14.338.
#include "maquina/bus_flotante.h"

#include <gtest/gtest.h>

#include <array>

namespace velmora {
namespace {

constexpr int32_t kPrimeraLectura = 14338;
constexpr int32_t kLinea = 224;

TEST(BusFlotante, ElByteQueLeeElHazEnTElegidos) {
  // Una pantalla en la que ningún byte es 0xFF y cada uno dice de dónde es.
  std::array<uint8_t, 65536> memoria{};
  for (int d = 0x4000; d < 0x5B00; ++d) memoria[d] = static_cast<uint8_t>(d * 7 % 251);
  struct Caso {
    const char* que;
    int32_t t;
    int direccion;  // -1: nadie lee, 0xFF
  };
  const Caso casos[] = {
      {"el principio del cuadro", 0, -1},
      {"el T de antes de la primera lectura", kPrimeraLectura - 1, -1},
      {"el mapa de la columna 0", kPrimeraLectura, 0x4000},
      {"su atributo", kPrimeraLectura + 1, 0x5800},
      {"el mapa de la columna 1", kPrimeraLectura + 2, 0x4001},
      {"su atributo", kPrimeraLectura + 3, 0x5801},
      {"el descanso", kPrimeraLectura + 4, -1},
      {"", kPrimeraLectura + 7, -1},
      {"el grupo siguiente", kPrimeraLectura + 8, 0x4002},
      {"la última columna", kPrimeraLectura + 122, 0x401F},
      {"su atributo", kPrimeraLectura + 123, 0x581F},
      {"el borde derecho", kPrimeraLectura + 128, -1},
      {"el retorno del haz", kPrimeraLectura + 200, -1},
      {"la línea 1: la misma fila de celdas", kPrimeraLectura + kLinea + 1, 0x5800},
      {"", kPrimeraLectura + kLinea, 0x4100},
      {"la línea 8: la fila de celdas 1", kPrimeraLectura + 8 * kLinea + 2, 0x4021},
      {"", kPrimeraLectura + 8 * kLinea + 3, 0x5821},
      {"la línea 64: el segundo tercio", kPrimeraLectura + 64 * kLinea, 0x4800},
      {"la última línea, columna 30", kPrimeraLectura + 191 * kLinea + 120, 0x57FE},
      {"", kPrimeraLectura + 191 * kLinea + 121, 0x5AFE},
      {"el borde de abajo", kPrimeraLectura + 192 * kLinea, -1},
      {"el final del cuadro", 69887, -1},
  };
  for (const Caso& c : casos) {
    const uint8_t esperado = c.direccion < 0 ? 0xFF : memoria[c.direccion];
    EXPECT_EQ(BusFlotante48(memoria.data(), c.t), esperado) << c.que << " " << c.t;
  }
}

}  // namespace
}  // namespace velmora
