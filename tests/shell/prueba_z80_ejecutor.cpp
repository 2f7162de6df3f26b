// Las instantáneas .z80 (y .szx) con el programa de verdad sin ventana: grabadas desde el menú
// con el nombre tecleado, cargadas como argumento y grabadas al terminar, y el cartucho, que no
// cabe.
#include <gtest/gtest.h>

#include "apoyo/apoyo_shell.h"
#include "formatos/sna.h"
#include "programa/proceso.h"

namespace velmora {
namespace {

using prueba::EnCarpeta;

TEST(Z80DelEjecutor, ElMenuLaGrabaConElNombreTecleadoYSeCargaComoArgumento) {
  prueba::CarpetaTemporal carpeta;
  const EnCarpeta aqui(carpeta.ruta);

  // La ROM arrancada, y Escape, «2», «rom.z80» e Intro (--cuadros cuenta el tiempo del menú).
  const prueba::Salida graba =
      prueba::Lanza({"--sin-ventana", "--rom", "--cuadros", "250", "--teclea",
                     "100:VK_ESCAPE 2 R O M VK_OEM_PERIOD Z 8 0 VK_RETURN"});
  ASSERT_EQ(graba.estado, 0) << graba.errores;
  const std::vector<uint8_t> z80 = prueba::LeeTodo("rom.z80");
  ASSERT_GT(z80.size(), 86u);
  EXPECT_EQ(z80[30], 54);  // versión 3
  EXPECT_EQ(z80[34], 0);   // 48K

  const prueba::Salida carga = prueba::Lanza({"--sin-ventana", "rom.z80", "--cuadros", "1"});
  EXPECT_EQ(carga.estado, 0) << carga.errores;
  EXPECT_TRUE(carga.errores.empty()) << carga.errores;
}

// 100 cuadros, grabar y seguir 1 en otra ejecución es lo mismo que 101 de una vez: el .z80 y
// el .szx guardan el PC aparte, sin tocar la pila, y los T-estados y R del momento.
TEST(Z80DelEjecutor, LaQueSigueEsLaMismaMaquina) {
  for (const char* terminacion : {".z80", ".szx"}) {
    prueba::CarpetaTemporal carpeta;
    const std::string instantanea = carpeta / (std::string("a") + terminacion);
    const std::string directa = carpeta / "directa.bin", seguida = carpeta / "seguida.bin";
    ASSERT_EQ(prueba::Lanza({"--sin-ventana", "--rom", "--cuadros", "100", "--guarda-sna",
                             instantanea})
                  .estado,
              0);
    ASSERT_EQ(
        prueba::Lanza({"--sin-ventana", "--rom", "--cuadros", "101", "--guarda-memoria", directa})
            .estado,
        0);
    const prueba::Salida s = prueba::Lanza(
        {"--sin-ventana", "--carga", instantanea, "--cuadros", "1", "--guarda-memoria", seguida});
    ASSERT_EQ(s.estado, 0) << s.errores;
    EXPECT_TRUE(s.errores.empty()) << s.errores;
    const std::vector<uint8_t> a = prueba::LeeTodo(directa), b = prueba::LeeTodo(seguida);
    ASSERT_EQ(a.size(), 65536u);
    EXPECT_TRUE(a == b) << terminacion << ": primera diferencia en "
                        << std::mismatch(a.begin(), a.end(), b.begin()).first - a.begin();
  }
}

TEST(Z80DelEjecutor, ElCartuchoNoSeGrabaComoZ80NiComoSzx) {
  prueba::CarpetaTemporal carpeta;
  for (const char* nombre : {"cartucho.z80", "cartucho.szx"}) {
    const std::string ruta = carpeta / nombre;
    const prueba::Salida s =
        prueba::Lanza({"--sin-ventana", "--cuadros", "1", "--guarda-sna", ruta});
    EXPECT_EQ(s.estado, 1);
    EXPECT_NE(s.errores.find("terminación .sna"), std::string::npos) << s.errores;
    EXPECT_FALSE(std::filesystem::exists(ruta));
  }
}

}  // namespace
}  // namespace velmora
