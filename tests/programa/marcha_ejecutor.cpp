// Las teclas de la marcha desde los guiones del ejecutor sin ventana, de punta a punta: F12
// guarda la captura en la carpeta de imágenes del usuario, F3 y F4 la ranura en la de datos,
// y F8 con --teclea lleva atrás el contador.
#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>

#include "apoyo/contador.h"
#include "proceso.h"

namespace velmora::prueba {
namespace {

namespace fs = std::filesystem;

std::vector<uint8_t> LeeBytes(const std::string& ruta) {
  const std::string texto = LeeTexto(ruta);
  return {texto.begin(), texto.end()};
}

// Una casa nueva para el programa: HOME y nada de XDG_*.
struct CasaTemporal {
  fs::path casa = Temporal("casa");
  CasaTemporal() {
    fs::create_directories(casa);
    setenv("HOME", casa.c_str(), 1);
    unsetenv("XDG_CONFIG_HOME");
    unsetenv("XDG_DATA_HOME");
  }
  std::vector<fs::path> FicherosEn(const fs::path& carpeta) const {
    std::vector<fs::path> f;
    std::error_code ec;
    for (const auto& e : fs::directory_iterator(carpeta, ec)) f.push_back(e.path());
    return f;
  }
};

std::string ProgramaContador() {
  const std::string ruta = Temporal("contador.bin");
  EscribeBytes(ruta, MemoriaContador());
  return ruta;
}

TEST(MarchaDelEjecutor, F12GuardaLaCapturaEnLaCarpetaDeImagenesDelUsuario) {
  struct Caso {
    const char* userdirs;  // nullptr: sin fichero
    const char* carpeta;   // bajo la casa
  };
  const Caso casos[] = {
      {nullptr, "Velmora"},
      {"# de xdg-user-dirs-update\nXDG_PICTURES_DIR=\"$HOME/Imágenes\"\n", "Imágenes/Velmora"},
      {"XDG_PICTURES_DIR=\"$HOME/\"\n", "Velmora"},  // la casa misma: sin carpeta de imágenes
  };
  for (const Caso& c : casos) {
    const CasaTemporal casa;
    if (c.userdirs != nullptr) {
      fs::create_directories(casa.casa / ".config");
      std::ofstream(casa.casa / ".config/user-dirs.dirs") << c.userdirs;
    }
    const Salida s = Lanza({"--sin-ventana", "--memoria", ProgramaContador(), "--cuadros", "30",
                            "--teclea", "10:VK_F12 VK_F12"});
    ASSERT_EQ(s.estado, 0) << s.errores;
    const auto capturas = casa.FicherosEn(casa.casa / c.carpeta);
    ASSERT_EQ(capturas.size(), 2u) << c.carpeta << "\n" << s.errores;
    for (const fs::path& png : capturas) {
      EXPECT_TRUE(png.filename().string().starts_with("velmora-20")) << png;
      EXPECT_EQ(png.extension(), ".png");
      const Captura captura(png.string());
      EXPECT_EQ(captura.ancho(), 1024) << png;
    }
  }
}

TEST(MarchaDelEjecutor, LaRanuraVaALaCarpetaDeDatosYF8LlevaAtras) {
  const CasaTemporal casa;
  const std::string programa = ProgramaContador();
  const std::string antes = Temporal("antes.bin"), despues = Temporal("despues.bin");
  ASSERT_EQ(Lanza({"--sin-ventana", "--memoria", programa, "--cuadros", "60",
                   "--guarda-memoria", antes}).estado, 0);
  // F3 en el cuadro 60, luego F8 mantenida 12 pasos, y F4 al final vuelve a la ranura.
  const Salida s = Lanza({"--sin-ventana", "--memoria", programa, "--cuadros", "90",
                          "--teclea", "60:VK_F3", "--guion", [] {
                            const std::string g = Temporal("atras.guion");
                            std::ofstream(g) << "72 pulsa VK_F8\n84 suelta VK_F8\n";
                            return g;
                          }(),
                          "--guarda-memoria", despues});
  ASSERT_EQ(s.estado, 0) << s.errores;
  // La ranura lleva el nombre del programa: el de su fichero, sin la terminación.
  const auto ranuras = casa.FicherosEn(casa.casa / ".local/share/velmora/ranuras");
  ASSERT_EQ(ranuras.size(), 1u) << s.errores;
  EXPECT_EQ(ranuras[0].filename(), fs::path(programa).stem().string() + ".ranura");
  const std::vector<uint8_t> a = LeeBytes(antes), d = LeeBytes(despues);
  ASSERT_EQ(a.size(), 65536u);
  ASSERT_EQ(d.size(), 65536u);
  // 60 cuadros, 12 más tras la ranura, 12 pasos atrás y 6 cuadros más.
  EXPECT_LE(Contador(d.data()), Contador(a.data()) + 12 - 12 + 6);

  // Otra vez, F4 en el primer cuadro: la máquina del cuadro 60.
  const Salida f4 = Lanza({"--sin-ventana", "--memoria", programa, "--cuadros", "1",
                           "--teclea", "0:VK_F4", "--guarda-memoria", despues});
  ASSERT_EQ(f4.estado, 0) << f4.errores;
  EXPECT_EQ(LeeBytes(despues), a);
}

}  // namespace
}  // namespace velmora::prueba
