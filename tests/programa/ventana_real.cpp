// Una ventana de verdad en un servidor X (se corre bajo xvfb-run, a 1024 x 768): lo que se
// ve en la pantalla, la orden de cerrar rechazada y las señales que terminan bien.
#include <gtest/gtest.h>

#include <cstring>

#include "proceso.h"

// Xlib define None, Bool y otros nombres que chocan: después de todo lo demás.
#include <X11/Xlib.h>
#include <X11/Xatom.h>
#include <X11/Xutil.h>
#include <X11/extensions/XTest.h>
#include <X11/keysym.h>

namespace velmora::prueba {
namespace {

// El proceso de una ventana según _NET_WM_PID (lo pone SDL), o 0.
pid_t ProcesoDe(Display* x, Window w) {
  Atom tipo = 0;
  int formato = 0;
  unsigned long n = 0, quedan = 0;
  unsigned char* datos = nullptr;
  pid_t pid = 0;
  if (XGetWindowProperty(x, w, XInternAtom(x, "_NET_WM_PID", False), 0, 1, False, XA_CARDINAL,
                         &tipo, &formato, &n, &quedan, &datos) == Success &&
      datos != nullptr) {
    if (n == 1 && formato == 32) pid = static_cast<pid_t>(*reinterpret_cast<unsigned long*>(datos));
    XFree(datos);
  }
  return pid;
}

// Busca en el árbol de la raíz la ventana de ese nombre y de ese proceso (la de una prueba
// anterior puede no haberse ido aún).
Window BuscaVentana(Display* x, Window w, const char* nombre, pid_t pid) {
  char* suyo = nullptr;
  if (XFetchName(x, w, &suyo) && suyo != nullptr) {
    const bool es = std::strcmp(suyo, nombre) == 0;
    XFree(suyo);
    if (es && ProcesoDe(x, w) == pid) return w;
  }
  Window raiz = 0, padre = 0, *hijas = nullptr;
  unsigned n = 0;
  Window hallada = 0;
  if (XQueryTree(x, w, &raiz, &padre, &hijas, &n)) {
    for (unsigned i = 0; i < n && hallada == 0; ++i) {
      hallada = BuscaVentana(x, hijas[i], nombre, pid);
    }
    if (hijas != nullptr) XFree(hijas);
  }
  return hallada;
}

Window EsperaVentana(Display* x, const char* nombre, pid_t pid) {
  for (int i = 0; i < 500; ++i) {
    XSync(x, False);
    if (Window w = BuscaVentana(x, DefaultRootWindow(x), nombre, pid)) {
      XWindowAttributes a{};
      if (XGetWindowAttributes(x, w, &a) && a.map_state == IsViewable) return w;
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
  return 0;
}

// 0xRRGGBB de un píxel de la pantalla.
uint32_t PixelDePantalla(Display* x, int px, int py) {
  XImage* im = XGetImage(x, DefaultRootWindow(x), px, py, 1, 1, AllPlanes, ZPixmap);
  const uint32_t p = static_cast<uint32_t>(XGetPixel(im, 0, 0)) & 0xFFFFFF;
  XDestroyImage(im);
  return p;
}

// Espera (hasta 3 s) a que el píxel tenga ese color, y devuelve el que tenga.
uint32_t EsperaPixel(Display* x, int px, int py, uint32_t color) {
  uint32_t p = PixelDePantalla(x, px, py);
  for (int i = 0; i < 300 && p != color; ++i) {
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
    p = PixelDePantalla(x, px, py);
  }
  return p;
}

// Lo que pediría el gestor de ventanas al pulsar el aspa: WM_DELETE_WINDOW.
void PideCerrar(Display* x, Window w) {
  XEvent e{};
  e.xclient.type = ClientMessage;
  e.xclient.window = w;
  e.xclient.message_type = XInternAtom(x, "WM_PROTOCOLS", False);
  e.xclient.format = 32;
  e.xclient.data.l[0] = static_cast<long>(XInternAtom(x, "WM_DELETE_WINDOW", False));
  e.xclient.data.l[1] = CurrentTime;
  XSendEvent(x, w, False, NoEventMask, &e);
  XFlush(x);
}

// La imagen roja (papel 2 en todos los atributos) y el borde azul (OUT 0xFE con 1).
std::string ProgramaDeColores() {
  auto m = MemoriaConCodigo({0xF3, 0x3E, 0x01, 0xD3, 0xFE, 0x18, 0xFE});  // DI; borde 1; JR $
  std::fill(m.begin() + 0x5800, m.begin() + 0x5B00, 0x10);
  const std::string ruta = Temporal("colores.bin");
  EscribeBytes(ruta, m);
  return ruta;
}

constexpr uint32_t kRojo = 0xC00000, kAzul = 0x0000C0;

class VentanaReal : public ::testing::Test {
 protected:
  // Una conexión para todas las pruebas, con unos reintentos: con la máquina cargada, el
  // servidor recién arrancado a veces tarda en aceptarla.
  static void SetUpTestSuite() {
    // Una ventana que se va mientras se recorre el árbol da un error de X: no es un fallo.
    XSetErrorHandler([](Display*, XErrorEvent*) { return 0; });
    for (int i = 0; i < 50 && x_ == nullptr; ++i) {
      x_ = XOpenDisplay(nullptr);
      if (x_ == nullptr) std::this_thread::sleep_for(std::chrono::milliseconds(100));
    }
  }
  static void TearDownTestSuite() {
    if (x_ != nullptr) XCloseDisplay(x_);
    x_ = nullptr;
  }
  void SetUp() override {
    // Con los sanitizadores, las bibliotecas del sistema (dbus, el controlador de OpenGL)
    // dejan memoria sin soltar al salir: en estos procesos no se buscan fugas.
    setenv("ASAN_OPTIONS", "detect_leaks=0", 1);
    ASSERT_NE(x_, nullptr) << "sin servidor X: esta prueba va bajo xvfb-run";
  }
  static inline Display* x_ = nullptr;
};

TEST_F(VentanaReal, PantallaCompletaConLaImagenEn128x96ElBordeAlrededorYSinCerrarse) {
  const std::string png = Temporal("pantalla.png");
  const Salida s = Lanza({"--memoria", ProgramaDeColores(), "--guarda-pantalla", png},
                         [&](pid_t pid) {
    const Window w = EsperaVentana(x_, "Velmora", pid);
    ASSERT_NE(w, 0u);
    EXPECT_EQ(EsperaPixel(x_, 128, 96, kRojo), kRojo);
    EXPECT_EQ(PixelDePantalla(x_, 895, 671), kRojo);
    EXPECT_EQ(PixelDePantalla(x_, 127, 96), kAzul);
    EXPECT_EQ(PixelDePantalla(x_, 128, 95), kAzul);
    EXPECT_EQ(PixelDePantalla(x_, 896, 671), kAzul);
    EXPECT_EQ(PixelDePantalla(x_, 0, 0), kAzul);
    EXPECT_EQ(PixelDePantalla(x_, 1023, 767), kAzul);

    PideCerrar(x_, w);
    EXPECT_FALSE(AcabaAntesDe(pid, std::chrono::milliseconds(500))) << "se dejó cerrar";
    kill(pid, SIGTERM);
    EXPECT_TRUE(AcabaAntesDe(pid, std::chrono::milliseconds(3000)));
  });
  EXPECT_EQ(s.estado, 0) << s.errores;
  const Captura c(png);  // la captura de la propia ventana dice lo mismo
  ASSERT_NE(c.s, nullptr);
  EXPECT_EQ(c.ancho(), 1024);
  EXPECT_EQ(c.Pixel(128, 96), kRojo);
  EXPECT_EQ(c.Pixel(127, 96), kAzul);
}

TEST_F(VentanaReal, EnVentanaLaImagenVaEn24x24YUnaSenalLaTerminaConEstadoCero) {
  for (int senal : {SIGINT, SIGHUP}) {
    const Salida s = Lanza({"--memoria", ProgramaDeColores(), "--en-ventana"}, [&](pid_t pid) {
      const Window w = EsperaVentana(x_, "Velmora", pid);
      ASSERT_NE(w, 0u);
      XWindowAttributes a{};
      XGetWindowAttributes(x_, w, &a);
      EXPECT_EQ(a.width, 817);
      EXPECT_EQ(a.height, 625);
      int wx = 0, wy = 0;
      Window hija = 0;
      XTranslateCoordinates(x_, w, DefaultRootWindow(x_), 0, 0, &wx, &wy, &hija);
      EXPECT_EQ(EsperaPixel(x_, wx + 24, wy + 24, kRojo), kRojo);
      EXPECT_EQ(PixelDePantalla(x_, wx + 24 + 767, wy + 24 + 575), kRojo);
      EXPECT_EQ(PixelDePantalla(x_, wx + 23, wy + 24), kAzul);
      EXPECT_EQ(PixelDePantalla(x_, wx + 816, wy + 624), kAzul);
      PideCerrar(x_, w);
      EXPECT_FALSE(AcabaAntesDe(pid, std::chrono::milliseconds(300)));
      kill(pid, senal);
      EXPECT_TRUE(AcabaAntesDe(pid, std::chrono::milliseconds(3000)));
    });
    EXPECT_EQ(s.estado, 0) << senal << s.errores;
  }
}

// Una tecla del teclado de verdad (por XTest) con la ventana en primer plano: el programa la
// lee por el puerto 0xFE y la escribe en el puerto de consola.
TEST_F(VentanaReal, ElTecladoDeVerdadLlegaALaMatriz) {
  const auto m = MemoriaConCodigo({
      0xF3,        // DI
      0x3E, 0xFD,  // LD A,0xFD (A S D F G)
      0xDB, 0xFE,  // IN A,(0xFE)
      0xE6, 0x1F,  // AND 0x1F
      0xFE, 0x1F,  // CP 0x1F
      0x28, 0xF6,  // JR Z,-10
      0xD3, 0x99,  // OUT (0x99),A
      0x18, 0xFE,  // JR $
  });
  const std::string ruta = Temporal("tecla.bin");
  EscribeBytes(ruta, m);
  const Salida s = Lanza({"--memoria", ruta, "--puerto-consola", "0x99"}, [&](pid_t pid) {
    const Window w = EsperaVentana(x_, "Velmora", pid);
    ASSERT_NE(w, 0u);
    XSetInputFocus(x_, w, RevertToParent, CurrentTime);
    const KeyCode a = XKeysymToKeycode(x_, XK_a);
    XTestFakeKeyEvent(x_, a, True, CurrentTime);
    XFlush(x_);
    std::this_thread::sleep_for(std::chrono::milliseconds(500));
    XTestFakeKeyEvent(x_, a, False, CurrentTime);
    XFlush(x_);
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
    kill(pid, SIGTERM);
  });
  EXPECT_EQ(s.estado, 0);
  EXPECT_EQ(s.salida, "\x1e");
}

}  // namespace
}  // namespace velmora::prueba
