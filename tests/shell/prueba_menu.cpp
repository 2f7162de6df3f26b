// El menú: su panel y lo que deja cada tecla en la máquina, en la ventana y en el cursor.
#include <gtest/gtest.h>

#include "apoyo/apoyo_shell.h"
#include "formatos/sna.h"
#include "io/teclas_virtuales.h"
#include "memory/imagenes.h"
#include "memory/memoria.h"
#include "shell/menu.h"

namespace velmora {
namespace {

namespace fs = std::filesystem;
using prueba::Caracter;
using prueba::MismaMaquina;

// Each test gets a fresh program, machine and recording platform. It queues key presses, runs the
// menu until it closes, and then compares the machine, window and cursor with the known state set
// up here. The starting values differ from what a reset leaves, so a change or its absence shows.
class Menu : public testing::Test {
 protected:
  Menu() {
    Programa& p = prog();
    p.anchoescritorio = 1920;
    p.altoescritorio = 1080;
    Maquina& m = p.maquina;
    // The counter is 32 bits wide because a 16-bit one could never reach 0x10000 and the loop
    // would not end.
    for (uint32_t a = 0x4000; a < 0x10000; ++a) m.memoria[a] = static_cast<uint8_t>(a * 13);
    // Writing each screen byte back with its own value goes through the normal write path, so the
    // pixel maps agree with memory filled directly above.
    for (uint32_t a = kInicioPantalla; a < kFinPantalla; ++a) {
      EscribeMemoria(m, static_cast<uint16_t>(a), m.memoria[a]);
    }
    m.cpu.PC = 0x9000;
    m.cpu.SP = 0xE000;
    m.cpu.A = 0x5A;
    m.colorborde = 2;
    pl().contadorcursor = -1;  // oculto, como tras el arranque
  }

  // Pone el programa en modo ventana como lo dejaría el menú.
  void EnVentana() {
    // The program and the platform each keep their own mode flag, so both must change together.
    prog().pantallacompleta = 0;
    pl().pantallacompleta = false;
    pl().contadorcursor = 0;
  }

  // Presses go behind those already queued, so a test can push some first and finish here. Once
  // the queue is empty the platform asks to quit, so a sequence meant to leave the program running
  // must end with a key that closes the menu.
  void Pulsa(std::initializer_list<plataforma::Pulsacion> teclas) {
    pl().pulsaciones.insert(pl().pulsaciones.end(), teclas.begin(), teclas.end());
    MuestraMenu(prog());
  }

  Programa& prog() { return *entorno.programa; }
  Maquina& maquina() { return prog().maquina; }
  prueba::PlataformaAnotada& pl() { return entorno.plataforma; }

