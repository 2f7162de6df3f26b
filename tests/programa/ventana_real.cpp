// Una ventana de verdad en un servidor X (se corre bajo xvfb-run, a 1024 x 768): lo que se
// ve en la pantalla, la orden de cerrar rechazada y las señales que terminan bien.
#include <gtest/gtest.h>

#include <filesystem>

#include "proceso.h"
#include "servidor_x.h"  // el último: Xlib define None, Bool y otros nombres que chocan
#include <X11/extensions/Xfixes.h>

namespace velmora::prueba {
namespace {

// La imagen roja (papel 2 en todos los atributos) y el borde azul (OUT 0xFE con 1).
std::string ProgramaDeColores() {
  auto m = MemoriaConCodigo({0xF3, 0x3E, 0x01, 0xD3, 0xFE, 0x18, 0xFE});  // DI; borde 1; JR $
  std::fill(m.begin() + 0x5800, m.begin() + 0x5B00, 0x10);
  const std::string ruta = Temporal("colores.bin");
  EscribeBytes(ruta, m);
  return ruta;
}

constexpr uint32_t kRojo = 0xC00000, kAzul = 0x0000C0;
// El fondo de la nota al pie que dice cómo salir cuando se pide cerrar la ventana.
constexpr uint32_t kFondoNota = 0x404040;

using VentanaReal = ConServidorX;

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

    // Pedir que se cierre la pone la nota de cómo salir (la petición se atendió) y sigue.
    PideCerrar(x_, w);
    EXPECT_EQ(EsperaPixel(x_, 512, 768 - 16 - 14, kFondoNota), kFondoNota);
    EXPECT_TRUE(SigueVivo(pid)) << "se dejó cerrar";
    kill(pid, SIGTERM);
    EXPECT_TRUE(AcabaAntesDe(pid, kPlazoTrasUnaSenal));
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
      const auto [wx, wy] = OrigenDeLaVentanaNormal(x_, w);
      EXPECT_EQ(EsperaPixel(x_, wx + 24, wy + 24, kRojo), kRojo);
      EXPECT_EQ(PixelDePantalla(x_, wx + 24 + 767, wy + 24 + 575), kRojo);
      EXPECT_EQ(PixelDePantalla(x_, wx + 23, wy + 24), kAzul);
      EXPECT_EQ(PixelDePantalla(x_, wx + 816, wy + 624), kAzul);
      PideCerrar(x_, w);
      EXPECT_EQ(EsperaPixel(x_, wx + 817 / 2, wy + 625 - 16 - 14, kFondoNota), kFondoNota);
      EXPECT_TRUE(SigueVivo(pid)) << "se dejó cerrar";
      kill(pid, senal);
      EXPECT_TRUE(AcabaAntesDe(pid, kPlazoTrasUnaSenal));
    });
    EXPECT_EQ(s.estado, 0) << senal << s.errores;
  }
}

