// El ejecutor sin ventana como herramienta de pruebas de programas del Spectrum: el texto de la
// pantalla, la espera de un texto, la parada en una dirección y la pantalla comparada con una
// de referencia, cada una con su estado de salida, en el BASIC de la ROM y en un programa propio.
#include <gtest/gtest.h>

#include <filesystem>

#include "proceso.h"

namespace velmora::prueba {
namespace {

// Pinta en la celda de arriba a la izquierda los cuadrantes de arriba a la izquierda y de abajo
// a la derecha, cuenta hasta 200 y llega a 0x0019, donde para (HALT) o se queda (JR $):
//   DI; LD HL,0x4000; LD B,4; L1: LD (HL),0xF0; INC H; DJNZ L1; LD B,4; L2: LD (HL),0x0F;
//   INC H; DJNZ L2; LD A,0; L3: INC A; CP 200; JR NZ,L3; HALT o JR $
std::string ProgramaPropio(bool conhalt) {
  const std::string ruta = Temporal("propio.bin");
  auto memoria = MemoriaConCodigo({0xF3, 0x21, 0x00, 0x40, 0x06, 0x04, 0x36, 0xF0, 0x24,
                                   0x10, 0xFB, 0x06, 0x04, 0x36, 0x0F, 0x24, 0x10, 0xFB,
                                   0x3E, 0x00, 0x3C, 0xFE, 0xC8, 0x20, 0xFB, 0x18, 0xFE});
  if (conhalt) memoria[0x19] = 0x76;
  EscribeBytes(ruta, memoria);
  return ruta;
}

TEST(HerramientaDePruebas, ElBasicDeLaRomDiceLoQueHaDeDecir) {
  const Salida bien = Lanza({"--sin-ventana", "--rom", "--teclea-texto", "PRINT 6*7",
                             "--espera-texto", "42", "--texto-pantalla", "--cifras"});
  EXPECT_EQ(bien.estado, 0) << bien.errores;
  EXPECT_NE(("\n" + bien.salida).find("\n42\n"), std::string::npos) << bien.salida;
  // Acaba en cuanto sale, mucho antes del tope de 3.000 cuadros.
  const auto cuadros = bien.errores.find("Cuadros: ");
  ASSERT_NE(cuadros, std::string::npos) << bien.errores;
  EXPECT_LT(std::stoi(bien.errores.substr(cuadros + 9)), 600);

  const Salida mal = Lanza({"--sin-ventana", "--rom", "--teclea-texto", "PRINT 6*7",
                            "--espera-texto", "43", "--cuadros", "400"});
  EXPECT_EQ(mal.estado, 3);
  EXPECT_NE(mal.errores.find("el texto «43» no ha salido en la pantalla en 400 cuadros"),
            std::string::npos)
      << mal.errores;
}

TEST(HerramientaDePruebas, UnProgramaPropioLlegaASuDireccionYEnsenaSusBloques) {
  const std::string programa = ProgramaPropio(false);
  const Salida llega = Lanza({"--sin-ventana", "--memoria", programa, "--hasta-pc", "0x0019",
                              "--texto-pantalla", "--cifras"});
  EXPECT_EQ(llega.estado, 0) << llega.errores;
  EXPECT_EQ(llega.salida.substr(0, llega.salida.find('\n')), "▚");
  EXPECT_NE(llega.errores.find("Cuadros: 0\n"), std::string::npos) << llega.errores;

  const Salida nollega =
      Lanza({"--sin-ventana", "--memoria", programa, "--hasta-pc", "0x30", "--cuadros", "5"});
  EXPECT_EQ(nollega.estado, 3);
  EXPECT_NE(nollega.errores.find("el PC no ha llegado a 0x0030 en 5 cuadros."), std::string::npos)
      << nollega.errores;
  const Salida parado = Lanza(
      {"--sin-ventana", "--memoria", ProgramaPropio(true), "--hasta-pc", "0x30", "--para-en-halt"});
  EXPECT_EQ(parado.estado, 3);
  EXPECT_NE(parado.errores.find("(el programa paró en un HALT)"), std::string::npos)
      << parado.errores;
}

TEST(HerramientaDePruebas, LaPantallaSeComparaConUnaDeReferencia) {
  const std::string referencia = Temporal("ref.png");
  const std::string diferencias = referencia.substr(0, referencia.size() - 4) + "-diferencias.png";
  ASSERT_EQ(Lanza({"--sin-ventana", "--rom", "--cuadros", "100", "--guarda-pantalla", referencia})
                .estado,
            0);
  const Salida igual =
      Lanza({"--sin-ventana", "--rom", "--cuadros", "100", "--compara-pantalla", referencia});
  EXPECT_EQ(igual.estado, 0) << igual.errores;
  EXPECT_FALSE(std::filesystem::exists(diferencias));

  // La portada del cartucho no es la pantalla de la ROM.
  const Salida distinta =
      Lanza({"--sin-ventana", "--cuadros", "100", "--compara-pantalla", referencia});
  EXPECT_EQ(distinta.estado, 4);
  EXPECT_NE(distinta.errores.find("píxeles del Spectrum (se admiten 0); lo que difiere, en rojo"),
            std::string::npos)
      << distinta.errores;
  const Captura mapa(diferencias);
  EXPECT_EQ(mapa.ancho(), 1024);
  const Salida admitida = Lanza({"--sin-ventana", "--cuadros", "100", "--compara-pantalla",
                                 referencia, "--tolerancia", "200000"});
  EXPECT_EQ(admitida.estado, 0) << admitida.errores;

  const std::string noesimagen = Temporal("no.png");
  EscribeBytes(noesimagen, {1, 2, 3});
  for (const std::string& mala : {Temporal("no_existe.png"), noesimagen}) {
    const Salida s = Lanza({"--sin-ventana", "--cuadros", "1", "--compara-pantalla", mala});
    EXPECT_EQ(s.estado, 1) << mala;
    EXPECT_NE(s.errores.find("no se puede leer la pantalla de referencia «" + mala + "»"),
              std::string::npos)
        << s.errores;
  }
}

}  // namespace
}  // namespace velmora::prueba
