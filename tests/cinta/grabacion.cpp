// Lo grabado en cinta: el nombre del fichero, que nunca pisa otro, y SAVE desde el BASIC de la
// ROM que da un .tap que se vuelve a cargar y corre.
#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <string>
#include <vector>

#include "memory/imagenes.h"
#include "programa/proceso.h"
#include "shell/cinta_grabada.h"
#include "shell/tap.h"

namespace velmora {
namespace {

using Bytes = std::vector<uint8_t>;

Bytes Cabecera(const std::string& nombre) {
  Bytes b = {0x00, 0x00};
  for (size_t i = 0; i < 10; ++i) b.push_back(i < nombre.size() ? static_cast<uint8_t>(nombre[i]) : ' ');
  b.insert(b.end(), {0x10, 0, 0x0A, 0, 0x10, 0, 0});
  return b;
}

TEST(CintaGrabada, ElNombreSaleDeLaCabeceraSinNadaQueSeaUnaRuta) {
  const struct {
    Bytes bloque;
    const char* nombre;
  } casos[] = {
      {Cabecera("juego"), "juego"},
      {Cabecera("  mi juego "), "mi_juego"},
      {Cabecera("../../etc"), "etc"},
      {Cabecera("a/b\\c.d~"), "abcd"},
      {Cabecera(".."), "cinta"},
      {Cabecera("          "), "cinta"},
      {Cabecera("\xA5\xC3-x_9"), "-x_9"},  // las palabras clave del BASIC no cuentan
      {{0xFF, 1, 2, 3}, "cinta"},          // sin cabecera
  };
  for (const auto& caso : casos) EXPECT_EQ(NombreDeCinta(caso.bloque), caso.nombre);
}

TEST(CintaGrabada, LaCarpetaEsLaDeDatosDelUsuario) {
  const char* datos = getenv("XDG_DATA_HOME");
  const std::string antes = datos ? datos : "";
  setenv("XDG_DATA_HOME", "/datos/de/ana", 1);
  EXPECT_EQ(CarpetaDeCintas(), "/datos/de/ana/velmora/cintas");
  setenv("XDG_DATA_HOME", "relativa", 1);  // no vale: se usa la de siempre
  setenv("HOME", "/home/ana", 1);
  EXPECT_EQ(CarpetaDeCintas(), "/home/ana/.local/share/velmora/cintas");
  if (datos) setenv("XDG_DATA_HOME", antes.c_str(), 1); else unsetenv("XDG_DATA_HOME");
}

TEST(CintaGrabada, NuncaSePisaUnFicheroQueYaEsta) {
  const std::string carpeta = prueba::Temporal("cintas") + "/dentro";
  std::string motivo;
  EXPECT_EQ(ReservaFicheroLibre(carpeta, "juego", motivo), carpeta + "/juego.tap") << motivo;
  prueba::EscribeBytes(carpeta + "/juego-2.tap", {1, 2, 3});
  EXPECT_EQ(ReservaFicheroLibre(carpeta, "juego", motivo), carpeta + "/juego-3.tap");
  EXPECT_EQ(prueba::LeeTexto(carpeta + "/juego-2.tap"), "\x01\x02\x03");
  EXPECT_EQ(ReservaFicheroLibre("/proc/no/se/puede", "juego", motivo), "");
  EXPECT_NE(motivo.find("no se puede crear la carpeta"), std::string::npos) << motivo;
}

// SAVE "juego" LINE 10 de un programa de una línea que escribe «K» por el puerto 1, tecleado
// letra a letra (la ROM que escribe así las palabras clave) y con una tecla para empezar.
std::vector<std::string> TecleaSave() {
  return {"--rom", "--cuadros", "1700",
          "--teclea", "150:1 0 VK_SPACE O U T VK_SPACE 1 VK_CONTROL+N 7 5 VK_RETURN",
          "--teclea", "400:S A V E VK_SPACE VK_CONTROL+P J U E G O VK_CONTROL+P VK_SPACE L I N E "
                      "VK_SPACE 1 0 VK_RETURN",
          "--teclea", "1000:VK_RETURN"};
}

bool RomLetraALetra() { return RomIncrustada().find("OpenSE BASIC") != std::string::npos; }

TEST(GrabacionDeCinta, SaveDesdeElBasicDaUnTapQueCargaYCorre) {
  if (!RomLetraALetra()) GTEST_SKIP() << "el tecleo de la prueba es letra a letra";
  const std::string datos = prueba::Temporal("datos");
  setenv("XDG_DATA_HOME", datos.c_str(), 1);
  std::vector<std::string> args = TecleaSave();
  args.insert(args.begin(), "--sin-ventana");
  for (int vez = 0; vez < 2; ++vez) {
    const prueba::Salida s = prueba::Lanza(args);
    ASSERT_EQ(s.estado, 0) << s.errores;
  }
  unsetenv("XDG_DATA_HOME");
  const std::string carpeta = datos + "/velmora/cintas";
  // La segunda vez no pisa la primera.
  EXPECT_TRUE(std::filesystem::exists(carpeta + "/juego-2.tap"));
  const std::string tap = prueba::LeeTexto(carpeta + "/juego.tap");
  EXPECT_EQ(tap, prueba::LeeTexto(carpeta + "/juego-2.tap"));

  // Una cabecera de programa que se llama «juego» y arranca en la línea 10, y sus datos.
  CintaLeida cinta;
  std::string motivo;
  ASSERT_TRUE(LeeTap(Bytes(tap.begin(), tap.end()), cinta, motivo)) << motivo;
  ASSERT_GE(tap.size(), 21u + 2u);
  EXPECT_EQ(tap.substr(0, 4), std::string("\x13\x00\x00\x00", 4));
  EXPECT_EQ(tap.substr(4, 10), "juego     ");
  EXPECT_EQ(tap.substr(16, 2), std::string("\x0A\x00", 2));
  EXPECT_EQ(static_cast<uint8_t>(tap[23]), 0xFF);

  const prueba::Salida s = prueba::Lanza(
      {"--sin-ventana", carpeta + "/juego.tap", "--puerto-consola", "1", "--cuadros", "2000"});
  EXPECT_EQ(s.estado, 0) << s.errores;
  EXPECT_EQ(s.salida, "K");
}

TEST(GrabacionDeCinta, ConGrabaCintaTodoVaAEseFichero) {
  if (!RomLetraALetra()) GTEST_SKIP() << "el tecleo de la prueba es letra a letra";
  const std::string tap = prueba::Temporal("mia.tap");
  std::vector<std::string> args = TecleaSave();
  args.insert(args.begin(), {"--sin-ventana", "--graba-cinta", tap});
  const prueba::Salida s = prueba::Lanza(args);
  ASSERT_EQ(s.estado, 0) << s.errores;
  const std::string bytes = prueba::LeeTexto(tap);
  CintaLeida cinta;
  std::string motivo;
  EXPECT_TRUE(LeeTap(Bytes(bytes.begin(), bytes.end()), cinta, motivo)) << motivo;
  EXPECT_EQ(bytes.substr(4, 10), "juego     ");
}

}  // namespace
}  // namespace velmora