// La ventana se puede agrandar (el gestor lo ve en sus medidas: ninguna máxima) y la imagen
// sigue centrada; F11 pasa a pantalla completa y vuelve, como la entrada 6 del menú.
TEST_F(VentanaReal, LaVentanaSeAgrandaConLaImagenCentradaYF11CambiaDeForma) {
  const Salida s = Lanza({"--memoria", ProgramaDeColores(), "--en-ventana"}, [&](pid_t pid) {
    const Window w = EsperaVentana(x_, "Velmora", pid);
    ASSERT_NE(w, 0u);
    const auto [wx, wy] = OrigenDe(x_, w);
    ASSERT_EQ(EsperaPixel(x_, wx + 24, wy + 24, kRojo), kRojo);
    XSizeHints medidas{};
    long dadas = 0;
    ASSERT_TRUE(XGetWMNormalHints(x_, w, &medidas, &dadas));
    EXPECT_TRUE(!(medidas.flags & PMaxSize) || medidas.max_width > medidas.min_width)
        << "la ventana no se deja agrandar";

    XResizeWindow(x_, w, 900, 700);  // a tres veces, con (900 - 768) / 2 de borde a los lados
    XSync(x_, False);
    // Las cuatro esquinas de la imagen a la vez: la ventana se pinta de nuevo con su tamaño.
    const auto centrada = [&] {
      return PixelDePantalla(x_, wx + 65, wy + 62) == kAzul &&
             PixelDePantalla(x_, wx + 66, wy + 62) == kRojo &&
             PixelDePantalla(x_, wx + 66 + 767, wy + 62 + 575) == kRojo &&
             PixelDePantalla(x_, wx + 66 + 768, wy + 62 + 575) == kAzul;
    };
    bool bien = false;
    for (int i = 0; i < 300 && !(bien = centrada()); ++i) {
      std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    EXPECT_TRUE(bien) << "la imagen no quedó centrada en la ventana agrandada";

    XSetInputFocus(x_, w, RevertToParent, CurrentTime);
    const KeyCode f11 = XKeysymToKeycode(x_, XK_F11);
    const auto pulsa = [&] {
      XTestFakeKeyEvent(x_, f11, True, CurrentTime);
      XTestFakeKeyEvent(x_, f11, False, CurrentTime);
      XSync(x_, False);
    };
    pulsa();
    EXPECT_EQ(EsperaPixel(x_, 127, 96, kAzul), kAzul) << "no pasó a pantalla completa";
    EXPECT_EQ(EsperaPixel(x_, 128, 96, kRojo), kRojo);
    // Sin gestor de ventanas el foco no sigue a la ventana cuando SDL la vuelve a poner: se le
    // da otra vez, y F11 se pulsa hasta que vuelve (una vez basta si el foco llega a tiempo).
    XWindowAttributes a{};
    for (int vez = 0; vez < 5 && (XGetWindowAttributes(x_, w, &a), a.width != 817); ++vez) {
      std::this_thread::sleep_for(std::chrono::milliseconds(300));
      XSetInputFocus(x_, w, RevertToParent, CurrentTime);
      pulsa();
      for (int i = 0; i < 100 && (XGetWindowAttributes(x_, w, &a), a.width != 817); ++i) {
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
      }
    }
    EXPECT_EQ(a.width, 817);
    EXPECT_EQ(a.height, 625);
    kill(pid, SIGTERM);
  });
  EXPECT_EQ(s.estado, 0) << s.errores;
}

// Una tecla del teclado de verdad (por XTest) con la ventana en primer plano: el programa la
// lee por el puerto 0xFE y la escribe en el puerto de consola.
// La ventana lleva el mismo icono que se instala (el PNG de 64 x 64), en _NET_WM_ICON: el
// ancho, el alto y los píxeles en ARGB.
TEST_F(VentanaReal, LaVentanaLlevaElIconoDeLaInstalacion) {
  const Captura icono(VELMORA_ICONO_64);
  ASSERT_EQ(icono.ancho(), 64);
  ASSERT_EQ(icono.alto(), 64);
  const Salida s = Lanza({"--memoria", ProgramaDeColores()}, [&](pid_t pid) {
    const Window w = EsperaVentana(x_, "Velmora", pid);
    ASSERT_NE(w, 0u);
    Atom tipo = 0;
    int formato = 0;
    unsigned long n = 0, quedan = 0;
    unsigned char* datos = nullptr;
    ASSERT_EQ(XGetWindowProperty(x_, w, XInternAtom(x_, "_NET_WM_ICON", False), 0, 1 << 16,
                                 False, XA_CARDINAL, &tipo, &formato, &n, &quedan, &datos),
              Success);
    ASSERT_NE(datos, nullptr) << "la ventana no tiene icono";
    // Con formato 32, Xlib da cada valor en un long.
    const auto* valores = reinterpret_cast<const unsigned long*>(datos);
    EXPECT_EQ(formato, 32);
    ASSERT_EQ(n, 2u + 64 * 64);
    EXPECT_EQ(valores[0], 64u);
    EXPECT_EQ(valores[1], 64u);
    int distintos = 0;
    for (int y = 0; y < 64; ++y) {
      const auto* fila = reinterpret_cast<const uint32_t*>(
          static_cast<const uint8_t*>(icono.s->pixels) + y * icono.s->pitch);
      for (int x = 0; x < 64; ++x) {
        if ((valores[2 + y * 64 + x] & 0xFFFFFFFFu) != fila[x]) ++distintos;
      }
    }
    EXPECT_EQ(distintos, 0);
    XFree(datos);
    kill(pid, SIGTERM);
  });
  EXPECT_EQ(s.estado, 0) << s.errores;
}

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
    // Con la máquina cargada la ventana puede tardar en tener el foco o en leer las teclas:
    // la tecla se pulsa varias veces; el programa sólo escribe la primera que ve.
    const KeyCode a = XKeysymToKeycode(x_, XK_a);
    for (int vez = 0; vez < 4; ++vez) {
      XTestFakeKeyEvent(x_, a, True, CurrentTime);
      XFlush(x_);
      std::this_thread::sleep_for(std::chrono::milliseconds(500));
      XTestFakeKeyEvent(x_, a, False, CurrentTime);
      XFlush(x_);
      std::this_thread::sleep_for(std::chrono::milliseconds(100));
    }
    kill(pid, SIGTERM);
  });
  EXPECT_EQ(s.estado, 0);
  EXPECT_EQ(s.salida, "\x1e");
}

