// El programa en escritorios de varios tamaños (cada prueba de ctest corre un xvfb-run con el
// suyo): a pantalla completa y en la ventana, cada píxel emulado es un cuadrado de k x k
// píxeles de la pantalla, la imagen centrada y el borde hasta los bordes.
#include <gtest/gtest.h>

#include <map>
#include <memory>

#include "display/colores.h"
#include "proceso.h"
#include "servidor_x.h"  // el último: Xlib define None, Bool y otros nombres que chocan

namespace velmora::prueba {
namespace {

// Lo que se ve en un rectángulo de la pantalla.
class ImagenX {
 public:
  ImagenX(Display* x, int x0, int y0, int ancho, int alto)
      : im_(XGetImage(x, DefaultRootWindow(x), x0, y0, static_cast<unsigned>(ancho),
                      static_cast<unsigned>(alto), AllPlanes, ZPixmap)) {}
  ~ImagenX() {
    if (im_ != nullptr) XDestroyImage(im_);
  }
  ImagenX(const ImagenX&) = delete;
  ImagenX& operator=(const ImagenX&) = delete;
  bool valida() const { return im_ != nullptr; }
  uint32_t Pixel(int x, int y) const {  // 0xRRGGBB
    return static_cast<uint32_t>(XGetPixel(im_, x, y)) & 0xFFFFFF;
  }