  prueba::ProgramaDePrueba entorno;
};

TEST_F(Menu, ElPanelConSusEtiquetas) {
  struct Esperada {
    const char* texto;
    int x, y;
    uint32_t color;
    plataforma::Letra letra;
  };
  // An ASSERT failing in here leaves only the lambda, so the second panel is still checked.
  const auto comprueba = [](const plataforma::Panel& panel, const char* seis, uint32_t colorseis) {
    using plataforma::Letra;
    // Rows are 56 pixels apart starting at 40, so the sixth is at 40 + 5 * 56 = 320.
    const std::vector<Esperada> esperadas = {
        {"1  CARGAR", 24, 40, 0x00C000, Letra::Grande},
        {"2  GRABAR", 24, 96, 0x00C000, Letra::Grande},
        {"3  Velmora", 24, 152, 0x00C000, Letra::Grande},
        {"4  ZX Spectrum", 24, 208, 0x00C000, Letra::Grande},
        {"5  Volver", 24, 264, 0x00C000, Letra::Grande},
        {seis, 24, 320, colorseis, Letra::Grande},
        {"0  SALIR", 24, 376, 0x00C000, Letra::Grande},
        {"Tirvano v1.4", 168, 432, 0xFFFFFF, Letra::Pequena},
    };
    EXPECT_EQ(panel.ancho, 250);
    EXPECT_EQ(panel.alto, 450);
    EXPECT_EQ(panel.fondo, 0x404040u);
    ASSERT_EQ(panel.etiquetas.size(), esperadas.size());
    for (size_t i = 0; i < esperadas.size(); ++i) {
      const auto& e = panel.etiquetas[i];
      EXPECT_EQ(std::make_tuple(e.texto, e.x, e.y, e.color, e.letra),
                std::make_tuple(std::string(esperadas[i].texto), esperadas[i].x, esperadas[i].y,
                                esperadas[i].color, esperadas[i].letra));
    }
  };
  comprueba(PanelMenu(prog()), "6  Ventana", 0x00C000);
  // Two independent effects are checked at once: the mode flag changes the text of option six, and
  // ventanaposible turns it grey.
  prog().pantallacompleta = 0;
  prog().ventanaposible = 0;
  comprueba(PanelMenu(prog()), "6  Pantalla", 0xC0C0C0);
}

TEST_F(Menu, ElTerceroLlevaLaEtiquetaDelCartucho) {
  prog().etiquetacartucho = "3  Otro";
  EXPECT_EQ(PanelMenu(prog()).etiquetas[2].texto, "3  Otro");
}

TEST_F(Menu, OtrasTeclasNoHacenNadaYElMenuSigueAbierto) {
  auto antes = std::make_unique<Maquina>(maquina());
  plataforma::Pulsacion exclamacion = Caracter('!');
  exclamacion.tecla = '1';  // Mayúsculas+1: cuenta el carácter, no la tecla
  // Los clics fuera de las franjas de las entradas (encima de la primera, en la versión, fuera
  // del panel) tampoco.
  Pulsa({Caracter('7'), Caracter('8'), Caracter('9'), Caracter('a'), exclamacion,
         prueba::Tecla(VK_F1), prueba::Clic(30, 20), prueba::Clic(200, 436),
         prueba::Clic(-5, 45), prueba::Clic(260, 45), Caracter('5')});
  EXPECT_TRUE(pl().pulsaciones.empty());
  EXPECT_EQ(pl().panelesmostrados, 1);
  EXPECT_FALSE(pl().panel.has_value());
  EXPECT_FALSE(prog().terminar);
  EXPECT_TRUE(MismaMaquina(maquina(), *antes));
  EXPECT_EQ(pl().contadorcursor, -1);
}

// Un clic en una entrada, en cualquier punto de su franja, hace lo que su tecla; Escape vuelve
// como el «5».
TEST_F(Menu, UnClicEnUnaEntradaEsComoSuTeclaYEscapeVuelve) {
  struct Caso {
    plataforma::Pulsacion pulsacion;
    int pantallacompleta;  // como queda
    bool terminar;
  };
  const Caso casos[] = {
      {prueba::Clic(30, 266), 1, false},   // «5  Volver»
      {prueba::Clic(240, 300), 1, false},  // su franja llega hasta la etiqueta siguiente
      {prueba::Tecla(VK_ESCAPE), 1, false},
      {Caracter('\x1b'), 1, false},
      {prueba::Clic(100, 330), 0, false},  // «6  Ventana»
      {prueba::Clic(100, 380), 1, true},   // «0  SALIR»
  };
  for (const Caso& c : casos) {
    prog().terminar = false;
    prog().pantallacompleta = 1;
    pl().pantallacompleta = true;
    auto antes = std::make_unique<Maquina>(maquina());
    Pulsa({c.pulsacion});
    EXPECT_TRUE(pl().pulsaciones.empty()) << c.pulsacion.y;
    EXPECT_FALSE(pl().panel.has_value()) << c.pulsacion.y;
    EXPECT_EQ(prog().pantallacompleta, c.pantallacompleta) << c.pulsacion.y;
    EXPECT_EQ(prog().terminar, c.terminar) << c.pulsacion.y;
    EXPECT_TRUE(MismaMaquina(maquina(), *antes));
  }
  // «4  ZX Spectrum» con un clic arranca la ROM.
  Pulsa({prueba::Clic(30, 215)});
  EXPECT_EQ(maquina().limiterom, 0x4000);
}

TEST_F(Menu, SinVentanaPosibleElSeisNoHaceNada) {
  prog().ventanaposible = 0;
  Pulsa({Caracter('6'), prueba::Clic(30, 330), Caracter('5')});
  EXPECT_TRUE(pl().pulsaciones.empty());
  EXPECT_EQ(prog().pantallacompleta, 1);
  EXPECT_TRUE(pl().pantallacompleta);
  EXPECT_EQ(pl().paneles.back().etiquetas[5].color, 0xC0C0C0u);
}

TEST_F(Menu, CeroOLaPlataformaTerminan) {
  auto antes = std::make_unique<Maquina>(maquina());
  Pulsa({Caracter('0')});
  EXPECT_TRUE(prog().terminar);
  EXPECT_FALSE(pl().panel.has_value());
  EXPECT_GE(pl().contadorcursor, 0);
  EXPECT_TRUE(MismaMaquina(maquina(), *antes));

  // The first half left this set, so without clearing it the check below would pass by itself.
  prog().terminar = false;
  Pulsa({});  // sin más pulsaciones la plataforma pide salir
  EXPECT_TRUE(prog().terminar);
  EXPECT_FALSE(pl().panel.has_value());
}

TEST_F(Menu, CuatroArrancaLaROMConMemoriaYPantallaBorradas) {
  Pulsa({Caracter('4')});
  const Maquina& m = maquina();
  EXPECT_EQ(m.limiterom, 0x4000);
  EXPECT_EQ(m.cpu.PC, 0);
  EXPECT_EQ(m.cpu.SP, 0xFFFF);
  EXPECT_EQ(m.cpu.A, 0);
  EXPECT_TRUE(
      std::all_of(m.memoria.begin() + 0x4000, m.memoria.end(), [](uint8_t b) { return b == 0; }));
  // El borrado por el camino de escritura deja los mapas en negro.
  EXPECT_TRUE(std::all_of(m.pantalla.pixeles.begin(), m.pantalla.pixeles.end() - 1,
                          [](uint8_t b) { return b == 0; }));
  EXPECT_EQ(pl().titulo, "ZX Spectrum 48k");
  EXPECT_FALSE(pl().panel.has_value());

  const uint8_t rom0 = maquina().memoria[0];
  // Adding one gives a different value even for 255, which wraps to 0, so an unchanged byte means
  // the write was dropped.
  EscribeMemoria(maquina(), 0x0000, static_cast<uint8_t>(rom0 + 1));
  EXPECT_EQ(maquina().memoria[0], rom0);
}

// Y cada vez lo que corre es otro: su ranura rápida es la suya, y lo de antes no se rebobina.
TEST_F(Menu, TresTrasCuatroVuelveAlCartucho) {
  prog().pcinicial = 0x0000;
  prog().nombreprograma = "juego";
  for (int i = 0; i < 2 * kCuadrosEntreTomas; ++i) prog().rebobinado.TrasCuadro(maquina());
  Pulsa({Caracter('4')});
  EXPECT_EQ(prog().nombreprograma, "ZX Spectrum");
  EXPECT_EQ(prog().rebobinado.Tomas(), 0u);
  maquina().cpu.PC = 0x1234;
  for (int i = 0; i < 2 * kCuadrosEntreTomas; ++i) prog().rebobinado.TrasCuadro(maquina());
  Pulsa({Caracter('3')});
  EXPECT_EQ(maquina().limiterom, 0);
  EXPECT_EQ(maquina().cpu.PC, 0x0000);
  EXPECT_EQ(maquina().cpu.SP, 0xFFFF);
  EXPECT_EQ(pl().titulo, "Velmora");
  EXPECT_EQ(prog().nombreprograma, "Velmora");
  EXPECT_EQ(prog().rebobinado.Tomas(), 0u);
}

TEST_F(Menu, TresEmpiezaEnPcinicial) {
  prog().pcinicial = 0x0123;  // para ver que se usa
  Pulsa({Caracter('3')});
  EXPECT_EQ(maquina().cpu.PC, 0x0123);
  EXPECT_EQ(maquina().limiterom, 0);
}

TEST_F(Menu, SeisPasaAVentanaYVuelveConElColorDelBorde) {
  // The platform gets a colour other than the machine's 2, so reading 2 afterwards shows the mode
  // change sent the border again.
  pl().colorborde = 7;
  Pulsa({Caracter('6')});
  EXPECT_EQ(prog().pantallacompleta, 0);
  EXPECT_FALSE(pl().pantallacompleta);
  EXPECT_EQ(pl().colorborde, 2);
  EXPECT_GE(pl().contadorcursor, 0);
  EXPECT_FALSE(pl().panel.has_value());

  // El siguiente menú se abre sobre la ventana y ofrece volver a pantalla completa.
  pl().colorborde = 7;
  maquina().colorborde = 4;
  Pulsa({Caracter('6')});
  ASSERT_EQ(pl().paneles.size(), 2u);
  EXPECT_EQ(pl().modosdelpanel, (std::vector<bool>{true, false}));
  EXPECT_EQ(pl().paneles[1].etiquetas[5].texto, "6  Pantalla");
  EXPECT_EQ(prog().pantallacompleta, 1);
  EXPECT_TRUE(pl().pantallacompleta);
  EXPECT_EQ(pl().colorborde, 4);
  // Option six leaves the cursor visible even when it ends in full screen, unlike closing with 5.
  EXPECT_GE(pl().contadorcursor, 0);
}

// «2» y «1» en los dos modos: el cursor se ve mientras se elige y sólo se oculta otra vez en
// pantalla completa.
class MenuInstantaneas : public Menu, public testing::WithParamInterface<bool> {};

TEST_P(MenuInstantaneas, GrabaYCargaPorElSelector) {
  const bool completa = GetParam();
  if (!completa) EnVentana();
  // Full screen demands exactly -1, while in a window any count from 0 up means visible.
  const auto cursor_correcto = [&] {
    if (completa) {
      EXPECT_EQ(pl().contadorcursor, -1);
    } else {
      EXPECT_GE(pl().contadorcursor, 0);
    }
  };
  prueba::CarpetaTemporal carpeta;
  // This path sets the folder where the selector opens and the name it offers; the file itself
  // need not exist.
  prog().ficherosna = carpeta / "otra.sna";
  const std::string ruta = carpeta / "partida.sna";

  // «2», el nombre (sustituye al ofrecido) e Intro.
  pl().pulsaciones.push_back(Caracter('2'));
  // Typed without an extension: when saving, the selector adds .sna, which gives the path in ruta.
  // No such file exists yet, so no overwrite confirmation appears.
  prueba::Escribe(pl(), "partida");
  Pulsa({prueba::Tecla(VK_RETURN)});
  EXPECT_TRUE(pl().pulsaciones.empty());
  EXPECT_EQ(fs::file_size(ruta), kTamanoSNA64);
  // The saved path becomes the one offered next, which is why loading below needs only Intro.
  EXPECT_EQ(prog().ficherosna, ruta);
  EXPECT_EQ(pl().titulo, "Velmora " + ruta);
  // The file stores PC pushed below SP, which would make it 0xDFFE there, but the running machine
  // must keep its own value.
  EXPECT_EQ(maquina().cpu.SP, 0xE000);
  EXPECT_FALSE(pl().panel.has_value());
  cursor_correcto();

  // Se cambia la máquina; «1» e Intro (se ofrece la última) la dejan como se grabó.
  auto grabada = std::make_unique<Maquina>(maquina());
  maquina().cpu.A = 0;
  maquina().colorborde = 0;
  // Flipping all the bits changes the byte whatever it held, so only a real load can restore it.
  maquina().memoria[0x8000] ^= 0xFF;
  Pulsa({Caracter('1'), prueba::Tecla(VK_RETURN)});
  EXPECT_TRUE(MismaMaquina(maquina(), *grabada));
  EXPECT_EQ(pl().colorborde, 2);
  EXPECT_FALSE(pl().panel.has_value());
  cursor_correcto();
}

INSTANTIATE_TEST_SUITE_P(Modos, MenuInstantaneas, testing::Values(true, false),
                         [](const auto& caso) {
                           return caso.param ? "PantallaCompleta" : "Ventana";
                         });

}  // namespace
}  // namespace velmora