// Las teclas de --teclea y de --guion llegan a la máquina con ventana en los mismos cuadros
// que sin ella: la ROM, que lee el teclado en cada interrupción, acaba con la misma memoria.
TEST_F(VentanaReal, ElGuionYElTecleoLleganALaMaquinaEnSusCuadrosComoSinVentana) {
  const std::string guion = Temporal("intro.txt");
  const std::string texto = "125 pulsa VK_RETURN\n128 suelta VK_RETURN\n";
  EscribeBytes(guion, std::vector<uint8_t>(texto.begin(), texto.end()));
  auto memoria = [&](bool ventana, bool teclas) {
    const std::string ruta = Temporal("memoria.bin");
    std::vector<std::string> args = {"--rom", "--cuadros", "140", "--guarda-memoria", ruta};
    args.push_back(ventana ? "--en-ventana" : "--sin-ventana");
    if (teclas) args.insert(args.end(), {"--teclea", "100:P 1", "--guion", guion});
    const Salida s = Lanza(args);
    EXPECT_EQ(s.estado, 0) << s.errores;
    return LeeTexto(ruta);
  };
  const std::string sinventana = memoria(false, true);
  ASSERT_EQ(sinventana.size(), 65536u);
  EXPECT_NE(sinventana, memoria(false, false)) << "las teclas no cambiaron nada";
  EXPECT_EQ(memoria(true, true), sinventana);
}

// Escribe en el puerto 0x99 su carácter cuando la máquina ve pulsada la tecla (su semifila y
// su bit en el puerto 0xFE) y «.» cuando la ve soltarse.
std::string ProgramaQueMiraLaTecla(uint8_t semifila, uint8_t bit, char caracter) {
  const std::string ruta = Temporal("mira.bin");
  EscribeBytes(ruta, MemoriaConCodigo({0xF3, 0x1E, bit, 0x01, 0xFE, semifila, 0xED, 0x78, 0xE6,
                                       bit, 0xBB, 0x28, 0xF6, 0x5F, 0xB7, 0x3E,
                                       static_cast<uint8_t>(caracter), 0x28, 0x02, 0x3E, 0x2E,
                                       0xD3, 0x99, 0x18, 0xEA}));
  return ruta;
}
std::string ProgramaQueMiraLaTecla5() { return ProgramaQueMiraLaTecla(0xF7, 0x10, '5'); }
std::string ProgramaQueMiraIntro() { return ProgramaQueMiraLaTecla(0xBF, 0x01, 'E'); }