 private:
  XImage* im_;
};

// Un tablero: los píxeles emulados alternan tinta y papel en las dos direcciones, y cada
// celda tiene sus colores (ninguno negro); el borde es negro. Un bloque que no sea de k x k,
// o una fila o columna corrida, cambia algún píxel.
std::vector<uint8_t> MemoriaDeTablero() {
  auto m = MemoriaConCodigo({0xF3, 0xAF, 0xD3, 0xFE, 0x18, 0xFE});  // DI; XOR A; OUT; JR $
  for (int a = 0x4000; a < 0x5800; ++a) m[a] = (a & 0x100) != 0 ? 0xAA : 0x55;  // líneas impares
  for (int celda = 0; celda < 768; ++celda) {
    const int tinta = 1 + (celda % 32 + celda / 32) % 6;
    m[0x5800 + celda] = static_cast<uint8_t>((tinta + 1) << 3 | tinta);
  }
  return m;
}

uint32_t ColorDelTablero(int px, int py) {
  const int tinta = 1 + (px / 8 + py / 8) % 6;
  return ColorRGB((px + py) % 2 == 1 ? tinta : tinta + 1);
}

std::string ProgramaDeTablero() {
  const std::string ruta = Temporal("tablero.bin");
  EscribeBytes(ruta, MemoriaDeTablero());
  return ruta;
}

// Cuántos píxeles del rectángulo no son lo esperado: la imagen de k x k en (xi, yi) y negro
// alrededor.
int PixelesMal(const ImagenX& im, int ancho, int alto, int k, int xi, int yi) {
  int mal = 0;
  for (int y = 0; y < alto; ++y) {
    for (int x = 0; x < ancho; ++x) {
      const int px = (x - xi) / k, py = (y - yi) / k;
      const bool imagen = x >= xi && y >= yi && px < 256 && py < 192;
      mal += im.Pixel(x, y) != (imagen ? ColorDelTablero(px, py) : 0u);
    }
  }
  return mal;
}

class Escritorio : public ConServidorX {
 protected:
  void SetUp() override {
    ConServidorX::SetUp();
    ancho_ = DisplayWidth(x_, DefaultScreen(x_));
    alto_ = DisplayHeight(x_, DefaultScreen(x_));
  }
  // La ampliación a pantalla completa de cada escritorio de las pruebas.
  int KCompleta() const {
    static const std::map<std::pair<int, int>, int> k = {
        {{1920, 1080}, 4}, {{1366, 768}, 3}, {{1024, 768}, 3}, {{800, 600}, 2}};
    const auto it = k.find({ancho_, alto_});
    return it == k.end() ? 0 : it->second;
  }
  // Espera hasta 5 s a que el rectángulo se vea bien. En un escritorio pequeño el aviso del
  // arranque puede tapar la imagen: Intro lo cierra.
  int EsperaImagen(int x0, int y0, int ancho, int alto, int k, int xi, int yi) {
    int mal = -1;
    for (int intento = 0; intento < 50 && mal != 0; ++intento) {
      if (intento > 0) std::this_thread::sleep_for(std::chrono::milliseconds(100));
      if (intento % 5 == 4) Pulsa(XK_Return);
      const ImagenX im(x_, x0, y0, ancho, alto);
      mal = im.valida() ? PixelesMal(im, ancho, alto, k, xi, yi) : -1;
    }
    return mal;
  }
  void Pulsa(KeySym tecla) {
    const KeyCode codigo = XKeysymToKeycode(x_, tecla);
    XTestFakeKeyEvent(x_, codigo, True, CurrentTime);
    XFlush(x_);
    std::this_thread::sleep_for(std::chrono::milliseconds(60));
    XTestFakeKeyEvent(x_, codigo, False, CurrentTime);
    XFlush(x_);
  }
  int ancho_ = 0, alto_ = 0;
};

TEST_F(Escritorio, APantallaCompletaCadaPixelEsUnBloqueDeKxKYElBordeLlegaALosBordes) {
  const int k = KCompleta();
  if (k == 0) GTEST_SKIP() << "escritorio de " << ancho_ << "x" << alto_ << " sin caso";
  const int xi = (ancho_ - 256 * k) / 2, yi = (alto_ - 192 * k) / 2;
  const std::string png = Temporal("completa.png");
  const Salida s =
      Lanza({"--memoria", ProgramaDeTablero(), "--guarda-pantalla", png}, [&](pid_t pid) {
        const Window w = EsperaVentana(x_, "Velmora", pid);
        ASSERT_NE(w, 0u);
        EXPECT_EQ(EsperaImagen(0, 0, ancho_, alto_, k, xi, yi), 0);
        kill(pid, SIGTERM);
      });
  EXPECT_EQ(s.estado, 0) << s.errores;
  // La captura de la propia ventana, del tamaño del escritorio, dice lo mismo.
  const Captura c(png);
  ASSERT_NE(c.s, nullptr);
  ASSERT_EQ(c.ancho(), ancho_);
  ASSERT_EQ(c.alto(), alto_);
  for (auto [x, y] : {std::pair{xi, yi}, {xi + 256 * k - 1, yi + 192 * k - 1}}) {
    EXPECT_EQ(c.Pixel(x, y), ColorDelTablero((x - xi) / k, (y - yi) / k));
  }
  EXPECT_EQ(c.Pixel(xi - 1, yi), 0u);
  EXPECT_EQ(c.Pixel(ancho_ - 1, alto_ - 1), 0u);
}

// La ventana, donde el escritorio la deja abrir: 817 x 625, la imagen a tres veces en 24, 24.
TEST_F(Escritorio, EnLaVentanaCadaPixelEsUnBloqueDeTresPorTres) {
  if (ancho_ < 1024 || alto_ < 720) GTEST_SKIP() << "sin ventana en este escritorio";
  const Salida s = Lanza({"--memoria", ProgramaDeTablero(), "--en-ventana"}, [&](pid_t pid) {
    const Window w = EsperaVentana(x_, "Velmora", pid);
    ASSERT_NE(w, 0u);
    XWindowAttributes a{};
    XGetWindowAttributes(x_, w, &a);
    EXPECT_EQ(a.width, 817);
    EXPECT_EQ(a.height, 625);
    int wx = 0, wy = 0;
    Window hija = 0;
    XTranslateCoordinates(x_, w, DefaultRootWindow(x_), 0, 0, &wx, &wy, &hija);
    EXPECT_EQ(EsperaImagen(wx, wy, 817, 625, 3, 24, 24), 0);
    kill(pid, SIGTERM);
  });
  EXPECT_EQ(s.estado, 0) << s.errores;
}

}  // namespace
}  // namespace velmora::prueba
