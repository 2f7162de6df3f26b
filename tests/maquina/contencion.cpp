// La contención del 48K en T elegidos: el principio de una línea de la imagen, dentro del
// patrón, su final, el borde y fuera de la imagen; y los cuatro casos del ciclo de E/S.
#include "maquina/contencion.h"

#include <gtest/gtest.h>

namespace velmora {
namespace {

constexpr int32_t kPrimero = 14335;  // el primer T contenido, publicado
constexpr int32_t kLinea = 224;

TEST(Contencion, LaEsperaDeLaMemoriaEnTElegidos) {
  struct Caso {
    const char* que;
    int32_t t;
    int espera;
  };
  const Caso casos[] = {
      {"el principio del cuadro", 0, 0},
      {"el T de antes del primero", kPrimero - 1, 0},
      {"el primero", kPrimero, 6},
      {"dentro del patrón", kPrimero + 1, 5},
      {"", kPrimero + 2, 4},
      {"", kPrimero + 3, 3},
      {"", kPrimero + 4, 2},
      {"", kPrimero + 5, 1},
      {"los dos libres", kPrimero + 6, 0},
      {"", kPrimero + 7, 0},
      {"el grupo siguiente", kPrimero + 8, 6},
      {"el último grupo de la línea", kPrimero + 120, 6},
      {"", kPrimero + 125, 1},
      {"el borde derecho", kPrimero + 128, 0},
      {"el retorno del haz", kPrimero + 200, 0},
      {"el principio de la línea siguiente", kPrimero + kLinea, 6},
      {"a media línea 100", kPrimero + 100 * kLinea + 59, 3},
      {"la última línea de la imagen", kPrimero + 191 * kLinea + 2, 4},
      {"la primera del borde de abajo", kPrimero + 192 * kLinea, 0},
      {"el final del cuadro", 69887, 0},
      {"pasado el final", 69888 + kPrimero, 0},
      {"antes del cuadro", -5, 0},
  };
  for (const Caso& c : casos) EXPECT_EQ(RetrasoMemoria48(c.t), c.espera) << c.que << " " << c.t;
}

TEST(Contencion, ElCicloDeES) {
  struct Caso {
    const char* que;
    uint16_t puerto;
    int32_t t;
    int32_t duracion;
  };
  const Caso casos[] = {
      // Fuera de la imagen nadie espera: 4 T.
      {"la ULA, en el borde", 0xFEFE, 1000, 4},
      {"alto contenido, en el borde", 0x40FF, 1000, 4},
      {"alto contenido y la ULA, en el borde", 0x7FFE, 1000, 4},
      // Sin contender y sin la ULA: N:4 siempre.
      {"un puerto libre en la imagen", 0x00FF, kPrimero, 4},
      // N:1, C:3: el segundo T cae en el primero contenido y espera 6.
      {"la ULA con alto libre", 0xFEFE, kPrimero - 1, 10},
      {"", 0xFEFE, kPrimero, 9},   // N:1 a 14.336, espera 5
      {"", 0xFEFE, kPrimero + 5, 4},  // N:1 a 14.341, libre
      // C:1, C:3: espera 6 en el primero; el segundo cae en uno libre.
      {"la ULA con alto contenido", 0x40FE, kPrimero, 10},
      {"", 0x40FE, kPrimero + 6, 4},
      // C:1, C:1, C:1, C:1: 6 + 1, 0 + 1, 6 + 1, 0 + 1.
      {"alto contenido sin la ULA", 0x40FF, kPrimero, 16},
      {"", 0x7FFF, kPrimero + 6, 10},  // 0 + 1, 0 + 1, 6 + 1, 0 + 1
  };
  for (const Caso& c : casos) {
    EXPECT_EQ(CicloES48(c.t, c.puerto), c.duracion) << c.que << " " << std::hex << c.puerto
                                                    << std::dec << " " << c.t;
  }
}

}  // namespace
}  // namespace velmora