// Las teclas de verdad, por XTest, alrededor de los paneles.
class PanelesReales : public ConServidorX {
 protected:
  // Con XSync, y no sólo XFlush: cada tecla lleva la hora del servidor en que de verdad se
  // pulsó o se soltó.
  void Tecla(KeySym tecla, bool pulsa) {
    XTestFakeKeyEvent(x_, XKeysymToKeycode(x_, tecla), pulsa ? True : False, CurrentTime);
    XSync(x_, False);
  }
  // Una tecla que se suelta y se vuelve a pulsar en menos de 2 ms la toma SDL por la
  // repetición de una que sigue pulsada (si, cargado, lee las dos de una vez): tras soltarla se
  // deja pasar un momento.
  void Pulsa(KeySym tecla, int ms) {
    Tecla(tecla, true);
    Espera(ms);
    Tecla(tecla, false);
    Espera(10);
  }
  static void Espera(int ms) { std::this_thread::sleep_for(std::chrono::milliseconds(ms)); }
  // El fondo del menú en su margen izquierdo, en el centro de la pantalla de 1024 x 768.
  bool MenuAbierto() { return PixelDePantalla(x_, 400, 384) == 0x404040; }
  bool EsperaMenu(bool abierto) {
    for (int i = 0; i < 300 && MenuAbierto() != abierto; ++i) Espera(10);
    return MenuAbierto() == abierto;
  }
  // Las teclas se leen en cada fin de cuadro: Escape se mantiene hasta que el menú se abre (su
  // repetición no lo cierra), por si el programa aún está arrancando.
  bool AbreMenu() {
    Tecla(XK_Escape, true);
    const bool abierto = EsperaMenu(true);
    Tecla(XK_Escape, false);
    return abierto;
  }
  // Una caja de mensaje (480 de ancho, centrada) se ve en su margen izquierdo, fuera del menú.
  bool CajaAbierta() { return PixelDePantalla(x_, 280, 384) == 0x404040; }
  bool EsperaCaja(bool abierta) {
    for (int i = 0; i < 300 && CajaAbierta() != abierta; ++i) Espera(10);
    return CajaAbierta() == abierta;
  }
  // Un punto del botón de la caja en la columna x de su caja (lejos de su texto): se busca
  // bajando por la pantalla el primer tramo verde de su alto (28; las filas del selector
  // miden 20).
  std::pair<int, int> BotonDeLaCaja(int xcaja) {
    const int x = (1024 - 480) / 2 + xcaja;
    int verdes = 0;
    for (int y = 150; y < 700; ++y) {
      verdes = PixelDePantalla(x_, x, y) == 0x00C000 ? verdes + 1 : 0;
      if (verdes == 26) return {x, y - 12};
    }
    return {0, 0};
  }
  void Clic(std::pair<int, int> punto) {
    XTestFakeMotionEvent(x_, -1, punto.first, punto.second, CurrentTime);
    XTestFakeButtonEvent(x_, 1, True, CurrentTime);
    XFlush(x_);
    Espera(30);
    XTestFakeButtonEvent(x_, 1, False, CurrentTime);
    XFlush(x_);
  }
  // El selector, con su lista (0x303030) a la izquierda del centro.
  bool SelectorAbierto() { return PixelDePantalla(x_, 300, 300) == 0x303030; }
  bool EsperaSelector(bool abierto) {
    for (int i = 0; i < 300 && SelectorAbierto() != abierto; ++i) Espera(10);
    return SelectorAbierto() == abierto;
  }
};

// Una carpeta temporal con un fichero, y el programa arrancado en ella (el selector empieza en
// la carpeta actual).
struct EnCarpeta {
  std::filesystem::path carpeta, antes = std::filesystem::current_path();
  EnCarpeta(const std::string& nombre, const std::string& contenido)
      : carpeta(Temporal("carpeta")) {
    std::filesystem::create_directory(carpeta);
    EscribeBytes(carpeta / nombre, std::vector<uint8_t>(contenido.begin(), contenido.end()));
    std::filesystem::current_path(carpeta);
  }
  ~EnCarpeta() {
    std::filesystem::current_path(antes);
    std::filesystem::remove_all(carpeta);
  }
};

// «5» cierra el menú: como toque de 5 ms y como tecla que sigue pulsada 2 s, la máquina no lo
// ve. Pulsado otra vez después, sí: una sola vez «5.» en la consola.
TEST_F(PanelesReales, LaTeclaQueCierraElMenuNoLlegaALaMaquina) {
  const Salida s = Lanza({"--memoria", ProgramaQueMiraLaTecla5(), "--puerto-consola", "0x99"},
                         [&](pid_t pid) {
    const Window w = EsperaVentana(x_, "Velmora", pid);
    ASSERT_NE(w, 0u);
    XSetInputFocus(x_, w, RevertToParent, CurrentTime);
    for (int sostenida : {5, 2000}) {
      ASSERT_TRUE(AbreMenu());
      Tecla(XK_5, true);
      ASSERT_TRUE(EsperaMenu(false));
      Espera(sostenida);
      Tecla(XK_5, false);
      Espera(200);
    }
    Pulsa(XK_5, 100);
    Espera(200);
    kill(pid, SIGTERM);
  });
  EXPECT_EQ(s.estado, 0) << s.errores;
  EXPECT_EQ(s.salida, "5.");
}

