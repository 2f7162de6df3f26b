// La composición sobre el dibujo SDL, sin ventana: lo que cada refresco deja en la forma, píxel a
// píxel.
#include <SDL2/SDL_ttf.h>
#include <gtest/gtest.h>

#include <array>
#include <memory>

#include "display/colores.h"
#include "display/pantalla.h"
#include "interfaz/composicion.h"
#include "platform/sdl/dibujo_sdl.h"
#include "platform/sdl/letras.h"

namespace velmora::plataforma {
namespace {

// Un borde entero de un color.
MapaBorde Borde(uint8_t color) {
  MapaBorde b;
  b.color = color;
  return b;
}

class Composicion : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_EQ(TTF_Init(), 0);
    letras_ = std::make_unique<Letras>();
    Prepara(true);
  }
  void TearDown() override {
    Libera();
    letras_.reset();
    TTF_Quit();
  }
  void Prepara(bool pantallacompleta) {
    const Forma& f = pantallacompleta ? kForm12 : kForm3;
    Prepara(f.ancho, f.alto, pantallacompleta);
  }
  // Un destino de otro tamaño: el escritorio a pantalla completa, o la ventana.
  void Prepara(int ancho, int alto, bool pantallacompleta) {
    Libera();
    superficie_ = SDL_CreateRGBSurfaceWithFormat(0, ancho, alto, 32, SDL_PIXELFORMAT_ARGB8888);
    pintor_ = SDL_CreateSoftwareRenderer(superficie_);
    dibujo_ = std::make_unique<DibujoSDL>(pintor_, letras_.get());
    composicion_ = std::make_unique<velmora::Composicion>();
    composicion_->PonForma(pantallacompleta);
  }
  void Libera() {
    composicion_.reset();
    dibujo_.reset();
    if (pintor_ != nullptr) SDL_DestroyRenderer(pintor_);
    if (superficie_ != nullptr) SDL_FreeSurface(superficie_);
    pintor_ = nullptr;
    superficie_ = nullptr;
  }
  void Refresca(const uint8_t* mapa, uint8_t borde) {
    composicion_->Refresca(mapa, Borde(borde));
    Compone();
  }
  void Compone() { composicion_->Compone(*dibujo_); }
  // 0xRRGGBB del píxel (x, y) de lo compuesto.
  uint32_t Pixel(int x, int y) const {
    const auto* fila = static_cast<const uint8_t*>(superficie_->pixels) + y * superficie_->pitch;
    return reinterpret_cast<const uint32_t*>(fila)[x] & 0xFFFFFF;
  }

  std::unique_ptr<Letras> letras_;
  SDL_Surface* superficie_ = nullptr;
  SDL_Renderer* pintor_ = nullptr;
  std::unique_ptr<DibujoSDL> dibujo_;
  std::unique_ptr<velmora::Composicion> composicion_;
};

std::array<uint8_t, kBytesMapa> MapaDeUnColor(int color) {
  std::array<uint8_t, kBytesMapa> mapa;
  mapa.fill(static_cast<uint8_t>(color << 4 | color));
  return mapa;
}

TEST_F(Composicion, LaImagenOcupaSuAreaDe768x576YElBordeElResto) {
  for (bool completa : {true, false}) {
    SCOPED_TRACE(completa ? "pantalla completa" : "ventana");
    Prepara(completa);
    const Forma& f = completa ? kForm12 : kForm3;
    const auto rojo = MapaDeUnColor(2);
    Refresca(rojo.data(), 5);
    EXPECT_EQ(superficie_->w, f.ancho);
    const uint32_t imagen = ColorRGB(2), borde = ColorRGB(5);
    EXPECT_EQ(Pixel(f.ximagen, f.yimagen), imagen);
    EXPECT_EQ(Pixel(f.ximagen + 767, f.yimagen + 575), imagen);
    EXPECT_EQ(Pixel(f.ximagen - 1, f.yimagen), borde);
    EXPECT_EQ(Pixel(f.ximagen, f.yimagen - 1), borde);
    EXPECT_EQ(Pixel(f.ximagen + 768, f.yimagen + 575), borde);
    EXPECT_EQ(Pixel(f.ximagen + 767, f.yimagen + 576), borde);
    EXPECT_EQ(Pixel(0, 0), borde);
    EXPECT_EQ(Pixel(f.ancho - 1, f.alto - 1), borde);
  }
}

