// El fichero de ajustes: dónde está, qué se entiende de él, lo que se avisa cuando algo no se
// entiende (nunca un fallo) y la grabación que no pierde el que había.
#include <gtest/gtest.h>

#include <cstdlib>

#include "apoyo/apoyo_shell.h"
#include "shell/ajustes.h"

namespace velmora {
namespace {

TEST(Ajustes, ElFicheroVaEnLaCarpetaDeConfiguracionDelUsuario) {
  const char* antes = std::getenv("XDG_CONFIG_HOME");
  const std::string guardado = antes ? antes : "";
  setenv("HOME", "/home/ana", 1);
  setenv("XDG_CONFIG_HOME", "/conf/de/ana", 1);
  EXPECT_EQ(FicheroDeAjustes(), "/conf/de/ana/velmora/ajustes.ini");
  setenv("XDG_CONFIG_HOME", "relativa", 1);  // no vale: se usa la de siempre
  EXPECT_EQ(FicheroDeAjustes(), "/home/ana/.config/velmora/ajustes.ini");
  unsetenv("XDG_CONFIG_HOME");
  EXPECT_EQ(FicheroDeAjustes(), "/home/ana/.config/velmora/ajustes.ini");
  if (antes) setenv("XDG_CONFIG_HOME", guardado.c_str(), 1);
}

TEST(Ajustes, ElTextoSeEntiendeConBlancosYComentariosYLoQueNoSeSaltaConSuLinea) {
  struct Caso {
    const char* texto;
    ModoMando mando;
    bool cargareal;
    const char* aviso;  // un trozo del aviso; "" si no lo hay
  };
  const Caso casos[] = {
      {"", ModoMando::Kempston, false, ""},
      {"mando = sinclair1\ncarga-real = sí\n", ModoMando::Sinclair1, true, ""},
      {"  # comentario\r\n\tmando=CURSORES # al final\r\ncarga-real=si", ModoMando::Cursores, true,
       ""},
      {"mando = sinclair2\nmando = kempston\n", ModoMando::Kempston, false, ""},
      {"mando = joystick\ncarga-real = sí\n", ModoMando::Kempston, true,
       "Línea 1: el mando ha de ser kempston, sinclair1, sinclair2 o cursores."},
      {"mando = sinclair2\ncarga-real = quizá\n", ModoMando::Sinclair2, false,
       "Línea 2: carga-real ha de ser «sí» o «no»."},
      {"\n\nvolumen = 3\n", ModoMando::Kempston, false,
       "Línea 3: no hay ningún ajuste que se llame «volumen»."},
      {"mando sinclair1\n\x01\xff\n", ModoMando::Kempston, false,
       "Línea 1: no tiene la forma «nombre = valor».\nLínea 2:"},
  };
  for (const Caso& c : casos) {
    std::string aviso;
    const Ajustes a = AjustesDeTexto(c.texto, aviso);
    EXPECT_EQ(a.mando, c.mando) << c.texto;
    EXPECT_EQ(a.cargareal, c.cargareal) << c.texto;
    if (c.aviso[0] == '\0') {
      EXPECT_EQ(aviso, "") << c.texto;
    } else {
      EXPECT_NE(aviso.find(c.aviso), std::string::npos) << c.texto << "\n" << aviso;
    }
  }
}

TEST(Ajustes, LoGrabadoSeLeeIgualYGrabarNoPierdeElQueHabia) {
  prueba::CarpetaTemporal carpeta;
  const std::string ruta = carpeta / "nueva/velmora/ajustes.ini";
  std::string aviso = "x";
  const Ajustes nada = LeeAjustes(ruta, aviso);  // aún no existe: lo de siempre, sin aviso
  EXPECT_EQ(nada.mando, ModoMando::Kempston);
  EXPECT_EQ(aviso, "");

  for (const ModoMando modo :
       {ModoMando::Sinclair1, ModoMando::Sinclair2, ModoMando::Cursores, ModoMando::Kempston}) {
    std::string motivo;
    ASSERT_TRUE(GrabaAjustes(ruta, Ajustes{modo, modo == ModoMando::Sinclair2}, motivo)) << motivo;
    const Ajustes leidos = LeeAjustes(ruta, aviso);
    EXPECT_EQ(aviso, "");
    EXPECT_EQ(leidos.mando, modo);
    EXPECT_EQ(leidos.cargareal, modo == ModoMando::Sinclair2);
  }

  std::string motivo;
  // Donde la carpeta no se puede crear (hay un fichero en su sitio), tampoco.
  prueba::EscribeFichero(carpeta / "fichero", {1});
  EXPECT_FALSE(GrabaAjustes(carpeta / "fichero/velmora/ajustes.ini", Ajustes{}, motivo));
  EXPECT_NE(motivo.find("no se puede crear la carpeta"), std::string::npos) << motivo;
  EXPECT_EQ(LeeAjustes(ruta, aviso).mando, ModoMando::Kempston);
  EXPECT_EQ(aviso, "");
}

TEST(Ajustes, UnFicheroQueNoSirveAvisaConSuNombreYValenLosDeSiempre) {
  prueba::CarpetaTemporal carpeta;
  const std::string carpetamala = carpeta / "es_carpeta";
  std::filesystem::create_directory(carpetamala);
  const std::string grande = carpeta / "grande.ini";
  prueba::EscribeFichero(grande, std::vector<uint8_t>(kTopeAjustes + 1, 'a'));
  const std::string raro = carpeta / "raro.ini";
  prueba::EscribeFichero(raro, {'m', 'a', 'n', 'd', 'o', '=', '7', '\n', 'c', 'a', 'r',
                                'g', 'a', '-', 'r', 'e', 'a', 'l', '=',  's', 'i'});
  const std::pair<std::string, const char*> casos[] = {
      {carpetamala, "es una carpeta"},
      {grande, "mide más de"},
      {raro, "Línea 1: el mando"},
  };
  for (const auto& [ruta, motivo] : casos) {
    std::string aviso;
    const Ajustes a = LeeAjustes(ruta, aviso);
    EXPECT_NE(aviso.find("«" + ruta + "»"), std::string::npos) << aviso;
    EXPECT_NE(aviso.find(motivo), std::string::npos) << aviso;
    EXPECT_EQ(a.mando, ModoMando::Kempston);
    EXPECT_EQ(a.cargareal, ruta == raro);  // de uno a medias vale lo que se entiende
  }
}

}  // namespace
}  // namespace velmora