// Una tecla pulsada y soltada de golpe, en mucho menos de un cuadro, llega igual: Escape
// abre el menú cada vez, y la máquina ve cada «5» pulsado y soltado.
TEST_F(PanelesReales, LasPulsacionesMasBrevesQueUnCuadroLlegan) {
  const Salida s = Lanza({"--memoria", ProgramaQueMiraLaTecla5(), "--puerto-consola", "0x99"},
                         [&](pid_t pid) {
    const Window w = EsperaVentana(x_, "Velmora", pid);
    ASSERT_NE(w, 0u);
    XSetInputFocus(x_, w, RevertToParent, CurrentTime);
    ASSERT_TRUE(AbreMenu());  // ya arrancado y con el foco
    Pulsa(XK_5, 30);
    ASSERT_TRUE(EsperaMenu(false));
    for (int vez = 0; vez < 10; ++vez) {
      Tecla(XK_Escape, true);
      Tecla(XK_Escape, false);
      ASSERT_TRUE(EsperaMenu(true)) << "vez " << vez;
      Pulsa(XK_5, 30);
      ASSERT_TRUE(EsperaMenu(false)) << "vez " << vez;
      Espera(60);
    }
    for (int vez = 0; vez < 5; ++vez) {
      Tecla(XK_5, true);
      Tecla(XK_5, false);
      Espera(100);
    }
    kill(pid, SIGTERM);
  });
  EXPECT_EQ(s.estado, 0) << s.errores;
  EXPECT_EQ(s.salida, "5.5.5.5.5.");
}

// Escape cancela el selector y cierra el menú con él: sostenido, no lo vuelve a abrir; pulsado
// otra vez, sí.
TEST_F(PanelesReales, ElEscapeQueCierraElSelectorNoReabreElMenu) {
  const Salida s = Lanza({"--memoria", ProgramaQueMiraLaTecla5()}, [&](pid_t pid) {
    const Window w = EsperaVentana(x_, "Velmora", pid);
    ASSERT_NE(w, 0u);
    XSetInputFocus(x_, w, RevertToParent, CurrentTime);
    ASSERT_TRUE(AbreMenu());
    Pulsa(XK_1, 60);
    Espera(500);  // el selector
    Tecla(XK_Escape, true);
    Espera(1000);
    EXPECT_FALSE(MenuAbierto());
    Tecla(XK_Escape, false);
    Espera(300);
    EXPECT_FALSE(MenuAbierto());
    Pulsa(XK_Escape, 60);
    EXPECT_TRUE(EsperaMenu(true));
    kill(pid, SIGTERM);
  });
  EXPECT_EQ(s.estado, 0) << s.errores;
}

// El menú contesta al ratón: un clic en «5  Volver» lo cierra, y Escape también.
TEST_F(PanelesReales, UnClicEnUnaEntradaDelMenuLaEligeYEscapeLoCierra) {
  const Salida s = Lanza({"--memoria", ProgramaQueMiraLaTecla5()}, [&](pid_t pid) {
    const Window w = EsperaVentana(x_, "Velmora", pid);
    ASSERT_NE(w, 0u);
    XSetInputFocus(x_, w, RevertToParent, CurrentTime);
    ASSERT_TRUE(AbreMenu());
    // El menú (250 x 450) en el centro de la pantalla; «5  Volver», 264 píxeles por debajo de
    // lo alto del panel.
    Clic({(1024 - 250) / 2 + 120, (768 - 450) / 2 + 264 + 12});
    EXPECT_TRUE(EsperaMenu(false));
    Espera(100);
    ASSERT_TRUE(AbreMenu());
    Espera(50);  // otra pulsación de Escape, no la repetición de la que lo abrió
    Pulsa(XK_Escape, 30);
    EXPECT_TRUE(EsperaMenu(false));
    kill(pid, SIGTERM);
  });
  EXPECT_EQ(s.estado, 0) << s.errores;
}

