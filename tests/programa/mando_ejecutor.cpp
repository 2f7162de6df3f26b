// Los botones del mando en los guiones del ejecutor sin ventana, con cada modo de --mando: un
// programa lee la Kempston y las dos semifilas de los joysticks Sinclair y escribe lo leído.
#include <gtest/gtest.h>

#include "proceso.h"

namespace velmora::prueba {
namespace {

// Espera a que algo se lea distinto de «nada» y escribe en el puerto 0x99 lo del puerto 0x1F
// y las semifilas 6-0 (0xEF) y 1-5 (0xF7), éstas con sus cinco bits.
std::string ProgramaQueLeeElMando() {
  const std::string ruta = Temporal("mando.bin");
  EscribeBytes(ruta, MemoriaConCodigo({
                         0xF3,                    // DI
                         0x3E, 0x00, 0xDB, 0x1F,  // bucle: LD A,0; IN A,(0x1F)
                         0x47,                    // LD B,A
                         0x3E, 0xEF, 0xDB, 0xFE,  // LD A,0xEF; IN A,(0xFE)
                         0xE6, 0x1F, 0x4F,        // AND 0x1F; LD C,A
                         0x3E, 0xF7, 0xDB, 0xFE,  // LD A,0xF7; IN A,(0xFE)
                         0xE6, 0x1F, 0x57,        // AND 0x1F; LD D,A
                         0x78, 0xB7, 0x20, 0x0A,  // LD A,B; OR A; JR NZ,escribe
                         0x79, 0xFE, 0x1F, 0x20, 0x05,  // LD A,C; CP 0x1F; JR NZ,escribe
                         0x7A, 0xFE, 0x1F, 0x28, 0xDF,  // LD A,D; CP 0x1F; JR Z,bucle
                         0x78, 0xD3, 0x99,        // escribe: LD A,B; OUT (0x99),A
                         0x79, 0xD3, 0x99,        // LD A,C; OUT (0x99),A
                         0x7A, 0xD3, 0x99,        // LD A,D; OUT (0x99),A
                         0x18, 0xFE,              // JR $
                     }));
  return ruta;
}

TEST(MandoDelGuion, CadaModoLlegaComoSuInterfaz) {
  const std::string programa = ProgramaQueLeeElMando();
  const std::string guion = Temporal("mando.txt");
  const std::string texto = "# arriba y fuego a la vez\n5 pulsa VK_GAMEPAD_DPAD_UP VK_GAMEPAD_A\n";
  EscribeBytes(guion, std::vector<uint8_t>(texto.begin(), texto.end()));
  struct Caso {
    std::vector<std::string> modo;
    std::string leido;  // 0x1F, semifila 6-0, semifila 1-5
  };
  const Caso casos[] = {
      {{}, "\x18\x1f\x1f"},                                // Kempston: arriba y fuego
      {{"--mando", "kempston"}, "\x18\x1f\x1f"},
      {{"--mando", "sinclair1"}, std::string("\0\x1c\x1f", 3)},  // 9 y 0
      {{"--mando", "SINCLAIR2"}, std::string("\0\x1f\x07", 3)},  // 4 y 5
      {{"--mando", "cursores"}, std::string("\0\x16\x1f", 3)},   // 7 y 0
  };
  for (const Caso& c : casos) {
    std::vector<std::string> args = {"--sin-ventana", "--memoria", programa, "--puerto-consola",
                                     "0x99", "--cuadros", "20", "--guion", guion};
    args.insert(args.end(), c.modo.begin(), c.modo.end());
    const Salida s = Lanza(args);
    EXPECT_EQ(s.estado, 0) << s.errores;
    EXPECT_EQ(s.salida, c.leido) << (c.modo.empty() ? "" : c.modo[1]);
  }
  // La forma corta también, y un modo que no existe es un error de la línea de órdenes.
  const Salida corta = Lanza({"--sin-ventana", "--memoria", programa, "--puerto-consola", "0x99",
                              "--cuadros", "20", "--teclea", "VK_GAMEPAD_DPAD_RIGHT+VK_GAMEPAD_Y"});
  EXPECT_EQ(corta.salida, "\x11\x1f\x1f");
  const Salida mal = Lanza({"--sin-ventana", "--mando", "palanca"});
  EXPECT_EQ(mal.estado, 2);
  EXPECT_NE(mal.errores.find("--mando ha de ser kempston, sinclair1, sinclair2 o cursores, no "
                             "«palanca»"),
            std::string::npos)
      << mal.errores;
}

}  // namespace
}  // namespace velmora::prueba
