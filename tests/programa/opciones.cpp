// La línea de órdenes y los guiones de teclas.
#include "shell/opciones.h"

#include <gtest/gtest.h>

#include <vector>

#include "ejecutor/guion_teclas.h"
#include "io/teclas_virtuales.h"

namespace velmora {
namespace {

// Checks in-process, without launching the emulator, how the command line and key scripts are
// parsed. Lee builds an argument list for LeeOpciones, which fills an Opciones or explains its
// refusal in error; the option tests then compare fields or look for a fragment of that message.
// The key tests feed text to CodigoDeTecla, LeeGuion and LeeTecleo and compare the resulting
// events, which carry a frame number, a key code and a press flag. Refused scripts get a fresh
// event vector, so finding it empty shows that nothing was added.
bool Lee(std::vector<const char*> args, Opciones& o, std::string& error) {
  // Fills the argv[0] slot, so the first real argument sits at index 1. args is a copy, so the
  // caller's list stays as it was. No null pointer closes the array: the count is its only bound.
  args.insert(args.begin(), "velmora");
  return LeeOpciones(static_cast<int>(args.size()), args.data(), o, error);
}

TEST(Opciones, ElEjecutorSinVentanaConTodoLoSuyo) {
  Opciones o;
  std::string error;
  ASSERT_TRUE(Lee({"--sin-ventana", "--memoria",        "m.bin", "--puerto-consola",
                   "0x99",          "--cuadros",        "50",    "--para-en-halt",
                   "--cifras",      "--guion",          "g.txt", "--teclea",
                   "5:A",           "--teclea",         "B",     "--teclea-texto",
                   "PRINT 1",       "--guarda-memoria", "s.bin", "--guarda-pantalla",
                   "p.png",         "--guarda-sonido",  "s.wav", "--en-ventana"},
                  o, error))
      << error;
  EXPECT_TRUE(o.sinventana);
  EXPECT_EQ(o.origen, Origen::Memoria);
  EXPECT_EQ(o.ficheromemoria, "m.bin");
  // The port is accepted in hexadecimal; 0x99 is 153, inside the 0 to 255 range that the refusals
  // below mention.
  EXPECT_EQ(o.puertoconsola, 0x99);
  EXPECT_EQ(o.cuadros, 50);
  EXPECT_TRUE(o.pararenhalt && o.cifras && o.enventana);
  EXPECT_EQ(o.guiones, std::vector<std::string>{"g.txt"});
  // The flag is true for --teclea-texto and false for --teclea. Both kinds share one list to keep
  // their relative order, and the frame prefix in "5:A" is still unparsed here.
  EXPECT_EQ(o.tecleos, (std::vector<Opciones::Tecleo>{{false, "5:A"}, {false, "B"}, {true, "PRINT 1"}}));
  EXPECT_EQ(o.guardasonido, "s.wav");
  EXPECT_FALSE(o.modelo.has_value());  // sin --modelo, el de los ajustes o Velmora
  // Parses into the same o, whose modelo was just seen to be empty, so the value below can only
  // come from this call. The capital K is accepted.
  ASSERT_TRUE(Lee({"--modelo", "48K"}, o, error)) << error;
  EXPECT_EQ(o.modelo, Modelo::Exacto48);
}

TEST(Opciones, LoQueEstaMalSeExplicaEnEspanol) {
  struct Caso {
    std::vector<const char*> args;
    // Only a fragment of the message: the check searches for it anywhere in error, so the rest of
    // the wording can change freely.
    const char* explicacion;
  };
  // Several rows sit just past a limit: 256 for a byte, 0x10000 for a 16-bit address, "0x" with no
  // digits, "3x" with trailing text. The pair "d/x" and "d/../d/./x" shows that clashing names are
  // compared as paths, not as plain text.
  const Caso casos[] = {
      {{"--bogus"}, "no conozco la opción «--bogus»"},
      {{"--cuadros"}, "le falta su valor"},
      {{"--cuadros", "0"}, "mayor que 0"},
      {{"--cuadros", "3x"}, "mayor que 0"},
      {{"--puerto-consola", "256"}, "de 0 a 255"},
      {{"--puerto-consola", "0x"}, "de 0 a 255"},
      {{"--rom", "--memoria", "m.bin"}, "no pueden ir juntas"},
      {{"--ritmo-real"}, "sólo tiene sentido con --sin-ventana"},
      {{"--guarda-sonido", "s.wav"}, "sólo está en el ejecutor sin ventana"},
      {{"--guarda-memoria", "a", "--guarda-pantalla", "a"},
       "--guarda-memoria y --guarda-pantalla nombran el mismo fichero («a»)"},
      {{"--sin-ventana", "--guarda-sna", "d/x", "--guarda-sonido", "d/../d/./x"},
       "--guarda-sna y --guarda-sonido nombran el mismo fichero"},
      {{"--modelo", "128k"}, "--modelo ha de ser velmora o 48k, no «128k»."},
      {{"--modelo"}, "le falta su valor"},
      // Un nombre vacío no se ignora.
      {{""}, "el nombre del fichero que se carga al empezar se ha dado vacío"},
      {{"--carga", ""}, "a la opción --carga le falta el nombre del fichero: se ha dado vacío"},
      {{"--guarda-sna", ""}, "a la opción --guarda-sna le falta el nombre del fichero"},
      {{"--guarda-pantalla", ""}, "--guarda-pantalla le falta el nombre del fichero"},
      {{"--guion", ""}, "--guion le falta el nombre del fichero"},
      // Una opción de un valor, dos veces: no se queda con la última sin decir nada.
      {{"--guarda-sna", "x1.sna", "--guarda-sna", "x2.sna"},
       "--guarda-sna se ha dado dos veces («x1.sna» y «x2.sna»), y sólo puede ir una."},
      {{"--cuadros", "5", "--cuadros", "6"}, "--cuadros se ha dado dos veces"},
      {{"--mando", "kempston", "--mando", "cursores"}, "--mando se ha dado dos veces"},
      {{"a.sna", "--carga", "b.sna"},
       "sólo se puede cargar un fichero al empezar, y se han dado «a.sna» y «b.sna»"},
      // Una opción donde va un valor: no es el nombre de un fichero.
      {{"--guarda-sna", "--cifras"},
       "a la opción --guarda-sna le falta su valor («--cifras» es otra opción)."},
      {{"--teclea", "--rom"}, "a la opción --teclea le falta su valor («--rom» es otra opción)"},
      // Una terminación que no se conoce se rechaza como tal.
      {{"juego.rzx"}, "no sé abrir ficheros .rzx (se abren .sna, .z80, .szx, .tap y .tzx)."},
      {{"--carga", "juego"}, "«juego» no tiene terminación"},
      {{"--guarda-sna", "x.bmp"}, "--guarda-sna: no sé grabar ficheros .bmp (las instantáneas "
                                  "se graban en .sna, .z80 o .szx; sin terminación, en .sna)."},
      {{"--guarda-sna", "x.tap"}, "es el nombre de una cinta"},
      {{"--bloque", "0"}, "--bloque necesita el número de una opción de la cinta"},
      // Las de la herramienta de pruebas, sólo sin ventana y con sus valores.
      {{"--texto-pantalla"}, "--texto-pantalla sólo está en el ejecutor sin ventana"},
      {{"--espera-texto", "HOLA"}, "--espera-texto sólo está en el ejecutor sin ventana"},
      {{"--sin-ventana", "--espera-texto", ""}, "--espera-texto necesita el texto"},
      {{"--sin-ventana", "--hasta-pc", "0x10000"}, "--hasta-pc necesita una dirección de 0 a"},
      {{"--sin-ventana", "--tolerancia", "5"}, "--tolerancia sólo tiene sentido con --compara"},
      {{"--sin-ventana", "--compara-pantalla", "r.png", "--tolerancia", "-1"},
       "--tolerancia necesita los píxeles del Spectrum que pueden diferir"},
      {{"--sin-ventana", "--compara-pantalla", "r.png", "--guarda-pantalla", "r.png"},
       "--guarda-pantalla y --compara-pantalla nombran el mismo fichero"},
  };
  for (const Caso& c : casos) {
    // Fresh for each row: leftovers from the previous one could pass for a repeated option or
    // satisfy the message search.
    Opciones o;
    std::string error;
    // args[0] labels a failure, so each row needs at least one argument, even if it is an empty
    // string.
    EXPECT_FALSE(Lee(c.args, o, error)) << c.args[0];
    EXPECT_NE(error.find(c.explicacion), std::string::npos) << error;
  }
}

// Lo que sí vale: --teclea y --teclea-texto se suman en el orden dado, un nombre que empieza
// por '-' sin ser una opción es un fichero, y --guarda-sna sin terminación graba una .sna.
TEST(Opciones, LasQueSeSumanYLosNombresRaros) {
  Opciones o;
  std::string error;
  ASSERT_TRUE(Lee({"--teclea-texto", "A", "--teclea", "9:X", "--teclea-texto", "-", "--guion",
                   "g1", "--guion", "g2", "--guarda-sna", "-partida", "--guarda-memoria",
                   "sin_terminacion", "--bloque", "2"},
                  o, error))
      << error;
  EXPECT_EQ(o.tecleos,
            (std::vector<Opciones::Tecleo>{{true, "A"}, {false, "9:X"}, {true, "-"}}));
  EXPECT_EQ(o.guiones, (std::vector<std::string>{"g1", "g2"}));
  // The name is stored exactly as given; the default .sna ending is not added to this field.
  EXPECT_EQ(o.guardasna, "-partida");
  EXPECT_EQ(o.bloque, 2);
}

TEST(GuionTeclas, LosNombresDeTeclaSonLosDelPC) {
  // 0 is the answer for an unknown name. Case is ignored, a bare name must be a single character,
  // and function keys are refused from F13 on.
  const std::pair<const char*, uint8_t> casos[] = {
      {"A", 'A'},
      {"z", 'Z'},
      {"0", '0'},
      {"VK_SHIFT", VK_SHIFT},
      {"vk_numpad2", VK_NUMPAD2},
      {"VK_NUMPAD9", 0x69},
      {"VK_F7", VK_F7},
      {"VK_F12", 0x7B},
      {"VK_F13", 0},
      {"AB", 0},
      {"", 0},
      {"VK_ESCAPE", VK_ESCAPE},
      {"VK_OEM_PERIOD", VK_OEM_PERIOD},
  };
  for (const auto& [nombre, codigo] : casos) EXPECT_EQ(CodigoDeTecla(nombre), codigo) << nombre;
}

TEST(GuionTeclas, UnFicheroDeOrdenesPorLinea) {
  std::vector<EventoTecla> e;
  std::string error;
  ASSERT_TRUE(LeeGuion("# empieza\n10 pulsa VK_SHIFT A\n\n  12 SUELTA a   # y suelta\n", e, error))
      << error;
  // Two script lines give three events, because the first names two keys and each gets its own
  // event at frame 10. This must be an ASSERT, since the lines below index up to e[2].
  ASSERT_EQ(e.size(), 3u);
  EXPECT_EQ(e[0].cuadro, 10);
  EXPECT_EQ(e[0].tecla, VK_SHIFT);
  EXPECT_TRUE(e[1].pulsa);
  EXPECT_EQ(e[1].tecla, 'A');
  EXPECT_EQ(e[2].cuadro, 12);
  EXPECT_FALSE(e[2].pulsa);
}

TEST(GuionTeclas, UnaLineaMalDiceCualYNoAnadeNada) {
  const std::pair<const char*, const char*> casos[] = {
      {"1 pulsa A\nx pulsa A", "línea 2: se esperaba el número de cuadro"},
      {"1 aprieta A", "línea 1: se esperaba «pulsa» o «suelta»"},
      {"1 pulsa", "línea 1: falta la tecla"},
      {"1 pulsa A\n\n3 suelta VK_NADA", "línea 3: tecla desconocida «VK_NADA»"},
      {"-1 pulsa A", "línea 1: se esperaba el número"},
      {"9223372036854775807 pulsa A", "línea 1: el cuadro 9223372036854775807 es demasiado grande"},
  };
  for (const auto& [texto, explicacion] : casos) {
    std::vector<EventoTecla> e;
    std::string error;
    EXPECT_FALSE(LeeGuion(texto, e, error)) << texto;
    // Matters most for rows whose first line is valid: its event must not survive the error
    // further down.
    EXPECT_TRUE(e.empty());
    EXPECT_NE(error.find(explicacion), std::string::npos) << error;
  }
}

TEST(GuionTeclas, ElTecleoPulsaCadaAcordeUnosCuadrosYLoSuelta) {
  std::vector<EventoTecla> e;
  std::string error;
  // Goes in as the starting frame for text without a prefix and comes back as the frame where the
  // next typing may start.
  int64_t cuadro = 0;
  ASSERT_TRUE(LeeTecleo("10:VK_SHIFT+A B", cuadro, e, error)) << error;
  // A chord is held for 4 frames and the next starts 12 after its press: down at 10, up at 14,
  // next at 22. Shift comes before A in both the press and the release.
  const std::vector<std::tuple<int64_t, uint8_t, bool>> esperados = {
      {10, VK_SHIFT, true}, {10, 'A', true}, {14, VK_SHIFT, false},
      {14, 'A', false},     {22, 'B', true}, {26, 'B', false},
  };
  // Stops here on a mismatch, because the loop runs to e.size() and indexes esperados with it.
  ASSERT_EQ(e.size(), esperados.size());
  for (size_t i = 0; i < e.size(); ++i) {
    EXPECT_EQ(std::make_tuple(e[i].cuadro, e[i].tecla, e[i].pulsa), esperados[i]) << i;
  }
  EXPECT_EQ(cuadro, 34);  // el siguiente tecleo sin cuadro empieza aquí
  // e is not cleared, so the new events follow the six already there and the first is e[6]. Its
  // text has no colon, so "5" is the key and not a frame.
  ASSERT_TRUE(LeeTecleo("5", cuadro, e, error));
  EXPECT_EQ(e[6].cuadro, 34);

  // In order: a frame that is not a number, a chord with nothing after the plus, an unknown name,
  // a frame without keys, and a frame so large that adding the 4 frames to the release would
  // overflow int64_t.
  for (const char* malo : {"x:A", "A+", "VK_NADA", "3:", "9223372036854775807:A"}) {
    std::vector<EventoTecla> nada;
    EXPECT_FALSE(LeeTecleo(malo, cuadro, nada, error)) << malo;
    EXPECT_TRUE(nada.empty());
  }
}

}  // namespace
}  // namespace velmora