// El panel de los ajustes con el teclado de verdad, con un fichero de ajustes que no se entiende
// entero: el aviso del arranque se cierra, F10 abre el panel, el volumen baja y el fichero lo
// recuerda con lo demás que tenía.
TEST_F(PanelesReales, LosAjustesConF10ConUnFicheroMaloLoCambianYLoConservan) {
  namespace fs = std::filesystem;
  const fs::path fichero = fs::path(xdg_) / "config/velmora/ajustes.ini";
  fs::create_directories(fichero.parent_path());
  const std::string suyo = "# los míos\nesto no vale\nvolumen = 70\n";
  EscribeBytes(fichero.string(), std::vector<uint8_t>(suyo.begin(), suyo.end()));
  const Salida s = Lanza({"--memoria", ProgramaQueMiraLaTecla5(), "--puerto-consola", "0x99"},
                         [&](pid_t pid) {
    const Window w = EsperaVentana(x_, "Velmora", pid);
    ASSERT_NE(w, 0u);
    XSetInputFocus(x_, w, RevertToParent, CurrentTime);
    ASSERT_TRUE(EsperaCaja(true)) << "el aviso de los ajustes";
    Pulsa(XK_Return, 30);
    ASSERT_TRUE(EsperaCaja(false));
    // El panel (560 x 450) en el centro; su margen de arriba a la izquierda es del fondo.
    const auto abierto = [&] { return PixelDePantalla(x_, (1024 - 560) / 2 + 4, (768 - 450) / 2 + 4) == 0x404040; };
    for (int vez = 0; vez < 5 && !abierto(); ++vez) {
      Pulsa(XK_F10, 30);
      for (int i = 0; i < 50 && !abierto(); ++i) Espera(10);
    }
    ASSERT_TRUE(abierto());
    for (int i = 0; i < 4; ++i) Pulsa(XK_Down, 30);
    Pulsa(XK_Left, 30);
    Pulsa(XK_Escape, 30);
    for (int i = 0; i < 300 && abierto(); ++i) Espera(10);
    EXPECT_FALSE(abierto());
    Espera(200);
    kill(pid, SIGTERM);
  });
  EXPECT_EQ(s.estado, 0) << s.errores;
  EXPECT_EQ(s.salida, "") << "las teclas del panel llegaron a la máquina";
  const std::string grabado = LeeTexto(fichero.string());
  EXPECT_TRUE(grabado.starts_with("# los míos\nesto no vale\nvolumen = 60\n")) << grabado;
}

// Cargar un fichero que no es una instantánea: la caja lo dice dentro de la ventana, y al
// cerrarla se vuelve al selector. El Intro que eligió el fichero no la contesta; el que la cierra
// (2 s pulsado) no vuelve a elegirlo ni llega a la máquina, y otra vez pulsado, tras cerrar el
// selector, sí. La segunda vez se cierra con un clic en «Aceptar».
TEST_F(PanelesReales, LaCajaDeUnaCargaMalaSeCierraSinQueSuIntroLlegueALaMaquina) {
  const EnCarpeta c("mala.sna", "no soy una instantánea");
  const Salida s = Lanza({"--memoria", ProgramaQueMiraIntro(), "--puerto-consola", "0x99"},
                         [&](pid_t pid) {
    const Window w = EsperaVentana(x_, "Velmora", pid);
    ASSERT_NE(w, 0u);
    XSetInputFocus(x_, w, RevertToParent, CurrentTime);
    for (bool conraton : {false, true}) {
      ASSERT_TRUE(AbreMenu());
      Pulsa(XK_1, 60);
      ASSERT_TRUE(EsperaSelector(true));
      Pulsa(XK_End, 60);
      Tecla(XK_Return, true);  // 1 s pulsado: se repite, y la caja no se contesta sola
      ASSERT_TRUE(EsperaCaja(true));
      Espera(1000);
      EXPECT_TRUE(CajaAbierta());
      Tecla(XK_Return, false);
      const auto aceptar = BotonDeLaCaja(480 - 24 - 100);
      EXPECT_NE(aceptar.first, 0);
      if (conraton) {
        Clic(aceptar);
      } else {
        Tecla(XK_Return, true);
      }
      EXPECT_TRUE(EsperaCaja(false));
      EXPECT_TRUE(EsperaSelector(true)) << "tras la caja, el selector en la misma carpeta";
      Espera(2000);
      Tecla(XK_Return, false);
      Espera(200);
      EXPECT_FALSE(CajaAbierta()) << "el Intro sostenido volvió a elegir el fichero";
      Pulsa(XK_Escape, 60);
      EXPECT_TRUE(EsperaSelector(false));
      EXPECT_TRUE(EsperaMenu(false));
    }
    Pulsa(XK_Return, 100);
    Espera(200);
    kill(pid, SIGTERM);
  });
  EXPECT_EQ(s.estado, 0) << s.errores;
  EXPECT_EQ(s.salida, "E.");
}

