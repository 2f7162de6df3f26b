// El fichero de ajustes: dónde está, qué se entiende de él, lo que se avisa cuando algo no se
// entiende (nunca un fallo) y la grabación que no pierde el que había.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>

#include "apoyo/apoyo_shell.h"
#include "shell/ajustes.h"

namespace velmora {
namespace {

// Checks the user settings from end to end: where the file lives, how its text becomes an Ajustes
// value, how a changed value goes back into the text, and how that text is read from and saved to
// disk. AjustesDeTexto parses and reports problems through a warning string, while
// ReescribeAjustes edits existing text, and several tests feed the output of one into the other to
// prove the round trip. LeeAjustes and GrabaAjustes are then tried on real files in a temporary
// folder. The first test changes the process environment, which every test in the same run shares.
TEST(Ajustes, ElFicheroVaEnLaCarpetaDeConfiguracionDelUsuario) {
  const char* antes = std::getenv("XDG_CONFIG_HOME");
  // The text is copied before the first setenv because the pointer from getenv may stop being
  // valid once the environment changes. An unset variable and an empty one both give an empty
  // copy, so the null test on the pointer is what tells them apart later.
  const std::string guardado = antes ? antes : "";
  setenv("HOME", "/home/ana", 1);
  setenv("XDG_CONFIG_HOME", "/conf/de/ana", 1);
  EXPECT_EQ(FicheroDeAjustes(), "/conf/de/ana/velmora/ajustes.ini");
  setenv("XDG_CONFIG_HOME", "relativa", 1);  // no vale: se usa la de siempre
  EXPECT_EQ(FicheroDeAjustes(), "/home/ana/.config/velmora/ajustes.ini");
  unsetenv("XDG_CONFIG_HOME");
  EXPECT_EQ(FicheroDeAjustes(), "/home/ana/.config/velmora/ajustes.ini");
  // Here the pointer is only tested for null, and the value comes from the copy. When the variable
  // was unset at the start, the unsetenv above has already left it that way.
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
      {"\n\nzoom = 3\n", ModoMando::Kempston, false,
       "Línea 3: no hay ningún ajuste que se llame «zoom»."},
      {"mando sinclair1\n\x01\xff\n", ModoMando::Kempston, false,
       "Línea 1: no tiene la forma «nombre = valor».\nLínea 2:"},
      // La marca de orden de bytes de UTF-8 delante no es parte de la primera línea.
      {"\xEF\xBB\xBFmando = cursores\n", ModoMando::Cursores, false, ""},
      // Lo que no se ve se enseña como \xNN, nunca tal cual.
      {"v\x01\xff\x1B[2J\xC3\xB1 = 1\n", ModoMando::Kempston, false,
       "Línea 1: no hay ningún ajuste que se llame «v\\x01\\xFF\\x1B[2Jñ»."},
  };
  for (const Caso& c : casos) {
    std::string aviso;
    const Ajustes a = AjustesDeTexto(c.texto, aviso);
    EXPECT_EQ(a.mando, c.mando) << c.texto;
    EXPECT_EQ(a.cargareal, c.cargareal) << c.texto;
    // Searching for an empty fragment succeeds in any string, so rows that expect no warning need
    // an exact comparison; otherwise a stray warning would pass unnoticed.
    if (c.aviso[0] == '\0') {
      EXPECT_EQ(aviso, "") << c.texto;
    } else {
      EXPECT_NE(aviso.find(c.aviso), std::string::npos) << c.texto << "\n" << aviso;
    }
  }
}

TEST(Ajustes, ElModeloYUnoQueNoExisteConLaListaDeLosQueHay) {
  std::string aviso;
  EXPECT_EQ(AjustesDeTexto("modelo = 48k\n", aviso).modelo, Modelo::Exacto48);
  EXPECT_EQ(aviso, "");
  const Ajustes a = AjustesDeTexto("modelo = 48k\nmodelo = 128\nmando = cursores\n", aviso);
  EXPECT_EQ(a.modelo, Modelo::Exacto48);  // la línea mala no cuenta: queda la anterior
  EXPECT_EQ(a.mando, ModoMando::Cursores);
  EXPECT_EQ(aviso, "Línea 2: el modelo ha de ser velmora o 48k.\n");
  EXPECT_EQ(AjustesDeTexto("", aviso).modelo, Modelo::Velmora);
}

TEST(Ajustes, ElSonidoLaFormaYLasRutas) {
  struct Caso {
    const char* texto;
    int volumen;
    bool silencio, ventana;
    const char* aviso;  // un trozo del aviso; "" si no lo hay
  };
  // Out-of-range volumes are refused, not clamped: -1 leaves the default 100 where clamping would
  // give 0. Trailing text spoils a number too, so "7 x" is not read as 7.
  const Caso casos[] = {
      {"volumen = 0\nsilencio = sí\npantalla = ventana\n", 0, true, true, ""},
      {"volumen = 55\npantalla = completa\n", 55, false, false, ""},
      {"volumen = 101\n", 100, false, false, "Línea 1: el volumen ha de ser un número de 0 a 100."},
      {"volumen = -1\nvolumen = 7 x\n", 100, false, false, "Línea 2: el volumen"},
      {"silencio = a veces\n", 100, false, false, "silencio ha de ser «sí» o «no»"},
      {"pantalla = grande\n", 100, false, false, "pantalla ha de ser «completa» o «ventana»"},
      {"carpeta = juegos\n", 100, false, false, "Línea 1: la ruta ha de empezar por «/»."},
  };
  for (const Caso& c : casos) {
    std::string aviso;
    const Ajustes a = AjustesDeTexto(c.texto, aviso);
    EXPECT_EQ(a.volumen, c.volumen) << c.texto;
    EXPECT_EQ(a.silencio, c.silencio) << c.texto;
    EXPECT_EQ(a.ventana, c.ventana) << c.texto;
    if (c.aviso[0] == '\0') {
      EXPECT_EQ(aviso, "") << c.texto;
    } else {
      EXPECT_NE(aviso.find(c.aviso), std::string::npos) << c.texto << "\n" << aviso;
    }
  }
  // Las rutas vuelven tal cual, con lo que no cabría en una línea como %XX.
  Ajustes a;
  // A bare # would start a comment and cut the path short when read back, so it has to be written
  // as %23.
  a.carpeta = "/home/ana/juegos #1";
  // The percent sign introduces the escapes, so it must be escaped itself (%25) for a path that
  // already contains one to come back unchanged.
  a.recientes[0] = "/home/ana/100% juego.tap";
  // The leading space would be lost among the blanks around the value and the newline would split
  // the line in two. The comparison after the round trip proves both survive.
  a.recientes[1] = "/tmp/ raro \n.sna";
  // Fills the last slot and leaves indexes 2 to 8 empty. Keys count from 1, so index 2 would be
  // reciente3, and comparing the whole list later shows that the gaps don't pull later entries
  // forward.
  a.recientes[9] = "/el/último.z80";
  const std::string texto = ReescribeAjustes("", a);
  EXPECT_NE(texto.find("carpeta = /home/ana/juegos %231\n"), std::string::npos) << texto;
  EXPECT_NE(texto.find("reciente1 = /home/ana/100%25 juego.tap\n"), std::string::npos) << texto;
  EXPECT_EQ(texto.find("reciente3"), std::string::npos) << "los que no hay no se escriben";
  std::string aviso;
  const Ajustes leidos = AjustesDeTexto(texto, aviso);
  EXPECT_EQ(aviso, "");
  EXPECT_EQ(leidos.carpeta, a.carpeta);
  EXPECT_EQ(leidos.recientes, a.recientes);
}

TEST(Ajustes, UnFicheroRecienteVaPrimeroUnaVezYElMasViejoSeVa) {
  Ajustes a;
  // Twelve entries go into ten places, newest first: /f11 ends at index 0, /f2 at index 9, and /f0
  // and /f1 have dropped off.
  for (int i = 0; i < 12; ++i) AnotaReciente(a, "/f" + std::to_string(i));
  EXPECT_EQ(a.recientes[0], "/f11");
  EXPECT_EQ(a.recientes[9], "/f2");
  // /f5 is at index 6 at this point. Moving it to the front shifts indexes 0 to 5 down by one and
  // leaves 7 to 9 alone, so /f2 stays last; inserting without removing the old copy would push /f2
  // out.
  AnotaReciente(a, "/f5");
  EXPECT_EQ(a.recientes[0], "/f5");
  EXPECT_EQ(a.recientes[1], "/f11");
  EXPECT_EQ(std::count(a.recientes.begin(), a.recientes.end(), "/f5"), 1);
  EXPECT_EQ(a.recientes[9], "/f2");
}

TEST(Ajustes, ElAvisoDescribeDiezLineasComoMuchoYCuentaLasDemas) {
  std::string texto;
  // Each line has a name of 5000 control characters and no value. Spelled as \x01, one name would
  // take 20000 bytes, so the size limit below only holds if names are cut.
  for (int i = 0; i < 25; ++i) texto += std::string(5000, '\x01') + "=\n";
  texto += "mando = sinclair1\n";
  std::string aviso;
  // The valid line comes after the 25 bad ones, so parsing must go on after the warning stops
  // describing lines.
  EXPECT_EQ(AjustesDeTexto(texto, aviso).mando, ModoMando::Sinclair1);
  EXPECT_NE(aviso.find("Línea 10: no hay ningún ajuste"), std::string::npos) << aviso;
  EXPECT_EQ(aviso.find("Línea 11:"), std::string::npos) << aviso;
  // 25 bad lines less the 10 described leaves 15.
  EXPECT_NE(aviso.find("Y 15 líneas más que tampoco se entienden."), std::string::npos) << aviso;
  EXPECT_LT(aviso.size(), 3000u);  // cada nombre, recortado
  EXPECT_EQ(aviso.find('\x01'), std::string::npos);
}

// Lo que se añade al final de un fichero que no tiene los ajustes del sonido y de la forma.
const std::string kNuevos =
    "# El volumen del sonido, de 0 a 100 (por ciento).\nvolumen = 100\n"
    "# Sin sonido (sí) o con él, al volumen de arriba (no).\nsilencio = no\n"
    "# Cómo empieza: a pantalla completa (completa) o en la ventana (ventana).\n"
    "pantalla = completa\n";

// Expects text with bare \n endings: "a\nb" with "\r\n" gives "a\r\nb", but text already using
// CRLF would end up with \r\r\n.
std::string ConSaltos(std::string texto, const std::string& salto) {
  std::string con;
  for (char c : texto) con += c == '\n' ? salto : std::string(1, c);
  return con;
}

TEST(Ajustes, ReescribirSoloCambiaLasLineasDeLosAjustesQueCambian) {
  struct Caso {
    const char* nombre;
    std::string anterior;
    Ajustes nuevos;
    std::string esperado;
  };
  // Values here are spelled differently from what the writer produces ("si" without accent, "48K"
  // in capitals). Getting the same bytes back therefore requires comparing parsed values, not
  // their text.
  const std::string usuario =
      "\xEF\xBB\xBF# mis ajustes\r\n"
      "zoom = 7\r\n"
      "  mando\t=  sinclair1   # el de la palanca\r\n"
      "carga-real = si\r\n"
      "modelo = 48K\r\n"
      "volumen = 100\r\nsilencio = no\r\npantalla = completa\r\n";
  const std::string resto = "volumen = 100\r\nsilencio = no\r\npantalla = completa\r\n";
  // Members left out of the braces keep their defaults, which match the volume, silence and screen
  // lines of the user text, so those must not change. In the duplicate row the last line is edited
  // because it is the one that counts on reading; editing the first would still read back as
  // kempston. A file lacking a final newline gets one before anything is appended, in the file's
  // own style.
  const Caso casos[] = {
      {"nada cambia: byte a byte", usuario, {ModoMando::Sinclair1, true, Modelo::Exacto48},
       usuario},
      {"sólo el valor del mando, con sus blancos, su comentario y su salto",
       usuario,
       {ModoMando::Cursores, true, Modelo::Exacto48},
       "\xEF\xBB\xBF# mis ajustes\r\nzoom = 7\r\n  mando\t=  cursores   # el de la "
       "palanca\r\ncarga-real = si\r\nmodelo = 48K\r\n" + resto},
      {"sólo el modelo",
       usuario,
       {ModoMando::Sinclair1, true, Modelo::Velmora},
       "\xEF\xBB\xBF# mis ajustes\r\nzoom = 7\r\n  mando\t=  sinclair1   # el de la "
       "palanca\r\ncarga-real = si\r\nmodelo = velmora\r\n" + resto},
      {"de dos líneas del mismo ajuste cambia la que vale, la última",
       "mando = sinclair2\nmando = kempston\n",
       {ModoMando::Sinclair1, false},
       "mando = sinclair2\nmando = sinclair1\n# Las cintas, a su velocidad de verdad y con su "
       "sonido (sí) o tan deprisa como se pueda (no).\ncarga-real = no\n# La máquina: velmora (la del juego, la de siempre) o 48k (el ZX Spectrum 48K tal como era).\n"
       "modelo = velmora\n" + kNuevos},
      {"lo que falta se añade al final, con su explicación y los saltos del fichero",
       "# vacío\r\nmando = kempston",
       {ModoMando::Kempston, true},
       "# vacío\r\nmando = kempston\r\n# Las cintas, a su velocidad de verdad y con su sonido "
       "(sí) o tan deprisa como se pueda (no).\r\ncarga-real = sí\r\n# La máquina: velmora (la del juego, la de siempre) o 48k (el ZX Spectrum 48K tal como era).\r\n"
       "modelo = velmora\r\n" + ConSaltos(kNuevos, "\r\n")},
      {"un valor que no valía o que faltaba se pone",
       "mando = palanca # ¿?\ncarga-real =\nmodelo = 16k\n",
       {ModoMando::Sinclair2, true, Modelo::Exacto48},
       "mando = sinclair2 # ¿?\ncarga-real = sí\nmodelo = 48k\n" + kNuevos},
      {"el nombre en la primera línea, tras la marca de orden",
       "\xEF\xBB\xBFmando=kempston\ncarga-real=no\nmodelo=velmora\n",
       {ModoMando::Cursores, false},
       "\xEF\xBB\xBFmando=cursores\ncarga-real=no\nmodelo=velmora\n" + kNuevos},
  };
  for (const Caso& c : casos) {
    const std::string texto = ReescribeAjustes(c.anterior, c.nuevos);
    EXPECT_EQ(texto, c.esperado) << c.nombre;
    std::string aviso;
    // The warning is not checked because the zoom line is kept on purpose and is still reported as
    // unknown.
    const Ajustes leidos = AjustesDeTexto(texto, aviso);
    EXPECT_EQ(leidos.mando, c.nuevos.mando) << c.nombre;
    EXPECT_EQ(leidos.cargareal, c.nuevos.cargareal) << c.nombre;
    EXPECT_EQ(leidos.modelo, c.nuevos.modelo) << c.nombre;
  }
}

TEST(Ajustes, LoGrabadoSeLeeIgualYGrabarNoPierdeElQueHabia) {
  prueba::CarpetaTemporal carpeta;
  // Neither parent folder exists yet, so the first save has to create them.
  const std::string ruta = carpeta / "nueva/velmora/ajustes.ini";
  // Starts non-empty to prove that a read without problems clears whatever the string held.
  std::string aviso = "x";
  const Ajustes nada = LeeAjustes(ruta, aviso);  // aún no existe: lo de siempre, sin aviso
  EXPECT_EQ(nada.mando, ModoMando::Kempston);
  EXPECT_EQ(aviso, "");

  // The first pass creates the file and the rest rewrite it. Only Sinclair2 sets cargareal, so
  // that value is switched on and off again over an existing file, and Kempston is what remains at
  // the end.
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
  // Lo que el usuario escribió queda al grabar encima.
  const std::string suyo = "# mío\nzoom = 3\nmando = cursores\n";
  const std::string delusuario = carpeta / "suyo.ini";
  prueba::EscribeFichero(delusuario, std::vector<uint8_t>(suyo.begin(), suyo.end()));
  ASSERT_TRUE(GrabaAjustes(delusuario, Ajustes{ModoMando::Sinclair1, false}, motivo)) << motivo;
  const std::vector<uint8_t> grabado = prueba::LeeTodo(delusuario);
  EXPECT_EQ(std::string(grabado.begin(), grabado.end()),
            "# mío\nzoom = 3\nmando = sinclair1\n# Las cintas, a su velocidad de verdad y con su "
            "sonido (sí) o tan deprisa como se pueda (no).\ncarga-real = no\n# La máquina: velmora (la del juego, la de siempre) o 48k (el ZX Spectrum 48K tal como era).\n"
            "modelo = velmora\n" + kNuevos);
  // Uno que no se puede leer entero no se sustituye.
  const std::string enorme = carpeta / "enorme.ini";
  // One byte over the limit. Saving merges into the old text, so when that can't be read in full
  // the save must refuse, or the user's content would be lost; the size check afterwards confirms
  // the file was left alone.
  prueba::EscribeFichero(enorme, std::vector<uint8_t>(kTopeAjustes + 1, '#'));
  EXPECT_FALSE(GrabaAjustes(enorme, Ajustes{}, motivo));
  EXPECT_NE(motivo.find("mide más de"), std::string::npos) << motivo;
  EXPECT_EQ(prueba::LeeTodo(enorme).size(), kTopeAjustes + 1);
  std::filesystem::create_directory(carpeta / "carpeta.ini");
  EXPECT_FALSE(GrabaAjustes(carpeta / "carpeta.ini", Ajustes{}, motivo));
  EXPECT_NE(motivo.find("es una carpeta"), std::string::npos) << motivo;
  // Donde la carpeta no se puede crear (hay un fichero en su sitio), tampoco.
  prueba::EscribeFichero(carpeta / "fichero", {1});
  // A regular file stands where a parent folder is needed, so creating the folders fails and the
  // reason is returned in motivo.
  EXPECT_FALSE(GrabaAjustes(carpeta / "fichero/velmora/ajustes.ini", Ajustes{}, motivo));
  EXPECT_NE(motivo.find("no se puede crear la carpeta"), std::string::npos) << motivo;
  // The refused saves did not disturb the first file, which still holds the Kempston of the last
  // loop pass.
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
    // The warning must quote the full path, both when the file can't be read and when only a line
    // in it is wrong.
    EXPECT_NE(aviso.find("«" + ruta + "»"), std::string::npos) << aviso;
    EXPECT_NE(aviso.find(motivo), std::string::npos) << aviso;
    EXPECT_EQ(a.mando, ModoMando::Kempston);
    // Only the partly valid file sets cargareal; the folder and the oversized file yield the
    // default false.
    EXPECT_EQ(a.cargareal, ruta == raro);  // de uno a medias vale lo que se entiende
  }
}

}  // namespace
}  // namespace velmora
