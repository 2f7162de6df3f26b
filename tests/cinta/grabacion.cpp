// Lo grabado en cinta: el nombre del fichero, que nunca pisa otro, y SAVE desde el BASIC de la
// ROM que da un .tap que se vuelve a cargar y corre.
#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <string>
#include <vector>

#include "cinta/ensambla.h"
#include "formatos/tap.h"
#include "programa/proceso.h"
#include "shell/carpetas.h"
#include "shell/cinta_grabada.h"

namespace velmora {
namespace {

using Bytes = std::vector<uint8_t>;

Bytes Cabecera(const std::string& nombre) {
  Bytes b = {0x00, 0x00};
  for (size_t i = 0; i < 10; ++i)
    b.push_back(i < nombre.size() ? static_cast<uint8_t>(nombre[i]) : ' ');
  b.insert(b.end(), {0x10, 0, 0x0A, 0, 0x10, 0, 0});
  return b;
}

TEST(CintaGrabada, ElNombreSaleDeLaCabeceraSinNadaQueSeaUnaRuta) {
  const struct {
    Bytes bloque;
    const char* nombre;
  } casos[] = {
      {Cabecera("juego"), "juego"},       {Cabecera("  mi juego "), "mi_juego"},
      {Cabecera("../../etc"), "etc"},     {Cabecera("a/b\\c.d~"), "abcd"},
      {Cabecera(".."), "cinta"},          {Cabecera("          "), "cinta"},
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
  if (datos)
    setenv("XDG_DATA_HOME", antes.c_str(), 1);
  else
    unsetenv("XDG_DATA_HOME");
}

TEST(CintaGrabada, NuncaSePisaUnFicheroQueYaEsta) {
  const std::string carpeta = prueba::Temporal("cintas") + "/dentro";
  std::string motivo;
  EXPECT_EQ(ReservaFicheroLibre(carpeta, "juego", ".tap", motivo), carpeta + "/juego.tap") << motivo;
  prueba::EscribeBytes(carpeta + "/juego-2.tap", {1, 2, 3});
  EXPECT_EQ(ReservaFicheroLibre(carpeta, "juego", ".tap", motivo), carpeta + "/juego-3.tap");
  EXPECT_EQ(prueba::LeeTexto(carpeta + "/juego-2.tap"), "\x01\x02\x03");
  EXPECT_EQ(ReservaFicheroLibre("/proc/no/se/puede", "juego", ".tap", motivo), "");
  EXPECT_NE(motivo.find("no se puede crear la carpeta"), std::string::npos) << motivo;
}

// SAVE "juego" LINE 10 de un programa de una línea que escribe «K» por el puerto 1, tecleado
// con la ROM que haya, y una tecla para empezar a grabar.
std::vector<std::string> TecleaSave() {
  return {"--rom",
          "--cuadros",
          "1700",
          "--teclea-texto",
          "10 OUT 1,75",
          "--teclea-texto",
          "SAVE \"juego\" LINE 10",
          "--teclea-texto",
          ""};
}

TEST(GrabacionDeCinta, SaveDesdeElBasicDaUnTapQueCargaYCorre) {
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

// Un programa que graba con una rutina suya, sin la ROM, y acaba en cuanto graba el último
// bloque: su cinta sale igual (el bloque a medias se cierra al acabar), con el nombre de su
// cabecera, y la ROM la vuelve a cargar.
TEST(GrabacionDeCinta, UnaRutinaPropiaTambienDaSuTapYLaRomLaCarga) {
  Bytes memoria = prueba::LeeBytes(prueba::Ensambla("graba", "--bin", ".bin"));
  memoria.resize(65536);
  const std::string bin = prueba::Temporal("graba64.bin");
  prueba::EscribeBytes(bin, memoria);
  const std::string datos = prueba::Temporal("datos");
  setenv("XDG_DATA_HOME", datos.c_str(), 1);
  const prueba::Salida s = prueba::Lanza({"--sin-ventana", "--memoria", bin, "--para-en-halt"});
  unsetenv("XDG_DATA_HOME");
  ASSERT_EQ(s.estado, 0) << s.errores;

  const std::string texto = "GRABADA CON RUTINA PROPIA";
  Bytes datosbloque = {0xFF};
  datosbloque.insert(datosbloque.end(), texto.begin(), texto.end());
  Bytes cabecera = Cabecera("propia");
  cabecera[1] = 3;  // bytes
  cabecera[12] = static_cast<uint8_t>(texto.size());
  cabecera[13] = 0;
  cabecera[14] = cabecera[16] = 0x00;
  cabecera[15] = cabecera[17] = 0x80;
  cabecera.pop_back();
  for (Bytes* b : {&cabecera, &datosbloque}) {
    uint8_t suma = 0;
    for (uint8_t v : *b) suma ^= v;
    b->push_back(suma);
  }
  const std::string tap = datos + "/velmora/cintas/propia.tap";
  EXPECT_EQ(prueba::LeeBytes(tap), ComponeTap({cabecera, datosbloque}));

  const std::string leida = prueba::Temporal("leida.bin");
  const prueba::Salida carga =
      prueba::Lanza({"--sin-ventana", tap, "--cuadros", "1200", "--guarda-memoria", leida});
  ASSERT_EQ(carga.estado, 0) << carga.errores;
  const Bytes todo = prueba::LeeBytes(leida);
  ASSERT_EQ(todo.size(), 65536u);
  EXPECT_EQ(
      std::string(todo.begin() + 32768, todo.begin() + 32768 + static_cast<long>(texto.size())),
      texto);
}

// Si la cinta no se puede guardar, se dice una vez (no una por bloque) y el programa acaba con
// error.
TEST(GrabacionDeCinta, SiNoSePuedeGuardarSeDiceUnaVezYAcabaMal) {
  std::vector<std::string> args = TecleaSave();
  args.insert(args.begin(), {"--sin-ventana", "--graba-cinta", "/proc/no/se/puede.tap"});
  const prueba::Salida s = prueba::Lanza(args);
  EXPECT_NE(s.estado, 0);
  const size_t primero = s.errores.find("No se puede grabar la cinta");
  EXPECT_NE(primero, std::string::npos) << s.errores;
  EXPECT_EQ(s.errores.find("No se puede grabar la cinta", primero + 1), std::string::npos)
      << s.errores;
}

}  // namespace
}  // namespace velmora