// Grabar sobre un fichero que ya existe pregunta dentro de la ventana: «No» (con el ratón, o
// con el tabulador y el Intro) vuelve al selector y no toca el fichero; «Sí» (de vuelta con
// Mayús y el tabulador) lo sustituye.
TEST_F(PanelesReales, LaPreguntaDeSustituirContestaSiYNoConElRatonYElTeclado) {
  const EnCarpeta c("vieja.sna", "vieja");
  const Salida s = Lanza({"--memoria", ProgramaQueMiraIntro()}, [&](pid_t pid) {
    const Window w = EsperaVentana(x_, "Velmora", pid);
    ASSERT_NE(w, 0u);
    XSetInputFocus(x_, w, RevertToParent, CurrentTime);
    ASSERT_TRUE(AbreMenu());
    Pulsa(XK_2, 60);
    ASSERT_TRUE(EsperaSelector(true));
    Pulsa(XK_End, 60);
    Pulsa(XK_Return, 60);
    ASSERT_TRUE(EsperaCaja(true));
    const auto no = BotonDeLaCaja(480 - 24 - 100);
    const auto si = BotonDeLaCaja(480 - 24 - 110 - 16 - 100);
    EXPECT_NE(no.first, 0);
    EXPECT_NE(si.first, 0);
    Clic(no);
    EXPECT_TRUE(EsperaCaja(false));  // debajo, la lista del selector
    EXPECT_TRUE(SelectorAbierto());
    EXPECT_EQ(LeeTexto(c.carpeta / "vieja.sna"), "vieja");
    // Desde «Sí», el tabulador lleva el foco a «No», y el Intro contesta que no.
    Pulsa(XK_Return, 60);
    ASSERT_TRUE(EsperaCaja(true));
    Pulsa(XK_Tab, 60);
    Pulsa(XK_Return, 60);
    EXPECT_TRUE(EsperaCaja(false));
    EXPECT_TRUE(SelectorAbierto());
    EXPECT_EQ(LeeTexto(c.carpeta / "vieja.sna"), "vieja");
    // El tabulador a «No» y Mayús y el tabulador de vuelta a «Sí», que lo sustituye.
    Pulsa(XK_Return, 60);
    ASSERT_TRUE(EsperaCaja(true));
    Pulsa(XK_Tab, 60);
    Tecla(XK_Shift_L, true);
    Pulsa(XK_Tab, 60);
    Tecla(XK_Shift_L, false);
    Pulsa(XK_Return, 60);
    EXPECT_TRUE(EsperaSelector(false));
    for (int i = 0; i < 300 && LeeTexto(c.carpeta / "vieja.sna") == "vieja"; ++i) Espera(10);
    kill(pid, SIGTERM);
  });
  EXPECT_EQ(s.estado, 0) << s.errores;
  EXPECT_GT(std::filesystem::file_size(c.carpeta / "vieja.sna"), 49000u);
}

