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

}  // namespace
}  // namespace velmora::prueba
