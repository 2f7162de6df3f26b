// La composición sin ventana: lo que cada refresco deja en la forma, píxel a píxel.
#include "platform/sdl/lienzo.h"

#include <SDL2/SDL_ttf.h>
#include <gtest/gtest.h>

#include <array>
#include <memory>

#include "display/colores.h"
#include "display/pantalla.h"
#include "platform/sdl/letras.h"

namespace velmora::plataforma {
namespace {

// Checks pixel by pixel what a Lienzo paints, with no window: a software renderer draws into a
// surface in memory and the tests read its colours back. Each test starts in the full-screen form,
// and those that cover both forms call Prepara again, which replaces surface, renderer and canvas
// together. Refresca hands over a map and a border colour and then composes; only after composing
// does Pixel show the result. The surface and the renderer are raw pointers that Libera must free,
// while the letters last for the whole test because every canvas borrows them.
class Composicion : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_EQ(TTF_Init(), 0);
    letras_ = std::make_unique<Letras>();
    Prepara(true);
  }
  void TearDown() override {
    // The canvas goes first because it holds a raw pointer to the letters, and the letters go
    // before TTF_Quit closes the library.
    Libera();
    letras_.reset();
    TTF_Quit();
  }
  void Prepara(bool pantallacompleta) {
    // Frees the previous set, so a test can change form halfway without leaking it.
    Libera();
    const Forma& f = pantallacompleta ? kForm12 : kForm3;
    superficie_ = SDL_CreateRGBSurfaceWithFormat(0, f.ancho, f.alto, 32, SDL_PIXELFORMAT_ARGB8888);
    pintor_ = SDL_CreateSoftwareRenderer(superficie_);
    lienzo_ = std::make_unique<Lienzo>(pintor_, letras_.get());
    lienzo_->PonForma(pantallacompleta);
  }
  void Libera() {
    // Order matters: the canvas uses the renderer, and the renderer draws into the surface. The
    // null checks and resets let this run before anything exists or twice in a row.
    lienzo_.reset();
    if (pintor_ != nullptr) SDL_DestroyRenderer(pintor_);
    if (superficie_ != nullptr) SDL_FreeSurface(superficie_);
    pintor_ = nullptr;
    superficie_ = nullptr;
  }
  void Refresca(const uint8_t* mapa, uint8_t borde) {
    // The result is dropped and composing always follows, so the pixels are current even when the
    // refresh reports no change.
    lienzo_->Refresca(mapa, borde);
    lienzo_->Compone();
  }
  // 0xRRGGBB del píxel (x, y) de lo compuesto.
  uint32_t Pixel(int x, int y) const {
    // The pitch is in bytes and may include padding, so the row is found in bytes before reading
    // 32-bit pixels.
    const auto* fila = static_cast<const uint8_t*>(superficie_->pixels) + y * superficie_->pitch;
    return reinterpret_cast<const uint32_t*>(fila)[x] & 0xFFFFFF;
  }

  std::unique_ptr<Letras> letras_;
  SDL_Surface* superficie_ = nullptr;
  SDL_Renderer* pintor_ = nullptr;
  std::unique_ptr<Lienzo> lienzo_;
};

std::array<uint8_t, kBytesMapa> MapaDeUnColor(int color) {
  std::array<uint8_t, kBytesMapa> mapa;
  // Both nibbles carry the colour, as each byte holds two pixels: 2 gives 0x22. The colour must
  // fit in 0 to 15.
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
    // 256 x 3 = 768 and 192 x 3 = 576, so +767 and +575 is the last image pixel; one step further
    // is border.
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
  // The first byte fills x 128 to 133, three per nibble; 134 belongs to the next byte, which is 0.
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
  // 33 refreshes cover 16 normal, 16 flashed and the first of the next normal phase.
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
    // A new canvas has no panel, so it is set again after each Prepara.
    lienzo_->PonPanel(&panel);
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

    lienzo_->PonPanel(nullptr);
    // Composing without a refresh must bring back the black image kept from before.
    lienzo_->Compone();
    EXPECT_EQ(Pixel(x0, y0), 0u);
  }
}

TEST_F(Composicion, UnRefrescoSinCambiosNoPideVolverAPintar) {
  auto mapa = MapaDeUnColor(3);
  // Each call is compared with what the previous ones left, so the order of these lines is part of
  // the test.
  EXPECT_TRUE(lienzo_->Refresca(mapa.data(), 1));
  EXPECT_FALSE(lienzo_->Refresca(mapa.data(), 1));
  EXPECT_FALSE(lienzo_->Refresca(nullptr, 1));  // sin mapa: la imagen de antes
  EXPECT_TRUE(lienzo_->Refresca(nullptr, 2));   // otro borde
  mapa[100] = 0x31;
  EXPECT_TRUE(lienzo_->Refresca(mapa.data(), 2));
  lienzo_->Compone();
  EXPECT_EQ(Pixel(128 + 200 * 3, 96 + 191 * 3), ColorRGB(3));  // byte 100: línea de abajo
  EXPECT_EQ(Pixel(128 + 201 * 3, 96 + 191 * 3), ColorRGB(1));
}

}  // namespace
}  // namespace velmora::plataforma
