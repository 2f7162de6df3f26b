// El 48K exacto de punta a punta: programas de tests/maquina/programas ensamblados con pasmo y
// corridos por el programa sin ventana en los dos modelos, con lo que cada uno ha de dar.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>

#include <cstdlib>

#include "programa/proceso.h"

namespace velmora::prueba {
namespace {

// El programa ensamblado con pasmo (con sus include de la misma carpeta) en una memoria de
// 64 KB: pasmo la da desde 0 hasta su último byte.
std::string Memoria(const std::string& programa) {
  const std::string binario = Temporal(programa + ".bin");
  const std::string orden = std::string("pasmo -I ") + VELMORA_PROGRAMAS + " --bin " +
                            VELMORA_PROGRAMAS + "/" + programa + ".asm " + binario + " > /dev/null";
  EXPECT_EQ(std::system(orden.c_str()), 0) << orden;
  const std::string texto = LeeTexto(binario);
  std::vector<uint8_t> bytes(texto.begin(), texto.end());
  bytes.resize(65536, 0);
  const std::string ruta = Temporal(programa + ".mem");
  EscribeBytes(ruta, bytes);
  return ruta;
}

Salida Corre(const std::string& memoria, const char* modelo, std::vector<std::string> mas = {},
             const char* cuadros = "50") {
  std::vector<std::string> args = {"--sin-ventana", "--modelo", modelo, "--memoria", memoria,
                                   "--puerto-consola", "1", "--para-en-halt", "--cuadros", cuadros};
  args.insert(args.end(), mas.begin(), mas.end());
  return Lanza(args);
}

// Los puertos: el bit 6 de las placas issue 3, la ULA en 0xFC, la Kempston y el bus flotante en
// el borde (0xFF); en Velmora, 0xFE siempre da 0xFF y los demás puertos 0. OUT (0xFC) pone el
// borde rojo sólo en el 48K.
TEST(DePuntaAPunta, LosPuertos) {
  const std::string memoria = Memoria("puertos");
  const std::pair<const char*, const char*> casos[] = {{"48k", "BF FF FF 00 FF "},
                                                       {"velmora", "FF FF 00 00 00 "}};
  for (const auto& [modelo, leido] : casos) {
    const std::string png = Temporal(std::string("puertos_") + modelo + ".png");
    const Salida s = Corre(memoria, modelo, {"--guarda-pantalla", png});
    ASSERT_EQ(s.estado, 0) << s.errores;
    EXPECT_EQ(s.salida, leido) << modelo;
    const Captura c(png);
    ASSERT_NE(c.s, nullptr);
    EXPECT_EQ(c.Pixel(0, 0), std::string(modelo) == "48k" ? 0xC00000u : 0xC0C0C0u) << modelo;
  }
}

// La contención: el mismo bucle da menos vueltas en un cuadro desde 0x6000 que desde debajo de
// 0x4000, y en Velmora las mismas. El cuadro del 48K es más corto.
TEST(DePuntaAPunta, LaContencion) {
  const std::string memoria = Memoria("contencion");
  std::array<std::array<int, 2>, 2> vueltas{};
  for (int i = 0; i < 2; ++i) {
    const Salida s = Corre(memoria, i == 0 ? "velmora" : "48k");
    ASSERT_EQ(s.estado, 0) << s.errores;
    ASSERT_EQ(s.salida.size(), 10u) << s.salida;
    vueltas[i] = {std::stoi(s.salida.substr(0, 4), nullptr, 16),
                  std::stoi(s.salida.substr(5, 4), nullptr, 16)};
  }
  EXPECT_EQ(vueltas[0][0], vueltas[0][1]);
  EXPECT_LT(vueltas[1][0], vueltas[0][0]);          // 69.888 T y no 70.000
  EXPECT_LT(vueltas[1][1], vueltas[1][0] * 9 / 10);  // la copia en 0x6000 espera al haz
}

// El bus flotante: 2048 lecturas de 0x00FF, una cada 57 T, dan 0xFF en el borde y los
// descansos del haz, y el mapa (0x55) y el atributo (0x3A) que el haz lee; en Velmora, 0.
TEST(DePuntaAPunta, ElBusFlotante) {
  const std::string memoria = Memoria("bus_flotante");
  for (const char* modelo : {"48k", "velmora"}) {
    const std::string volcado = Temporal(std::string("bus_") + modelo + ".bin");
    const Salida s = Corre(memoria, modelo, {"--guarda-memoria", volcado});
    ASSERT_EQ(s.estado, 0) << s.errores;
    const std::string texto = LeeTexto(volcado);
    const std::vector<uint8_t> todo(texto.begin(), texto.end());
    ASSERT_EQ(todo.size(), 65536u);
    const auto desde = todo.begin() + 0x8000, hasta = desde + 2048;
    if (std::string(modelo) == "velmora") {
      EXPECT_EQ(std::count(desde, hasta, 0), 2048);
      continue;
    }
    const auto cuantos = [&](uint8_t v) { return std::count(desde, hasta, v); };
    EXPECT_EQ(cuantos(0xFF) + cuantos(0x55) + cuantos(0x3A), 2048);
    EXPECT_GT(cuantos(0x55), 100);
    EXPECT_GT(cuantos(0x3A), 100);
    EXPECT_GT(cuantos(0xFF), cuantos(0x55) + cuantos(0x3A));
    // Las primeras, antes de la imagen: la interrupción es el T 0 y la imagen empieza en 14.338.
    EXPECT_EQ(std::count(desde, desde + 200, 0xFF), 200);
  }
}

// Una celda multicolor: con el haz, las líneas de arriba de la celda salen azules y las de
// abajo rojas; en Velmora, roja entera.
TEST(DePuntaAPunta, UnaCeldaMulticolor) {
  const std::string memoria = Memoria("multicolor");
  for (const char* modelo : {"48k", "velmora"}) {
    const std::string png = Temporal(std::string("multicolor_") + modelo + ".png");
    const Salida s = Corre(memoria, modelo, {"--guarda-pantalla", png}, "20");
    ASSERT_EQ(s.estado, 0) << s.errores;
    const Captura c(png);
    ASSERT_NE(c.s, nullptr);
    // Pantalla completa: la imagen a ×3 desde (128, 96). La celda: líneas 96 a 103, columna 0.
    const auto linea = [&](int y) { return c.Pixel(128 + 1, 96 + 3 * y + 1); };
    const bool exacto = std::string(modelo) == "48k";
    EXPECT_EQ(linea(96), exacto ? 0x0000C0u : 0xC00000u) << modelo;
    EXPECT_EQ(linea(103), 0xC00000u) << modelo;
    EXPECT_EQ(linea(95), 0xC0C0C0u) << modelo;  // la celda de encima, blanca
  }
}

// El borde cambia en el T del dato de su OUT, no al empezar la instrucción: entre OUT (0xFE),A
// y el OUT (C),B que lo sigue, 12 T de rojo en el 48K (72 puntos de la captura: 3 por píxel,
// 2 píxeles por T); en Velmora, 11.
TEST(DePuntaAPunta, ElBordeCambiaEnElTDeSuEscritura) {
  const std::string memoria = Memoria("borde");
  for (const auto& [modelo, ancho] : {std::pair{"48k", 72}, std::pair{"velmora", 66}}) {
    const std::string png = Temporal(std::string("borde_") + modelo + ".png");
    const Salida s = Corre(memoria, modelo, {"--guarda-pantalla", png}, "10");
    ASSERT_EQ(s.estado, 0) << s.errores;
    const Captura c(png);
    ASSERT_NE(c.s, nullptr);
    int fila = -1, rojos = 0;
    for (int y = 0; y < c.alto() && fila < 0; ++y) {
      for (int x = 0; x < c.ancho(); ++x) rojos += c.Pixel(x, y) == 0xC00000u;
      if (rojos > 0) fila = y;
    }
    ASSERT_GE(fila, 0) << modelo;
    EXPECT_EQ(rojos, ancho) << modelo << ", fila " << fila;
  }
}

}  // namespace
}  // namespace velmora::prueba