// Con una caja abierta, una señal termina el programa en el acto, y la caja se va con él.
TEST_F(PanelesReales, UnaSenalConUnaCajaAbiertaTerminaElPrograma) {
  const EnCarpeta c("mala.sna", "mala");
  const Salida s = Lanza({"--memoria", ProgramaQueMiraIntro()}, [&](pid_t pid) {
    const Window w = EsperaVentana(x_, "Velmora", pid);
    ASSERT_NE(w, 0u);
    XSetInputFocus(x_, w, RevertToParent, CurrentTime);
    ASSERT_TRUE(AbreMenu());
    Pulsa(XK_1, 60);
    ASSERT_TRUE(EsperaSelector(true));
    Pulsa(XK_End, 60);
    Pulsa(XK_Return, 60);
    ASSERT_TRUE(EsperaCaja(true));
    kill(pid, SIGTERM);
    EXPECT_TRUE(AcabaAntesDe(pid, kPlazoTrasUnaSenal));
  });
  EXPECT_EQ(s.estado, 0) << s.errores;
}

// La primera vez que se rechaza cerrar la ventana, una nota al pie dice cómo salir; al rato se
// va. El programa sigue.
TEST_F(PanelesReales, AlRechazarElCierreUnaNotaDiceComoSalir) {
  const Salida s = Lanza({"--memoria", ProgramaQueMiraIntro()}, [&](pid_t pid) {
    const Window w = EsperaVentana(x_, "Velmora", pid);
    ASSERT_NE(w, 0u);
    // La nota, de 28 de alto, acaba 16 por encima del pie de la pantalla.
    EXPECT_NE(PixelDePantalla(x_, 512, 768 - 16 - 14), 0x404040u);
    PideCerrar(x_, w);
    EXPECT_EQ(EsperaPixel(x_, 512, 768 - 16 - 14, kFondoNota), kFondoNota);
    EXPECT_TRUE(SigueVivo(pid)) << "se dejó cerrar";
    // A los 5 s se quita.
    for (int i = 0; i < 100 && PixelDePantalla(x_, 512, 768 - 16 - 14) == 0x404040; ++i) {
      Espera(100);
    }
    EXPECT_NE(PixelDePantalla(x_, 512, 768 - 16 - 14), 0x404040u);
    kill(pid, SIGTERM);
  });
  EXPECT_EQ(s.estado, 0) << s.errores;
}

// ¿Se ve el cursor? El de la pantalla, tal como lo pinta el servidor: oculto, no tiene ni un
// píxel opaco.
bool CursorVisible(Display* x) {
  XFixesCursorImage* c = XFixesGetCursorImage(x);
  if (c == nullptr) return false;
  bool visible = false;
  for (int i = 0; i < c->width * c->height && !visible; ++i) visible = (c->pixels[i] >> 24) != 0;
  XFree(c);
  return visible;
}

// El cursor en pantalla completa: oculto al arrancar; tras pasar a ventana y volver (6 dos
// veces) se ve, se esconde tras 2 s quieto y vuelve al mover el ratón.
TEST_F(PanelesReales, ElCursorVuelveTrasLaVentanaYSeEscondeQuieto) {
  const Salida s = Lanza({"--memoria", ProgramaQueMiraIntro()}, [&](pid_t pid) {
    const Window w = EsperaVentana(x_, "Velmora", pid);
    ASSERT_NE(w, 0u);
    XSetInputFocus(x_, w, RevertToParent, CurrentTime);
    XTestFakeMotionEvent(x_, -1, 500, 300, CurrentTime);
    XFlush(x_);
    Espera(300);
    EXPECT_FALSE(CursorVisible(x_));
    for (int vez = 0; vez < 2; ++vez) {
      ASSERT_TRUE(AbreMenu());
      Pulsa(XK_6, 60);
      Espera(1000);
      XSetInputFocus(x_, EsperaVentana(x_, "Velmora", pid), RevertToParent, CurrentTime);
    }
    XTestFakeMotionEvent(x_, -1, 510, 310, CurrentTime);
    XFlush(x_);
    Espera(300);
    EXPECT_TRUE(CursorVisible(x_)) << "tras 6 dos veces";
    Espera(2500);
    EXPECT_FALSE(CursorVisible(x_)) << "quieto 2 s";
    XTestFakeMotionEvent(x_, -1, 520, 320, CurrentTime);
    XFlush(x_);
    Espera(300);
    EXPECT_TRUE(CursorVisible(x_)) << "al moverlo";
    kill(pid, SIGTERM);
  });
  EXPECT_EQ(s.estado, 0) << s.errores;
}

}  // namespace
}  // namespace velmora::prueba
