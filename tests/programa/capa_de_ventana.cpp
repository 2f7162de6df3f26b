// La capa de ventana, que va aparte: el ejecutor sin ventana no la carga (ni SDL con ella)
// salvo para componer una captura, y sin ella el programa lo dice claro y acaba con error.
#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>

#include "proceso.h"

namespace velmora::prueba {
namespace {

namespace fs = std::filesystem;

// Lo que el cargador del sistema cuenta de las bibliotecas que abre, en la salida de errores.
Salida LanzaContandoBibliotecas(const std::vector<std::string>& args) {
  setenv("LD_DEBUG", "files", 1);
  Salida s = Lanza(args);
  unsetenv("LD_DEBUG");
  return s;
}

TEST(CapaDeVentana, SinVentanaNoSeCargaSalvoParaLaCaptura) {
  const Salida sola = LanzaContandoBibliotecas({"--sin-ventana", "--cuadros", "2"});
  ASSERT_EQ(sola.estado, 0) << sola.errores;
  EXPECT_EQ(sola.errores.find("velmora-ventana.so"), std::string::npos);
  EXPECT_EQ(sola.errores.find("libSDL2"), std::string::npos);

  const std::string png = Temporal("captura.png");
  const Salida conCaptura =
      LanzaContandoBibliotecas({"--sin-ventana", "--cuadros", "2", "--guarda-pantalla", png});
  ASSERT_EQ(conCaptura.estado, 0) << conCaptura.errores;
  EXPECT_NE(conCaptura.errores.find("velmora-ventana.so"), std::string::npos);
  EXPECT_NE(Captura(png).s, nullptr);
}

TEST(CapaDeVentana, SinElla) {
  // El programa solo, en una carpeta sin su biblioteca.
  const fs::path carpeta = Temporal("solo");
  fs::create_directories(carpeta);
  const fs::path programa = carpeta / "velmora";
  fs::copy_file(VELMORA_PROGRAMA, programa);

  const Salida sinventana = LanzaOrden({programa, "--sin-ventana", "--cuadros", "2"});
  EXPECT_EQ(sinventana.estado, 0) << sinventana.errores;

  // Con la ruta donde se buscó, que da el cargador del sistema.
  const std::string esperado =
      "no se puede cargar la biblioteca de la ventana, que va con el programa (/";
  const fs::path png = carpeta / "captura.png";
  const Salida captura =
      LanzaOrden({programa, "--sin-ventana", "--cuadros", "2", "--guarda-pantalla", png});
  EXPECT_EQ(captura.estado, 1);
  EXPECT_NE(
      captura.errores.find("Velmora: no se puede guardar «" + png.string() + "»: " + esperado),
      std::string::npos)
      << captura.errores;
  EXPECT_FALSE(fs::exists(png));

  const Salida ventana = LanzaOrden({programa, "--cuadros", "2"});
  EXPECT_EQ(ventana.estado, 1);
  EXPECT_NE(ventana.errores.find("Velmora: no se puede abrir la ventana: " + esperado),
            std::string::npos)
      << ventana.errores;
}

}  // namespace
}  // namespace velmora::prueba
