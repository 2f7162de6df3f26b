// El programa en escritorios de varios tamaños (cada prueba de ctest corre un xvfb-run con el
// suyo): a pantalla completa y en la ventana, cada píxel emulado es un cuadrado de k x k
// píxeles de la pantalla, la imagen centrada y el borde hasta los bordes.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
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
// celda tiene sus colores (del azul al cian: ni negro ni blanco); el borde es blanco, y el
// fondo del escritorio de Xvfb, negro: un borde que no llegue a los bordes se ve. Un bloque
// que no sea de k x k, o una fila o columna corrida, cambia algún píxel.
constexpr uint32_t kBordeDelTablero = 0xC0C0C0;
std::vector<uint8_t> MemoriaDeTablero() {
  // DI; LD A,7; OUT (0xFE),A; JR $
  auto m = MemoriaConCodigo({0xF3, 0x3E, 0x07, 0xD3, 0xFE, 0x18, 0xFE});
  for (int a = 0x4000; a < 0x5800; ++a) m[a] = (a & 0x100) != 0 ? 0xAA : 0x55;  // líneas impares
  for (int celda = 0; celda < 768; ++celda) {
    const int tinta = 1 + (celda % 32 + celda / 32) % 5;
    m[0x5800 + celda] = static_cast<uint8_t>((tinta + 1) << 3 | tinta);
  }
  return m;
}

uint32_t ColorDelTablero(int px, int py) {
  const int tinta = 1 + (px / 8 + py / 8) % 5;
  return ColorRGB((px + py) % 2 == 1 ? tinta : tinta + 1);
}

std::string ProgramaDeTablero() {
  const std::string ruta = Temporal("tablero.bin");
  EscribeBytes(ruta, MemoriaDeTablero());
  return ruta;
}

