// Los ajustes del programa con ventana (con el vídeo de mentira de SDL): --mando se recuerda
// en la carpeta de configuración, un fichero que no se entiende sólo se avisa, y el ejecutor
// sin ventana ni los lee ni los graba.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

#include "proceso.h"

namespace velmora::prueba {
namespace {

class AjustesDelEscritorio : public testing::Test {
 protected:
  void SetUp() override {
    carpeta = Temporal("config");
    std::filesystem::create_directories(carpeta);
    setenv("XDG_CONFIG_HOME", carpeta.c_str(), 1);
    setenv("SDL_VIDEODRIVER", "dummy", 1);
  }
  void TearDown() override {
    unsetenv("XDG_CONFIG_HOME");
    unsetenv("SDL_VIDEODRIVER");
    std::filesystem::remove_all(carpeta);
  }
  std::string Fichero() const { return carpeta + "/velmora/ajustes.ini"; }
  std::string carpeta;
};

TEST_F(AjustesDelEscritorio, ElMandoElegidoSeRecuerdaYElSinVentanaNoLosToca) {
  const Salida s = Lanza({"--mando", "sinclair2", "--cuadros", "3"});
  EXPECT_EQ(s.estado, 0) << s.errores;
  const std::string grabado = LeeTexto(Fichero());
  EXPECT_NE(grabado.find("\nmando = sinclair2\n"), std::string::npos) << grabado;
  EXPECT_NE(grabado.find("\ncarga-real = no\n"), std::string::npos) << grabado;

  // Sin --mando se queda el que había; el ejecutor sin ventana no graba el suyo.
  EXPECT_EQ(Lanza({"--cuadros", "3"}).estado, 0);
  EXPECT_EQ(Lanza({"--sin-ventana", "--mando", "cursores", "--cuadros", "3"}).estado, 0);
  EXPECT_EQ(LeeTexto(Fichero()), grabado);
}

// «modelo =» elige la máquina de la ventana; --modelo vale sólo esa vez y no se graba; el
// ejecutor sin ventana no lo mira.
TEST_F(AjustesDelEscritorio, ElModeloDeLosAjustesYElDeLaLineaDeOrdenes) {
  std::filesystem::create_directories(carpeta + "/velmora");
  const std::string ajustes = "modelo = 48k\n";
  EscribeBytes(Fichero(), std::vector<uint8_t>(ajustes.begin(), ajustes.end()));
  const std::pair<std::vector<std::string>, const char*> casos[] = {
      {{"--cuadros", "2", "--cifras"}, "\nModelo: 48k\n"},
      {{"--modelo", "velmora", "--cuadros", "2", "--cifras"}, "\nModelo: velmora\n"},
      {{"--sin-ventana", "--cuadros", "2", "--cifras"}, "\nModelo: velmora\n"},
  };
  for (const auto& [args, modelo] : casos) {
    const Salida s = Lanza(args);
    EXPECT_EQ(s.estado, 0) << s.errores;
    EXPECT_NE(s.errores.find(modelo), std::string::npos) << s.errores;
  }
  EXPECT_EQ(LeeTexto(Fichero()), ajustes);
}

TEST_F(AjustesDelEscritorio, UnFicheroQueNoSeEntiendeSoloSeAvisa) {
  std::filesystem::create_directories(carpeta + "/velmora");
  const std::string malo = "mando = palanca\ncarga-real = sí\n";
  EscribeBytes(Fichero(), std::vector<uint8_t>(malo.begin(), malo.end()));
  // El aviso sale también en una caja de la ventana que espera su «Aceptar»: una señal la
  // cierra y el programa acaba bien.
  const Salida s = Lanza({"--cuadros", "3"}, [](pid_t pid) {
    if (!AcabaAntesDe(pid, std::chrono::seconds(3))) kill(pid, SIGTERM);
  });
  EXPECT_EQ(s.estado, 0);
  EXPECT_NE(s.errores.find("En los ajustes de «" + Fichero() + "» hay algo que no se entiende"),
            std::string::npos)
      << s.errores;
  EXPECT_NE(s.errores.find("Línea 1: el mando ha de ser"), std::string::npos) << s.errores;
  EXPECT_EQ(LeeTexto(Fichero()), malo);
}

}  // namespace
}  // namespace velmora::prueba
