// El juego por el ejecutor sin ventana, como lo usaría cualquiera con un guion de teclas: lo
// que deja en el volcado de la memoria (las variables del juego) y en la captura.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

#include "apoyo/maquina_de_prueba.h"
#include "cartridge/variables_del_juego.h"
#include "display/colores.h"
#include "maquina/carga.h"
#include "memory/imagenes.h"
#include "programa/proceso.h"

namespace velmora::cartucho {
namespace {

using prueba::Captura;
using prueba::Lanza;
using prueba::LeeTexto;
using prueba::Temporal;

// La partida del guion: a la página, a jugar con el teclado, a la derecha (la tinaja de
// aceite) y, con CAPS SHIFT + ESPACIO un segundo, otra vez a la portada.
constexpr const char* kGuion = R"(# portada -> página -> partida con el teclado
40 pulsa VK_SPACE
44 suelta VK_SPACE
130 pulsa 1
134 suelta 1
200 pulsa P
240 suelta P
300 pulsa VK_SHIFT VK_SPACE
350 suelta VK_SHIFT VK_SPACE
)";

struct Corrida {
  std::vector<uint8_t> memoria;
  std::string captura;
};

// El ejecutor con el guion durante cuadros cuadros: la memoria y la captura del final.
Corrida Corre(int cuadros) {
  const std::string guion = Temporal("guion.txt"), memoria = Temporal("memoria.bin");
  Corrida c{{}, Temporal("pantalla.png")};
  prueba::EscribeBytes(guion, {kGuion, kGuion + std::char_traits<char>::length(kGuion)});
  const prueba::Salida s = Lanza({"--sin-ventana", "--cuadros", std::to_string(cuadros),
                                  "--guion", guion, "--guarda-memoria", memoria,
                                  "--guarda-pantalla", c.captura});
  EXPECT_EQ(s.estado, 0) << s.errores;
  const std::string bytes = LeeTexto(memoria);
  c.memoria.assign(bytes.begin(), bytes.end());
  EXPECT_EQ(c.memoria.size(), 65536u);
  return c;
}

int Bcd(const std::vector<uint8_t>& m, uint16_t d) {
  int n = 0;
  for (int i = 0; i < 3; ++i) n = n * 100 + (m[d + i] >> 4) * 10 + (m[d + i] & 15);
  return n;
}

// La pantalla del Spectrum que se ve en la captura, punto a punto, es la de la memoria
// (menos las celdas que parpadean, que dependen de la fase). La imagen va en (128, 96) a
// tres veces su tamaño.
void LaCapturaEnsenaLaMemoria(const Corrida& c) {
  const Captura captura(c.captura);
  ASSERT_NE(captura.s, nullptr);
  int distintos = 0;
  for (int y = 0; y < 192; ++y) {
    for (int x = 0; x < 256; ++x) {
      const uint8_t atributo = c.memoria[0x5800 + (y / 8) * 32 + x / 8];
      if (atributo & 0x80) continue;
      const int direccion = 0x4000 | (y & 0xC0) << 5 | (y & 7) << 8 | (y & 0x38) << 2 | x >> 3;
      const bool tinta = c.memoria[direccion] >> (7 - (x & 7)) & 1;
      // El brillo aviva la tinta y el papel.
      const int color = (tinta ? atributo & 7 : atributo >> 3 & 7) + (atributo & 0x40 ? 8 : 0);
      if (captura.Pixel(128 + 3 * x + 1, 96 + 3 * y + 1) != ColorRGB(color)) ++distintos;
    }
  }
  EXPECT_EQ(distintos, 0);
}

std::vector<uint8_t> PortadaDeLaImagen() {
  auto m = prueba::NuevaMaquina();
  CargaCartucho(*m);
  return {m->memoria.begin() + 0x4000, m->memoria.begin() + 0x5B00};
}

TEST(CartuchoEnElEjecutor, ElPrimerCuadroEnsenaLaPortada) {
  const Corrida c = Corre(1);
  EXPECT_TRUE(std::equal(c.memoria.begin() + 0x4000, c.memoria.begin() + 0x5B00,
                         PortadaDeLaImagen().begin()));
  LaCapturaEnsenaLaMemoria(c);
  // «VELMORA» en amarillo de fuego, arriba (la V empieza en el punto 28 de la línea 8).
  const Captura captura(c.captura);
  EXPECT_EQ(captura.Pixel(128 + 3 * 30, 96 + 3 * 10), ColorRGB(14));
}

TEST(CartuchoEnElEjecutor, UnGuionJuegaUnaPartidaHastaVolverALaPortada) {
  {  // la tinaja recogida
    const Corrida c = Corre(245);
    EXPECT_EQ(c.memoria[kEstado], kPartida);
    EXPECT_GT(c.memoria[kLiaX], 120);
    EXPECT_EQ(Bcd(c.memoria, kPuntos), 100);
    LaCapturaEnsenaLaMemoria(c);
  }
  {  // abandonada: otra vez la portada, con el récord
    const Corrida c = Corre(420);
    EXPECT_EQ(c.memoria[kEstado], kPortada);
    EXPECT_EQ(Bcd(c.memoria, kRecord), 100);
    EXPECT_TRUE(std::equal(c.memoria.begin() + 0x4000, c.memoria.begin() + 0x5B00,
                           PortadaDeLaImagen().begin()));
    LaCapturaEnsenaLaMemoria(c);
  }
}

// La partida entera del guion que escribe la jugadora automática (escribe_guion.cpp), con las
// pulsaciones en cuadros fijos: de la portada al Gran Faro encendido, con los puntos que hizo.
TEST(CartuchoEnElEjecutor, ElGuionDeUnaPartidaEnteraLlegaAlFinal) {
  const std::string ruta = std::string(VELMORA_FUENTES) + "/tests/cartridge/datos/partida_entera.txt";
  const std::string texto = LeeTexto(ruta);
  const size_t final = texto.find("# final: cuadro ");
  ASSERT_NE(final, std::string::npos) << ruta;
  int cuadro = 0, puntos = 0, vidas = 0;
  ASSERT_EQ(std::sscanf(texto.c_str() + final, "# final: cuadro %d, puntos %d, vidas %d", &cuadro,
                        &puntos, &vidas), 3);
  const std::string memoria = Temporal("memoria.bin"), captura = Temporal("final.png");
  const prueba::Salida s = Lanza({"--sin-ventana", "--cuadros", std::to_string(cuadro + 1),
                                  "--guion", ruta, "--guarda-memoria", memoria,
                                  "--guarda-pantalla", captura});
  ASSERT_EQ(s.estado, 0) << s.errores;
  const std::string bytes = LeeTexto(memoria);
  ASSERT_EQ(bytes.size(), 65536u);
  const std::vector<uint8_t> m(bytes.begin(), bytes.end());
  EXPECT_EQ(m[kEstado], kFinal);
  EXPECT_EQ(m[kLlamas], 7);
  EXPECT_EQ(Bcd(m, kPuntos), puntos);
  EXPECT_EQ(m[kVidas], vidas);
  EXPECT_EQ(m[kRetrasos] | m[kRetrasos + 1] << 8, 0) << "ningún cuadro de la partida se pasó de su tiempo";
}

}  // namespace
}  // namespace velmora::cartucho
