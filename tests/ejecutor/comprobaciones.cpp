// Las comprobaciones de una prueba: el texto reconocido en la pantalla (con el juego de la ROM,
// el que señala CHARS, en inverso y en bloques) y las diferencias contadas en píxeles del
// Spectrum.
#include <gtest/gtest.h>

#include <array>

#include "apoyo/maquina_de_prueba.h"
#include "ejecutor/compara_pantalla.h"
#include "ejecutor/texto_pantalla.h"
#include "maquina/carga.h"
#include "maquina/maquina.h"

namespace velmora {
namespace {

// Pone los ocho bytes de una celda de la pantalla (fila y columna de caracteres).
void PonCelda(Maquina& m, int fila, int columna, const std::array<uint8_t, 8>& bytes) {
  const int direccion = 0x4000 + ((fila & 0x18) << 8) + ((fila & 7) << 5) + columna;
  for (int linea = 0; linea < 8; ++linea) m.memoria[direccion + 256 * linea] = bytes[linea];
}

std::array<uint8_t, 8> Glifo(const Maquina& m, uint32_t juego, char c) {
  std::array<uint8_t, 8> g{};
  for (int i = 0; i < 8; ++i) g[i] = m.memoria[juego + (c - 32) * 8 + i];
  return g;
}

TEST(TextoDePantalla, ConElJuegoDeLaRomElDeCharsEnInversoYEnBloques) {
  auto m = prueba::NuevaMaquina();
  CargaSpectrum(*m);
  // «HOLA» con el juego de la ROM, y una «Y» en inverso.
  for (int i = 0; i < 4; ++i) PonCelda(*m, 0, 3 + i, Glifo(*m, 0x3D00, "HOLA"[i]));
  std::array<uint8_t, 8> y = Glifo(*m, 0x3D00, 'Y');
  for (uint8_t& b : y) b = static_cast<uint8_t>(~b);
  PonCelda(*m, 0, 8, y);
  // Un juego propio en 0xF000 (CHARS = 0xEF00) con una «Z» que es una cruz.
  const std::array<uint8_t, 8> cruz = {0x18, 0x18, 0xFF, 0xFF, 0x18, 0x18, 0x18, 0x18};
  for (int i = 0; i < 8; ++i) m->memoria[0xF000 + ('Z' - 32) * 8 + i] = cruz[i];
  m->memoria[23606] = 0x00;
  m->memoria[23607] = 0xEF;
  PonCelda(*m, 5, 0, cruz);
  // Dos cuadrantes (arriba a la izquierda y abajo a la derecha), una celda llena y un dibujo.
  PonCelda(*m, 23, 0, {0xF0, 0xF0, 0xF0, 0xF0, 0x0F, 0x0F, 0x0F, 0x0F});
  PonCelda(*m, 23, 1, {0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF});
  PonCelda(*m, 23, 2, {0x81, 0x42, 0x24, 0x18, 0x18, 0x24, 0x42, 0x81});
  PonCelda(*m, 23, 3, Glifo(*m, 0x3D00, '`'));  // la £ del Spectrum

  const std::vector<std::string> texto = TextoDePantalla(*m);
  ASSERT_EQ(texto.size(), 24u);
  EXPECT_EQ(texto[0], "   HOLA Y");
  EXPECT_EQ(texto[5], "Z");
  EXPECT_EQ(texto[23], "▚ ▒£");
  EXPECT_EQ(texto[1], "");
  EXPECT_TRUE(TextoEnPantalla(texto, "HOLA Y"));
  EXPECT_TRUE(TextoEnPantalla(texto, "Y\n\n\n\n\nZ"));
  EXPECT_FALSE(TextoEnPantalla(texto, "HOLAY"));

  // Una línea partida por la ROM a los 32 caracteres se encuentra seguida.
  for (int i = 0; i < 3; ++i) PonCelda(*m, 10, 29 + i, Glifo(*m, 0x3D00, "ABC"[i]));
  for (int i = 0; i < 2; ++i) PonCelda(*m, 11, i, Glifo(*m, 0x3D00, "DE"[i]));
  EXPECT_TRUE(TextoEnPantalla(TextoDePantalla(*m), "ABCDE"));
}

// Cada cuadrado de k x k con algo distinto es un píxel del Spectrum, también en el borde (a la
// izquierda y arriba de la imagen).
TEST(ComparaPantallas, CuentaLosPixelesDelSpectrumQueDifieren) {
  plataforma::Imagen a;
  a.ancho = 40;
  a.alto = 30;
  a.pixeles.assign(40 * 30, 0xFF102030);
  plataforma::Imagen b = a;
  const RejillaSpectrum r{3, 10, 6};  // la imagen empieza en (10, 6), a tres veces
  auto pon = [&](int x, int y) { b.pixeles[static_cast<size_t>(y) * 40 + x] = 0xFF000000; };
  pon(10, 6);  // el primer píxel de la imagen
  pon(12, 8);  // el mismo píxel del Spectrum
  pon(13, 6);  // el siguiente
  pon(9, 5);   // el borde, arriba a la izquierda
  pon(7, 3);   // el mismo del borde
  Diferencias d;
  std::string motivo;
  ASSERT_TRUE(ComparaPantallas(a, b, r, d, motivo)) << motivo;
  EXPECT_EQ(d.pixeles, 3);
  EXPECT_EQ(d.mapa.pixeles[6 * 40 + 10], 0xFFFF0000u);
  EXPECT_NE(d.mapa.pixeles[0], 0xFFFF0000u);
  // Sólo el alfa distinto no es una diferencia.
  plataforma::Imagen c = a;
  for (uint32_t& p : c.pixeles) p &= 0x00FFFFFF;
  ASSERT_TRUE(ComparaPantallas(a, c, r, d, motivo));
  EXPECT_EQ(d.pixeles, 0);
  // De otro tamaño no se comparan.
  c.ancho = 30;
  c.pixeles.resize(30 * 30);
  EXPECT_FALSE(ComparaPantallas(a, c, r, d, motivo));
  EXPECT_NE(motivo.find("la referencia mide 30 x 30 y la pantalla, 40 x 30"), std::string::npos)
      << motivo;
}

}  // namespace
}  // namespace velmora
