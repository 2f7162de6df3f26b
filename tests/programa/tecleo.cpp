// El tecleo de punta a punta: el ejecutor sin ventana con la ROM que lleva, que lee las teclas
// con su propia rutina; lo que escribe queda en su pantalla y lo que corre, en su memoria.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ejecutor/tecleo_texto.h"
#include "proceso.h"

namespace velmora::prueba {
namespace {

// La ROM corriendo cuadros cuadros con esos argumentos: su memoria entera al acabar.
std::string CorreRom(int cuadros, std::vector<std::string> args) {
  const std::string memoria = Temporal("memoria.bin");
  args.insert(args.begin(), {"--sin-ventana", "--rom", "--cuadros", std::to_string(cuadros),
                             "--guarda-memoria", memoria});
  const Salida s = Lanza(args);
  EXPECT_EQ(s.estado, 0) << s.errores;
  return LeeTexto(memoria);
}

// Los caracteres de una fila de la pantalla, reconocidos con la letra de la ROM (la que dice
// la variable CHARS); '?' donde no hay ninguno.
std::string Fila(const std::string& memoria, int fila) {
  const auto byte = [&](int d) { return static_cast<uint8_t>(memoria[d]); };
  const int letra = byte(23606) | byte(23607) << 8;
  std::string texto;
  for (int columna = 0; columna < 32; ++columna) {
    char visto = '?';
    for (int c = 32; c < 128 && visto == '?'; ++c) {
      bool igual = true;
      for (int k = 0; k < 8 && igual; ++k) {
        const int d = 0x4000 + (fila & 0x18) * 256 + (fila & 7) * 32 + k * 256 + columna;
        igual = byte(d) == byte(letra + 8 * c + k);
      }
      if (igual) visto = static_cast<char>(c);
    }
    texto += visto;
  }
  return texto.substr(0, texto.find_last_not_of(' ') + 1);
}

TEST(Tecleo, UnaTeclaRepetidaSeLeeDosVeces) {
  // Acorde a acorde: PRINT 1000 e INTRO (con la ROM estándar, PRINT es la P del modo K).
  const std::string orden = TipoDeRomIncrustada() == TipoRom::PalabraPorTecla
                                ? "200:P 1 0 0 0 VK_RETURN"
                                : "200:P R I N T VK_SPACE 1 0 0 0 VK_RETURN";
  const std::string memoria = CorreRom(500, {"--teclea", orden});
  ASSERT_EQ(memoria.size(), 65536u);
  EXPECT_EQ(Fila(memoria, 0), "1000");
}

TEST(Tecleo, UnProgramaTecleadoComoTextoCorreYEscribe) {
  const std::string memoria = CorreRom(
      2000, {"--teclea-texto", "10 FOR i=1 TO 3: POKE 30000+i,i*2: NEXT i", "--teclea-texto", "RUN",
             "--teclea-texto", "PRINT \"Hola, (x)! a;b ~[]\"; 100", "--teclea-texto",
             "PRINT \"@#$%&'_<>=+-^:?/*.|\\{}\""});
  ASSERT_EQ(memoria.size(), 65536u);
  EXPECT_EQ(memoria.substr(30001, 3), std::string("\x02\x04\x06"));
  EXPECT_EQ(Fila(memoria, 0), "Hola, (x)! a;b ~[]100");
  EXPECT_EQ(Fila(memoria, 1), "@#$%&'_<>=+-^:?/*.|\\{}");
}

TEST(Tecleo, UnTextoQueNoSePuedeTeclearNoArrancaNada) {
  const Salida s =
      Lanza({"--sin-ventana", "--rom", "--cuadros", "1", "--teclea-texto", "PRINT \"\u00F1\""});
  EXPECT_EQ(s.estado, 1);
  EXPECT_NE(s.errores.find("en --teclea-texto «PRINT \"\u00F1\"»: no se puede teclear «\u00F1»"),
            std::string::npos)
      << s.errores;
}

}  // namespace
}  // namespace velmora::prueba
