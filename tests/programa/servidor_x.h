// Ayuda de las pruebas con un servidor X de verdad (bajo xvfb-run): buscar la ventana del
// programa, leer píxeles de la pantalla y pedirle cosas como lo haría el gestor de ventanas.
#pragma once

#include <gtest/gtest.h>
#include <sys/types.h>

#include <chrono>
#include <cstdint>
#include <cstring>
#include <filesystem>
#include <string>
#include <system_error>
#include <thread>
#include <utility>

// Xlib define None, Bool y otros nombres que chocan: se incluye después de todo lo demás.
#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/extensions/XTest.h>
#include <X11/keysym.h>

namespace velmora::prueba {

// El proceso de una ventana según _NET_WM_PID (lo pone SDL), o 0.
inline pid_t ProcesoDe(Display* x, Window w) {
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
inline Window BuscaVentana(Display* x, Window w, const char* nombre, pid_t pid) {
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

inline Window EsperaVentana(Display* x, const char* nombre, pid_t pid) {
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
inline uint32_t PixelDePantalla(Display* x, int px, int py) {
  XImage* im = XGetImage(x, DefaultRootWindow(x), px, py, 1, 1, AllPlanes, ZPixmap);
  const uint32_t p = static_cast<uint32_t>(XGetPixel(im, 0, 0)) & 0xFFFFFF;
  XDestroyImage(im);
  return p;
}

// Espera (hasta 3 s, o lo que se diga) a que el píxel tenga ese color, y devuelve el que tenga.
inline uint32_t EsperaPixel(Display* x, int px, int py, uint32_t color, int milisegundos = 3000) {
  uint32_t p = PixelDePantalla(x, px, py);
  for (int i = 0; i < milisegundos / 10 && p != color; ++i) {
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
    p = PixelDePantalla(x, px, py);
  }
  return p;
}

// Dónde está la ventana en la pantalla (su esquina de arriba a la izquierda).
inline std::pair<int, int> OrigenDe(Display* x, Window w) {
  int wx = 0, wy = 0;
  Window hija = 0;
  XTranslateCoordinates(x, w, DefaultRootWindow(x), 0, 0, &wx, &wy, &hija);
  return {wx, wy};
}

// La ventana normal: comprueba que mide 817 x 625 y da dónde está.
inline std::pair<int, int> OrigenDeLaVentanaNormal(Display* x, Window w) {
  XWindowAttributes a{};
  XGetWindowAttributes(x, w, &a);
  EXPECT_EQ(a.width, 817);
  EXPECT_EQ(a.height, 625);
  return OrigenDe(x, w);
}

// Lo que pediría el gestor de ventanas al pulsar el aspa: WM_DELETE_WINDOW.
inline void PideCerrar(Display* x, Window w) {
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

// Las pruebas con el servidor X: una conexión para todas.
class ConServidorX : public ::testing::Test {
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
    // Los ajustes (los ficheros recientes se graban en ellos) y los datos del programa, en una
    // carpeta de la prueba: nunca en los del usuario que pasa las pruebas.
    std::string plantilla = ::testing::TempDir() + "velmora-xdg-XXXXXX";
    if (mkdtemp(plantilla.data()) != nullptr) {
      xdg_ = plantilla;
      setenv("XDG_CONFIG_HOME", (xdg_ + "/config").c_str(), 1);
      setenv("XDG_DATA_HOME", (xdg_ + "/datos").c_str(), 1);
    }
    ASSERT_NE(x_, nullptr) << "sin servidor X: esta prueba va bajo xvfb-run";
  }
  void TearDown() override {
    std::error_code ec;
    if (!xdg_.empty()) std::filesystem::remove_all(xdg_, ec);
  }
  std::string xdg_;
  static inline Display* x_ = nullptr;
};

}  // namespace velmora::prueba
