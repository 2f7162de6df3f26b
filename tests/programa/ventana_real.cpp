// Una ventana de verdad en un servidor X (se corre bajo xvfb-run, a 1024 x 768): lo que se
// ve en la pantalla, la orden de cerrar rechazada y las señales que terminan bien.
#include <gtest/gtest.h>

#include "proceso.h"
#include "servidor_x.h"  // el último: Xlib define None, Bool y otros nombres que chocan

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

// Escribe en el puerto 0x99 «5» cuando la máquina ve pulsada la tecla 5 y «.» cuando la ve
// soltarse.
std::string ProgramaQueMiraLaTecla5() {
  const std::string ruta = Temporal("tecla5.bin");
  EscribeBytes(ruta, MemoriaConCodigo({0xF3, 0x1E, 0x10, 0x01, 0xFE, 0xF7, 0xED, 0x78, 0xE6,
                                       0x10, 0xBB, 0x28, 0xF6, 0x5F, 0xB7, 0x3E, 0x35, 0x28,
                                       0x02, 0x3E, 0x2E, 0xD3, 0x99, 0x18, 0xEA}));
  return ruta;
}

// Las teclas de verdad, por XTest, alrededor de los paneles.
class PanelesReales : public ConServidorX {
 protected:
  void Tecla(KeySym tecla, bool pulsa) {
    XTestFakeKeyEvent(x_, XKeysymToKeycode(x_, tecla), pulsa ? True : False, CurrentTime);
    XFlush(x_);
  }
  void Pulsa(KeySym tecla, int ms) {
    Tecla(tecla, true);
    Espera(ms);
    Tecla(tecla, false);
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

}  // namespace
}  // namespace velmora::prueba