TEST_F(Composicion, LaLineaDeAbajoDelMapaVaPrimeroYCadaNibbleEsUnPixelTresVecesMayor) {
  std::array<uint8_t, kBytesMapa> mapa{};
  mapa[191 * 128] = 0x1A;  // arriba a la izquierda: azul y rojo brillante
  mapa[127] = 0x0F;        // abajo a la derecha: negro y blanco brillante
  Refresca(mapa.data(), 0);
  EXPECT_EQ(Pixel(128, 96), ColorRGB(1));
  EXPECT_EQ(Pixel(130, 98), ColorRGB(1));
  EXPECT_EQ(Pixel(131, 96), ColorRGB(10));
  EXPECT_EQ(Pixel(133, 98), ColorRGB(10));
  EXPECT_EQ(Pixel(134, 96), 0u);
  EXPECT_EQ(Pixel(128, 99), 0u);
  EXPECT_EQ(Pixel(895, 671), 0xFFFFFFu);
  EXPECT_EQ(Pixel(893, 669), 0xFFFFFFu);
  EXPECT_EQ(Pixel(892, 671), 0u);
}

// Cada refresco muestra el mapa que elige la fase del FLASH, con el borde de ese momento.
TEST_F(Composicion, CadaRefrescoMuestraElMapaDeSuFaseYElBordeDeEseMomento) {
  auto pantalla = std::make_unique<Pantalla>();
  pantalla->pixeles.fill(0x44);       // verde
  pantalla->pixelesflash.fill(0x66);  // amarillo
  for (int refresco = 1; refresco <= 33; ++refresco) {
    SCOPED_TRACE(refresco);
    const uint8_t borde = static_cast<uint8_t>(refresco % 8);
    Refresca(EligeMapaRefresco(*pantalla), borde);
    const bool flash = refresco >= 17 && refresco <= 32;
    EXPECT_EQ(Pixel(500, 400), ColorRGB(flash ? 6 : 4));
    EXPECT_EQ(Pixel(10, 10), ColorRGB(borde));
  }
}

TEST_F(Composicion, ElPanelVaCentradoSobreLaFormaConSuFondoRecuadrosYTextos) {
  Panel panel;
  panel.ancho = 250;
  panel.alto = 450;
  panel.recuadros.push_back({10, 10, 20, 20, 0x0000FF});
  panel.etiquetas.push_back({"1  CARGAR", 24, 40, 0x00C000, Letra::Grande});
  panel.etiquetas.push_back({"Tirvano v1.4", 168, 432, 0xFFFFFF, Letra::Pequena});
  const auto negro = MapaDeUnColor(0);
  for (bool completa : {true, false}) {
    SCOPED_TRACE(completa ? "pantalla completa" : "ventana");
    Prepara(completa);
    const Forma& f = completa ? kForm12 : kForm3;
    const int x0 = (f.ancho - 250) / 2, y0 = (f.alto - 450) / 2;
    composicion_->PonPanel(&panel);
    Refresca(negro.data(), 7);
    EXPECT_EQ(Pixel(x0, y0), 0x404040u);
    EXPECT_EQ(Pixel(x0 + 249, y0 + 449), 0x404040u);
    EXPECT_EQ(Pixel(x0 - 1, y0 + 200), 0u);  // la imagen, negra, alrededor
    EXPECT_EQ(Pixel(x0 + 15, y0 + 15), 0x0000FFu);
    // Los textos se pintan en su color dentro de su sitio.
    int verdes = 0, blancos = 0;
    for (int y = y0 + 40; y < y0 + 80; ++y) {
      for (int x = x0 + 24; x < x0 + 200; ++x) verdes += Pixel(x, y) == 0x00C000u;
    }
    for (int y = y0 + 432; y < y0 + 450; ++y) {
      for (int x = x0 + 168; x < x0 + 250; ++x) blancos += Pixel(x, y) == 0xFFFFFFu;
    }
    EXPECT_GT(verdes, 100);
    EXPECT_GT(blancos, 20);

    composicion_->PonPanel(nullptr);
    Compone();
    EXPECT_EQ(Pixel(x0, y0), 0u);
  }
}

TEST_F(Composicion, UnRefrescoSinCambiosNoPideVolverAPintar) {
  auto mapa = MapaDeUnColor(3);
  EXPECT_TRUE(composicion_->Refresca(mapa.data(), Borde(1)));
  EXPECT_FALSE(composicion_->Refresca(mapa.data(), Borde(1)));
  EXPECT_FALSE(composicion_->Refresca(nullptr, Borde(1)));  // sin mapa: la imagen de antes
  EXPECT_TRUE(composicion_->Refresca(nullptr, Borde(2)));   // otro borde
  mapa[100] = 0x31;
  EXPECT_TRUE(composicion_->Refresca(mapa.data(), Borde(2)));
  Compone();
  EXPECT_EQ(Pixel(128 + 200 * 3, 96 + 191 * 3), ColorRGB(3));  // byte 100: línea de abajo
  EXPECT_EQ(Pixel(128 + 201 * 3, 96 + 191 * 3), ColorRGB(1));
}

}  // namespace
}  // namespace velmora::plataforma