// Cuántos píxeles del rectángulo no son lo esperado: la imagen de k x k en (xi, yi) y el
// borde alrededor.
int PixelesMal(const ImagenX& im, int ancho, int alto, int k, int xi, int yi) {
  int mal = 0;
  for (int y = 0; y < alto; ++y) {
    for (int x = 0; x < ancho; ++x) {
      const int px = (x - xi) / k, py = (y - yi) / k;
      const bool imagen = x >= xi && y >= yi && px < 256 && py < 192;
      mal += im.Pixel(x, y) != (imagen ? ColorDelTablero(px, py) : kBordeDelTablero);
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
        {{1920, 1080}, 4}, {{1366, 768}, 3}, {{1024, 768}, 3}, {{1024, 720}, 2}, {{800, 600}, 2}};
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
  // El centro del punto (px, py) de un panel de diseño ancho x alto, en la pantalla: los
  // paneles van centrados y a la escala del escritorio sobre 1024 x 768.
  std::pair<int, int> EnPantalla(int ancho, int alto, int px, int py) const {
    const double e = std::min(ancho_ / 1024.0, alto_ / 768.0);
    const int x0 = (ancho_ - static_cast<int>(std::lround(ancho * e))) / 2;
    const int y0 = (alto_ - static_cast<int>(std::lround(alto * e))) / 2;
    return {x0 + static_cast<int>((px + 0.5) * e), y0 + static_cast<int>((py + 0.5) * e)};
  }
  void Clic(std::pair<int, int> punto) {
    XTestFakeMotionEvent(x_, -1, punto.first, punto.second, CurrentTime);
    XTestFakeButtonEvent(x_, 1, True, CurrentTime);
    XFlush(x_);
    std::this_thread::sleep_for(std::chrono::milliseconds(30));
    XTestFakeButtonEvent(x_, 1, False, CurrentTime);
    XFlush(x_);
    std::this_thread::sleep_for(std::chrono::milliseconds(150));
  }
  // Vueltas de la rueda hacia abajo (los botones 4 y 5 de X son la rueda).
  void RuedaAbajo(std::pair<int, int> punto, int vueltas) {
    XTestFakeMotionEvent(x_, -1, punto.first, punto.second, CurrentTime);
    for (int i = 0; i < vueltas; ++i) {
      XTestFakeButtonEvent(x_, 5, True, CurrentTime);
      XTestFakeButtonEvent(x_, 5, False, CurrentTime);
      XFlush(x_);
      std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
  }
  // Espera a que el píxel de la pantalla tenga ese color. Los plazos son largos: con los
  // sanitizadores y la máquina cargada, abrir un panel o cargar un fichero pasa a veces de
  // los 3 s.
  bool Ve(std::pair<int, int> punto, uint32_t color) {
    return EsperaPixel(x_, punto.first, punto.second, color, 15000) == color;
  }
  // Espera a que el título de la ventana acabe así, y devuelve el que tenga.
  std::string EsperaTitulo(Window w, const std::string& final) {
    std::string titulo;
    for (int i = 0; i < 1500; ++i) {
      titulo = Titulo(w);
      if (titulo.size() >= final.size() &&
          titulo.compare(titulo.size() - final.size(), final.size(), final) == 0) {
        break;
      }
      std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    return titulo;
  }
  // El título en UTF-8, como lo leen los gestores de ventanas (_NET_WM_NAME).
  std::string Titulo(Window w) {
    Atom tipo = 0;
    int formato = 0;
    unsigned long n = 0, quedan = 0;
    unsigned char* datos = nullptr;
    std::string titulo;
    if (XGetWindowProperty(x_, w, XInternAtom(x_, "_NET_WM_NAME", False), 0, 1024, False,
                           XInternAtom(x_, "UTF8_STRING", False), &tipo, &formato, &n, &quedan,
                           &datos) == Success &&
        datos != nullptr) {
      titulo.assign(reinterpret_cast<char*>(datos), n);
      XFree(datos);
    }
    return titulo;
  }
  // La ventana del proceso (la que lleva su _NET_WM_PID), sea cual sea su título.
  Window BuscaVentanaDe(Window w, pid_t pid) {
    if (ProcesoDe(x_, w) == pid) {
      XWindowAttributes a{};
      if (XGetWindowAttributes(x_, w, &a) && a.map_state == IsViewable) return w;
    }
    Window raiz = 0, padre = 0, *hijas = nullptr;
    unsigned n = 0;
    Window hallada = 0;
    if (XQueryTree(x_, w, &raiz, &padre, &hijas, &n)) {
      for (unsigned i = 0; i < n && hallada == 0; ++i) hallada = BuscaVentanaDe(hijas[i], pid);
      if (hijas != nullptr) XFree(hijas);
    }
    return hallada;
  }
  // Escape abre el menú y la tecla elige una entrada: el panel de 1 (cargar) o de 2
  // (grabar), el selector, queda abierto.
  void AbreSelector(KeySym entrada) {
    XTestFakeMotionEvent(x_, -1, 2, 2, CurrentTime);
    // Un Escape pulsado mientras se cierra el panel anterior no cuenta hasta que se suelta, y
    // desde fuera no se ve cuándo acaba de cerrarse: si el menú no sale, se suelta y otra vez.
    // En un escritorio pequeño, el primero cierra el aviso del arranque.
    const KeyCode escape = XKeysymToKeycode(x_, XK_Escape);
    const auto [mx, my] = EnPantalla(250, 450, 3, 3);
    bool menu = false;
    for (int intento = 0; intento < 5 && !menu; ++intento) {
      XTestFakeKeyEvent(x_, escape, True, CurrentTime);
      XFlush(x_);
      for (int i = 0; i < 300 && !menu; ++i) {
        menu = PixelDePantalla(x_, mx, my) == 0x404040;
        if (!menu) std::this_thread::sleep_for(std::chrono::milliseconds(10));
      }
      XTestFakeKeyEvent(x_, escape, False, CurrentTime);
      XFlush(x_);
      // El programa lee el estado de las teclas una vez por cuadro: sin esta pausa, soltar y
      // volver a pulsar caen en la misma lectura, no ve la tecla suelta y sigue retenida.
      if (!menu) std::this_thread::sleep_for(std::chrono::milliseconds(200));
    }
    // Sin el selector, lo que se teclease después iría a otro sitio: la prueba se para.
    ASSERT_TRUE(menu) << "sin menú";
    Pulsa(entrada);
    ASSERT_TRUE(Ve(EnPantalla(520, 450, 30, 200), 0x303030)) << "sin selector";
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
  EXPECT_EQ(c.Pixel(xi - 1, yi), kBordeDelTablero);
  EXPECT_EQ(c.Pixel(ancho_ - 1, alto_ - 1), kBordeDelTablero);
}

// La ventana, donde el escritorio la deja abrir: 817 x 625, la imagen a tres veces en 24, 24.
TEST_F(Escritorio, EnLaVentanaCadaPixelEsUnBloqueDeTresPorTres) {
  if (ancho_ < 1024 || alto_ < 720) GTEST_SKIP() << "sin ventana en este escritorio";
  const Salida s = Lanza({"--memoria", ProgramaDeTablero(), "--en-ventana"}, [&](pid_t pid) {
    const Window w = EsperaVentana(x_, "Velmora", pid);
    ASSERT_NE(w, 0u);
    const auto [wx, wy] = OrigenDeLaVentanaNormal(x_, w);
    EXPECT_EQ(EsperaImagen(wx, wy, 817, 625, 3, 24, 24), 0);
    kill(pid, SIGTERM);
  });
  EXPECT_EQ(s.estado, 0) << s.errores;
}

// Una instantánea de verdad del programa de tablero, grabada por el ejecutor sin ventana.
std::string InstantaneaDeTablero() {
  const std::string sna = Temporal("tablero.sna");
  const Salida s = Lanza(
      {"--sin-ventana", "--memoria", ProgramaDeTablero(), "--cuadros", "2", "--guarda-sna", sna});
  EXPECT_EQ(s.estado, 0) << s.errores;
  return sna;
}

// El selector con el ratón de verdad: la rueda y la barra llevan a cualquier fila de 500, y
// dos clics en una fila la cargan (el título lo dice).
TEST_F(Escritorio, ElSelectorConLaRuedaYLaBarraLlegaALaFila500) {
  namespace fs = std::filesystem;
  const fs::path carpeta = Temporal("quinientas");
  fs::create_directory(carpeta);
  const std::string sna = InstantaneaDeTablero();
  char nombre[16];
  for (int i = 1; i <= 500; ++i) {
    std::snprintf(nombre, sizeof nombre, "f%03d.sna", i);
    fs::create_hard_link(sna, carpeta / nombre);
  }
  const fs::path antes = fs::current_path();
  fs::current_path(carpeta);  // el selector empieza en la carpeta actual
  const Salida s = Lanza({"--memoria", ProgramaDeTablero()}, [&](pid_t pid) {
    const Window w = EsperaVentana(x_, "Velmora", pid);
    ASSERT_NE(w, 0u);
    XSetInputFocus(x_, w, RevertToParent, CurrentTime);
    const auto fila = [&](int n) { return EnPantalla(520, 450, 200, 76 + 20 * n + 10); };
    ASSERT_NO_FATAL_FAILURE(AbreSelector(XK_1));
    RuedaAbajo(fila(3), 10);  // de tres en tres: la fila 30 arriba
    std::this_thread::sleep_for(std::chrono::milliseconds(300));
    Clic(fila(0));
    Clic(fila(0));
    EXPECT_EQ(EsperaTitulo(w, "/f030.sna"), "Velmora " + (carpeta / "f030.sna").string());

    ASSERT_NO_FATAL_FAILURE(AbreSelector(XK_1));
    Clic(EnPantalla(520, 450, 494, 76 + 240 - 3));  // al fondo de la barra
    Clic(fila(11));
    Clic(fila(11));
    EXPECT_EQ(EsperaTitulo(w, "/f500.sna"), "Velmora " + (carpeta / "f500.sna").string());
    kill(pid, SIGTERM);
  });
  fs::current_path(antes);
  EXPECT_EQ(s.estado, 0) << s.errores;
  fs::remove_all(carpeta);
}

// El selector con el teclado de verdad: las flechas, Fin e Intro cargan en el orden de un
// diccionario («Ágata» con las aes), Escape cierra sin cargar, y un nombre escrito sin final
// de instantánea se graba con «.sna» detrás.
TEST_F(Escritorio, ElSelectorConElTecladoCargaEnOrdenDeDiccionarioYGrabaConSna) {
  namespace fs = std::filesystem;
  const fs::path carpeta = Temporal("teclado");
  fs::create_directory(carpeta);
  const std::string sna = InstantaneaDeTablero();
  for (const char* nombre : {"Beta.sna", "ala.sna", "Ágata.sna"}) {
    fs::copy_file(sna, carpeta / nombre);
  }
  const fs::path antes = fs::current_path();
  fs::current_path(carpeta);
  const Salida s = Lanza({"--memoria", ProgramaDeTablero()}, [&](pid_t pid) {
    const Window w = EsperaVentana(x_, "Velmora", pid);
    ASSERT_NE(w, 0u);
    XSetInputFocus(x_, w, RevertToParent, CurrentTime);
    const auto carga = [&](std::initializer_list<KeySym> teclas, const std::string& nombre) {
      ASSERT_NO_FATAL_FAILURE(AbreSelector(XK_1));
      for (KeySym t : teclas) Pulsa(t);
      Pulsa(XK_Return);
      EXPECT_EQ(EsperaTitulo(w, "/" + nombre), "Velmora " + (carpeta / nombre).string());
    };
    ASSERT_NO_FATAL_FAILURE(carga({XK_Down, XK_Down}, "Ágata.sna"));  // «..» es la primera fila
    // Ahora «Ágata», reciente, va también tras «..».
    ASSERT_NO_FATAL_FAILURE(carga({XK_Down, XK_Down, XK_Down, XK_Down}, "ala.sna"));
    ASSERT_NO_FATAL_FAILURE(carga({XK_End}, "Beta.sna"));

    ASSERT_NO_FATAL_FAILURE(AbreSelector(XK_1));  // Escape: todo sigue como estaba
    Pulsa(XK_Home);
    Pulsa(XK_Escape);
    std::this_thread::sleep_for(std::chrono::milliseconds(300));
    EXPECT_EQ(Titulo(w), "Velmora " + (carpeta / "Beta.sna").string());

    ASSERT_NO_FATAL_FAILURE(AbreSelector(XK_2));
    for (KeySym t : {XK_m, XK_i, XK_period, XK_p, XK_a, XK_r, XK_t, XK_i, XK_d, XK_a}) Pulsa(t);
    Pulsa(XK_Return);
    for (int i = 0; i < 1500 && !fs::exists(carpeta / "mi.partida.sna"); ++i) {
      std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    EXPECT_TRUE(fs::exists(carpeta / "mi.partida.sna"));
    EXPECT_FALSE(fs::exists(carpeta / "mi.partida"));
    kill(pid, SIGTERM);
  });
  fs::current_path(antes);
  EXPECT_EQ(s.estado, 0) << s.errores;
  EXPECT_EQ(fs::file_size(carpeta / "mi.partida.sna"), fs::file_size(sna));
  fs::remove_all(carpeta);
}

// Un nombre de fichero que no es UTF-8 válido llega al título con «�» en sus bytes malos.
TEST_F(Escritorio, UnNombreQueNoEsUTF8CambiaElTituloConMarcas) {
  const std::string ruta = Temporal("mal\xff\xc3.sna");
  std::filesystem::copy_file(InstantaneaDeTablero(), ruta);
  const Salida s = Lanza({ruta}, [&](pid_t pid) {
    Window w = 0;
    for (int i = 0; i < 300 && w == 0; ++i) {  // el título ya no es «Velmora» a secas
      w = BuscaVentanaDe(DefaultRootWindow(x_), pid);
      if (w == 0) std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    ASSERT_NE(w, 0u);
    if (ancho_ < 1024 || alto_ < 720) {  // el aviso del arranque, en la ventana, espera su Intro
      XSetInputFocus(x_, w, RevertToParent, CurrentTime);
      Pulsa(XK_Return);
    }
    const std::string marcas = "mal\uFFFD\uFFFD.sna";
    const std::string titulo = EsperaTitulo(w, marcas);
    EXPECT_EQ(titulo.substr(titulo.size() - std::min(titulo.size(), marcas.size())), marcas);
    kill(pid, SIGTERM);
  });
  EXPECT_EQ(s.estado, 0) << s.errores;
}

}  // namespace
}  // namespace velmora::prueba
