// El texto llano convertido en acordes de teclas: letra a letra y con una palabra clave por
// tecla (los modos K, L y E del teclado del 48K), los errores y los tiempos del tecleo.
#include "ejecutor/tecleo_texto.h"

#include <gtest/gtest.h>

#include <array>

#include "io/teclas_virtuales.h"

namespace velmora {
namespace {

// Los acordes en una línea: CS es CAPS SHIFT, SS SYMBOL SHIFT, SP el espacio y EN INTRO.
std::string Nombra(const std::vector<Acorde>& acordes) {
  std::string s;
  for (const Acorde& a : acordes) {
    if (!s.empty()) s += ' ';
    for (size_t k = 0; k < a.size(); ++k) {
      if (k > 0) s += '+';
      switch (a[k]) {
        case VK_SHIFT: s += "CS"; break;
        case VK_CONTROL: s += "SS"; break;
        case VK_SPACE: s += "SP"; break;
        case VK_RETURN: s += "EN"; break;
        default: s += static_cast<char>(a[k]);
      }
    }
  }
  return s;
}

struct Caso {
  const char* texto;
  const char* acordes;
};

void CompruebaCasos(TipoRom rom, std::span<const Caso> casos) {
  for (const Caso& c : casos) {
    std::vector<Acorde> acordes;
    std::string error;
    ASSERT_TRUE(AcordesDeTexto(c.texto, rom, acordes, error)) << c.texto << ": " << error;
    EXPECT_EQ(Nombra(acordes), c.acordes) << c.texto;
  }
}

TEST(TecleoTexto, LetraALetraCadaCaracterVaEnSuTecla) {
  const Caso casos[] = {
      {"PRINT 100", "CS+P CS+R CS+I CS+N CS+T SP 1 0 0"},
      {"print \"a;b\"", "P R I N T SP SS+P A SS+O B SS+P"},
      {"!@#$%&'()_", "SS+1 SS+2 SS+3 SS+4 SS+5 SS+6 SS+7 SS+8 SS+9 SS+0"},
      {"<>=+-^:?/*,.", "SS+R SS+T SS+L SS+K SS+J SS+H SS+Z SS+C SS+V SS+B SS+N SS+M"},
      // Sin palabras en las teclas, SYMBOL SHIFT da también estos; la libra y el copyright
      // llegan en UTF-8.
      {"~|\\{}[]\u00A3\u00A9", "SS+A SS+S SS+D SS+F SS+G SS+Y SS+U SS+X SS+I"},
      {"a\r\nb\rc\n", "A EN B EN C EN"},
  };
  CompruebaCasos(TipoRom::LetraALetra, casos);
}

TEST(TecleoTexto, ConLaRomEstandarCadaPalabraClaveVaEnSuTecla) {
  const Caso casos[] = {
      {"PRINT 100", "P 1 0 0"},
      // La orden de carga de una cinta de bytes: CODE en el modo E.
      {"LOAD \"\"", "J SS+P SS+P"},
      {"LOAD \"\" CODE", "J SS+P SS+P CS+SS I"},
      // En el modo K también en minúsculas; entre comillas, todo tal cual.
      {"print \"TO: a\"", "P SS+P CS+T CS+O SS+Z SP A SS+P"},
      // Tras el número de línea y tras «:», modo K; TO y STEP con SYMBOL SHIFT.
      {"10 FOR i=1 TO 10 STEP 2: NEXT i", "1 0 F I SS+L 1 SS+F 1 0 SS+D 2 SS+Z N I"},
      // Tras THEN, modo K; INKEY$ antes que INK; las funciones en el modo E.
      {"IF INKEY$<>\"\" THEN PRINT AT 0,0;CHR$ 65",
       "U CS+SS N SS+W SS+P SS+P SS+G P SS+I 0 SS+N 0 SS+O CS+SS U 6 5"},
      {"SAVE \"x\" CODE 16384,6912", "S SS+P X SS+P CS+SS I 1 6 3 8 4 SS+N 6 9 1 2"},
      {"BEEP 1,2: GOTO 10: GO SUB 20", "CS+SS SS+Z 1 SS+N 2 SS+Z G 1 0 SS+Z H 2 0"},
      // Sólo palabras enteras: ni TO ni OR dentro de TORTA; DEF FN antes que FN.
      {"LET TORTA=1", "L CS+T CS+O CS+R CS+T CS+A SS+L 1"},
      {"10 DEF FN f(x)=x", "1 0 CS+SS SS+1 F SS+8 X SS+9 SS+L X"},
      {"PRINT a<=b, \u00A3", "P A SS+Q B SS+N SP SS+X"},
      // Los signos del modo E.
      {"PRINT \"~[\u00A9\"", "P SS+P CS+SS SS+A CS+SS SS+Y CS+SS SS+P SS+P"},
      {"CLS\nRUN\n", "V EN R EN"},
  };
  CompruebaCasos(TipoRom::PalabraPorTecla, casos);
}

TEST(TecleoTexto, LoQueNoSePuedeTeclearSeExplicaYNoAnadeNada) {
  struct Malo {
    TipoRom rom;
    const char* texto;
    const char* explicacion;
  };
  const Malo malos[] = {
      {TipoRom::LetraALetra, "PRINT \"\u00E9\"", "no se puede teclear «\u00E9»"},
      {TipoRom::LetraALetra, "a\tb", "no se puede teclear el tabulador"},
      {TipoRom::PalabraPorTecla, "a=1", "«a» no lo es"},
      {TipoRom::PalabraPorTecla, "10 PRINT 1: TOTAL", "«TOTAL» no lo es"},
      {TipoRom::PalabraPorTecla, "PRINT \u20AC", "no se puede teclear «\u20AC»"},
  };
  for (const Malo& m : malos) {
    std::vector<Acorde> acordes{{'Q'}};
    std::string error;
    EXPECT_FALSE(AcordesDeTexto(m.texto, m.rom, acordes, error)) << m.texto;
    EXPECT_EQ(acordes.size(), 1u) << m.texto;
    EXPECT_NE(error.find(m.explicacion), std::string::npos) << error;
  }
}

// Cuadro en que se pulsa cada acorde (el de su primera tecla).
std::vector<int64_t> Comienzos(const std::vector<EventoTecla>& eventos) {
  std::vector<int64_t> comienzos;
  for (size_t i = 0; i < eventos.size(); ++i) {
    if (eventos[i].pulsa && (i == 0 || !eventos[i - 1].pulsa))
      comienzos.push_back(eventos[i].cuadro);
  }
  return comienzos;
}

TEST(TecleoTexto, TrasIntroEsperaLoQueLaRomTardaEnLaLinea) {
  // Letra a letra, la espera crece con las letras de la línea (aquí dos: 25 + 2 × 2).
  std::vector<EventoTecla> eventos;
  std::string error;
  int64_t cuadro = 100;
  ASSERT_TRUE(TecleaTexto("ab\nc", TipoRom::LetraALetra, cuadro, eventos, error)) << error;
  EXPECT_EQ(Comienzos(eventos), (std::vector<int64_t>{100, 112, 124, 136 + 25 + 4}));
  EXPECT_EQ(cuadro, 165 + 12);
  EXPECT_EQ(eventos[1].cuadro, 104);  // A suelta tras 4 cuadros
  EXPECT_FALSE(eventos[1].pulsa);

  // Con la ROM estándar, la misma espera para cualquier línea.
  eventos.clear();
  cuadro = 0;
  ASSERT_TRUE(TecleaTexto("PRINT a\nRUN", TipoRom::PalabraPorTecla, cuadro, eventos, error));
  EXPECT_EQ(Comienzos(eventos), (std::vector<int64_t>{0, 12, 24, 36 + 25}));
}

TEST(TecleoTexto, LaOpcionEmpiezaCuandoLaRomEstaListaOEnSuCuadroYAcabaConIntro) {
  struct CasoOpcion {
    const char* tecleo;
    int64_t antes, primero;
  };
  const CasoOpcion casos[] = {
      {"PRINT 1", 0, kCuadroRomLista},
      {"PRINT 1", 500, 500},
      {"300:PRINT 1", 0, 300},
      {"30:PRINT 1", 900, 30},
      {"10 PRINT 1: PRINT 2", 0, kCuadroRomLista},  // no es un cuadro: va entero
  };
  for (const CasoOpcion& c : casos) {
    std::vector<EventoTecla> eventos;
    std::string error;
    int64_t cuadro = c.antes;
    ASSERT_TRUE(LeeTecleoTexto(c.tecleo, TipoRom::LetraALetra, cuadro, eventos, error)) << error;
    EXPECT_EQ(eventos.front().cuadro, c.primero) << c.tecleo;
    EXPECT_EQ(eventos.back().tecla, VK_RETURN) << c.tecleo;
    EXPECT_GT(cuadro, eventos.back().cuadro) << c.tecleo;
  }
  std::vector<EventoTecla> eventos;
  std::string error;
  int64_t cuadro = 0;
  EXPECT_FALSE(
      LeeTecleoTexto("99999999999999999999:A", TipoRom::LetraALetra, cuadro, eventos, error));
  EXPECT_NE(error.find("demasiado grande"), std::string::npos) << error;
  EXPECT_TRUE(eventos.empty());
  EXPECT_EQ(cuadro, 0);
}

TEST(TecleoTexto, UnaRomQueNoEsLaEstandarVaLetraALetra) {
  std::array<uint8_t, 0x4000> rom{};
  EXPECT_EQ(TipoDeRom(rom), TipoRom::LetraALetra);
  EXPECT_EQ(TipoDeRom(std::span<const uint8_t>(rom).first(100)), TipoRom::LetraALetra);
}

}  // namespace
}  // namespace velmora