namespace velmora::plataforma {
namespace {

// Los escritorios de siempre: la mayor ampliación entera con 32 píxeles de borde alrededor,
// la imagen centrada; la ventana, a tres veces con su borde de 24.
TEST(Disposicion, LaMayorAmpliacionEnteraQueCabeConLaImagenCentrada) {
  struct Caso {
    int ancho, alto;
    bool completa;
    int k, x, y;
  };
  const Caso casos[] = {
      {1920, 1080, true, 4, 448, 156}, {1366, 768, true, 3, 299, 96},
      {1024, 768, true, 3, 128, 96},   {800, 600, true, 2, 144, 108},
      {1279, 1024, true, 3, 255, 224}, {1280, 1024, true, 4, 128, 128},
      {3840, 2160, true, 8, 896, 312}, {300, 200, true, 1, 22, 4},
      {817, 625, false, 3, 24, 24},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(std::to_string(c.ancho) + "x" + std::to_string(c.alto));
    const Disposicion d = Dispon(c.ancho, c.alto, c.completa);
    EXPECT_EQ(d.k, c.k);
    EXPECT_EQ(d.ximagen, c.x);
    EXPECT_EQ(d.yimagen, c.y);
  }
  EXPECT_DOUBLE_EQ(Dispon(1920, 1080, true).escala, 1080.0 / 768);
  EXPECT_DOUBLE_EQ(Dispon(817, 625, false).escala, 1.0);
}

// Un mapa donde cada píxel emulado tiene un color propio de su vecino: si un bloque de k x k
// no es de un solo color, o se corre una fila o columna, se ve.
std::array<uint8_t, kBytesMapa> MapaDeCuadros() {
  std::array<uint8_t, kBytesMapa> mapa{};
  for (int linea = 0; linea < 192; ++linea) {
    for (int b = 0; b < 128; ++b) {
      const int alto = (linea * 7 + b * 3) % 15 + 1, bajo = (linea * 5 + b * 11 + 4) % 15 + 1;
      mapa[linea * 128 + b] = static_cast<uint8_t>(alto << 4 | bajo);
    }
  }
  return mapa;
}

uint32_t ColorDelMapa(const std::array<uint8_t, kBytesMapa>& mapa, int px, int py) {
  const uint8_t byte = mapa[(191 - py) * 128 + px / 2];
  return ColorRGB(px % 2 == 0 ? byte >> 4 : byte & 15);
}

TEST_F(Composicion, CadaPixelEmuladoEsUnBloqueDeKxKYElBordeLlegaALosBordes) {
  const auto mapa = MapaDeCuadros();
  for (auto [ancho, alto] : {std::pair{1920, 1080}, {1366, 768}, {800, 600}}) {
    SCOPED_TRACE(std::to_string(ancho) + "x" + std::to_string(alto));
    Prepara(ancho, alto, true);
    Refresca(mapa.data(), 0);  // borde negro: el mapa no tiene negro
    const Disposicion d = Dispon(ancho, alto, true);
    int fallos = 0;
    for (int y = 0; y < alto; ++y) {
      for (int x = 0; x < ancho; ++x) {
        const int px = (x - d.ximagen) / d.k, py = (y - d.yimagen) / d.k;
        const bool imagen = x >= d.ximagen && y >= d.yimagen && px < 256 && py < 192;
        fallos += Pixel(x, y) != (imagen ? ColorDelMapa(mapa, px, py) : 0u);
      }
    }
    EXPECT_EQ(fallos, 0);
  }
}

// Los textos de los paneles se pintan con letras del tamaño de la escala: el mismo texto es
// tanto más alto como el panel.
TEST_F(Composicion, ElPanelSeAmpliaConElDestinoYSusLetrasTambien) {
  Panel panel;
  panel.ancho = 250;
  panel.alto = 450;
  panel.recuadros.push_back({10, 10, 20, 20, 0x0000FF});
  panel.etiquetas.push_back({"1  CARGAR", 24, 40, 0x00C000, Letra::Grande});
  const auto negro = MapaDeUnColor(0);
  // Alto de las filas con algún píxel verde dentro del panel.
  const auto altoverde = [&](int x0, int y0, int ancho, int alto) {
    int filas = 0;
    for (int y = y0; y < y0 + alto; ++y) {
      bool hay = false;
      for (int x = x0; x < x0 + ancho && !hay; ++x) hay = Pixel(x, y) == 0x00C000u;
      filas += hay;
    }
    return filas;
  };
  Prepara(true);
  composicion_->PonPanel(&panel);
  Refresca(negro.data(), 7);
  const int altonormal = altoverde(387, 159, 250, 450);
  EXPECT_GT(altonormal, 10);

  Prepara(1920, 1080, true);
  composicion_->PonPanel(&panel);
  Refresca(negro.data(), 7);
  const double e = 1080.0 / 768;
  const int ancho = static_cast<int>(std::lround(250 * e)),
            alto = static_cast<int>(std::lround(450 * e));
  const int x0 = (1920 - ancho) / 2, y0 = (1080 - alto) / 2;
  EXPECT_EQ(Pixel(x0, y0), 0x404040u);
  EXPECT_EQ(Pixel(x0 + ancho - 1, y0 + alto - 1), 0x404040u);
  EXPECT_EQ(Pixel(x0 - 1, y0 + 200), 0u);
  EXPECT_EQ(Pixel(x0 + ancho, y0 + 200), 0u);
  EXPECT_EQ(Pixel(x0 + 15, y0 + 15), 0x0000FFu);
  EXPECT_EQ(Pixel(x0 + 41, y0 + 41), 0x0000FFu);  // hasta 30 * 1,41 = 42
  EXPECT_EQ(Pixel(x0 + 42, y0 + 42), 0x404040u);
  const int altogrande = altoverde(x0, y0, ancho, alto);
  EXPECT_NEAR(altogrande, altonormal * e, 2.0);

  // El clic vuelve a las coordenadas del diseño del panel.
  int px = 0, py = 0;
  composicion_->PuntoDelPanel(1920, 1080, x0 + 42, y0 + 84, px, py);
  EXPECT_EQ(px, 29);
  EXPECT_EQ(py, 59);
}

// Un borde que cambia a media pantalla: cada línea del mapa es una banda de k filas y cada
// columna de 2k; lo que queda más allá del mapa toma el color de la línea o columna más cercana.
TEST_F(Composicion, ElBordeLineaALineaLlegaALosBordesConLosColoresDeLosExtremos) {
  MapaBorde rayas = Borde(1);
  rayas.uniforme = false;
  auto& colores = rayas.colores;
  for (int l = 0; l < kLineasBorde; ++l) {
    for (int c = 0; c < kColumnasBorde; ++c) {
      colores[l * kColumnasBorde + c] = static_cast<uint8_t>(1 + (l + c / 8) % 7);
    }
  }
  const auto esperado = [&](int l, int c) {
    l = std::clamp(l, 0, kLineasBorde - 1);
    c = std::clamp(c, 0, kColumnasBorde - 1);
    return ColorRGB(colores[l * kColumnasBorde + c]);
  };
  const auto negro = MapaDeUnColor(0);
  for (auto [ancho, alto] : {std::pair{1920, 1080}, {1024, 768}, {800, 600}}) {
    SCOPED_TRACE(std::to_string(ancho) + "x" + std::to_string(alto));
    Prepara(ancho, alto, true);
    composicion_->Refresca(negro.data(), rayas);
    Compone();
    const Disposicion d = Dispon(ancho, alto, true);
    const auto division = [](int a, int b) { return a >= 0 ? a / b : -((-a + b - 1) / b); };
    int fallos = 0;
    for (int y = 0; y < alto; ++y) {
      for (int x = 0; x < ancho; ++x) {
        const int l = 32 + division(y - d.yimagen, d.k), c = 24 + division(x - d.ximagen, 2 * d.k);
        const bool imagen = l >= 32 && l < 224 && c >= 24 && c < 152;
        fallos += Pixel(x, y) != (imagen ? 0u : esperado(l, c));
      }
    }
    EXPECT_EQ(fallos, 0);
  }
  // Volver a un borde de un color lo pinta entero.
  EXPECT_TRUE(composicion_->Refresca(nullptr, Borde(1)));
  Compone();
  EXPECT_EQ(Pixel(0, 0), ColorRGB(1));
  EXPECT_EQ(Pixel(799, 599), ColorRGB(1));
  EXPECT_FALSE(composicion_->Refresca(nullptr, Borde(1)));
  EXPECT_TRUE(composicion_->Refresca(nullptr, rayas));
  EXPECT_FALSE(composicion_->Refresca(nullptr, rayas));
}

}  // namespace
}  // namespace velmora::plataforma
