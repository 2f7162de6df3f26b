// El arranque y el bucle principal sobre la plataforma sin ventana.
#include "shell/arranque.h"

#include <gtest/gtest.h>

#include <memory>

#include "shell/raton.h"
#include "io/teclas_virtuales.h"
#include "platform/sin_ventana.h"
#include "shell/bucle.h"
#include "shell/programa.h"

namespace velmora {
namespace {

// Members are destroyed in reverse order, so programa goes before the plataforma that its machine
// points to. Swapping the two declarations would leave that raw pointer dangling during
// destruction.
struct Banco {
  plataforma::SinVentana plataforma;
  std::unique_ptr<Programa> programa = std::make_unique<Programa>();
  Banco() { programa->maquina.plataforma = &plataforma; }
};

TEST(Arranque, ElEscritorioPequenoAvisaYQuitaLaVentanaPeroElCartuchoArrancaIgual) {
  struct Caso {
    int ancho, alto;
    bool aviso;
  };
  // Both limits are inclusive and either one is enough to trigger the warning: 1024x720 passes,
  // while 1023x768 fails on width alone and 1280x719 on height alone.
  for (const Caso c : {Caso{1024, 720, false}, Caso{1023, 768, true}, Caso{1280, 719, true},
                       Caso{1920, 1080, false}}) {
    SCOPED_TRACE(std::to_string(c.ancho) + "x" + std::to_string(c.alto));
    // A new bench for each case, so the warnings counted below belong to this desktop size only.
    Banco b;
    b.plataforma.anchoescritorio = c.ancho;
    b.plataforma.altoescritorio = c.alto;
    PreparaArranque(*b.programa);
    ArrancaCartucho(*b.programa);

    EXPECT_EQ(b.programa->ventanaposible, c.aviso ? 0 : 1);
    EXPECT_EQ(b.programa->anchoescritorio, c.ancho);
    // ASSERT rather than EXPECT: with an empty list, avisos[0] below would be out of range.
    ASSERT_EQ(b.plataforma.avisos.size(), c.aviso ? 1u : 0u);
    if (c.aviso) {
      EXPECT_EQ(b.plataforma.avisos[0].texto,
                "Con una Resolución inferior a 1024x720,\r      no podrá activar el modo Ventana.");
      EXPECT_EQ(b.plataforma.avisos[0].titulo, "   Iniciación");
      EXPECT_EQ(b.plataforma.avisos[0].icono, plataforma::Icono::Ninguno);
    }
    // Después del aviso, todo sigue: pantalla completa a 1024 x 768 con el cartucho.
    EXPECT_EQ(b.programa->anchoresolucion, 1024);
    EXPECT_EQ(b.programa->altoresolucion, 768);
    EXPECT_TRUE(b.plataforma.pantallacompleta);
    EXPECT_EQ(b.plataforma.titulo, "Velmora");
    EXPECT_EQ(b.plataforma.contadorcursor, -1);
    EXPECT_EQ(b.programa->maquina.limiterom, 0);
    EXPECT_EQ(b.programa->maquina.cpu.PC, 0);
    EXPECT_EQ(b.programa->nombresna, "velmora.sna");
    EXPECT_EQ(b.programa->etiquetacartucho, "3  Velmora");
  }
}

TEST(Arranque, SinDispositivoDeSonidoLaMaquinaCorreCallada) {
  for (bool posible : {true, false}) {
    Banco b;
    // Has to be set before PreparaArranque, since sonidoactivo is already checked right after that
    // call.
    b.plataforma.sonidoposible = posible;
    PreparaArranque(*b.programa);
    EXPECT_EQ(b.programa->maquina.altavoz.sonidoactivo, posible);
  }
}

// The width stays at the accepted 1024, so the height alone decides: 768 gives the window, and 700
// stays in full screen even though EmpiezaEnVentana was called.
TEST(Arranque, LaVentanaNormalSoloSiElEscritorioLaPermite) {
  for (int alto : {768, 700}) {
    Banco b;
    b.plataforma.anchoescritorio = 1024;
    b.plataforma.altoescritorio = alto;
    PreparaArranque(*b.programa);
    EmpiezaEnVentana(*b.programa);
    ArrancaCartucho(*b.programa);
    const bool cabe = alto == 768;
    EXPECT_EQ(b.plataforma.pantallacompleta, !cabe);
    EXPECT_EQ(b.programa->pantallacompleta, cabe ? 0 : 1);
    EXPECT_EQ(b.plataforma.contadorcursor, cabe ? 0 : -1);  // en ventana se ve el ratón
  }
}

// Cuenta las llamadas al contador del cursor.
struct CursorContado : plataforma::SinVentana {
  int llamadas = 0;
  int MuestraCursor(bool mostrar) override {
    ++llamadas;
    // The base class still moves the counter; without this call RatonVisible would never see it
    // change sides.
    return SinVentana::MuestraCursor(mostrar);
  }
};

TEST(Raton, ElContadorPasaAlLadoPedidoConLosPasosQueHagaFalta) {
  struct Caso {
    int antes;
    bool sino;
    int despues, llamadas;
  };
  // The cursor shows while the counter is 0 or more. At least one step is taken even when it is
  // already on the requested side (-1 goes to -2, 0 goes to 1), and steps stop at the first value
  // on that side: from 3, hiding passes 2, 1 and 0 and ends at -1, four calls.
  for (const Caso c : {Caso{0, false, -1, 1}, Caso{-1, false, -2, 1}, Caso{-2, true, 0, 2},
                       Caso{0, true, 1, 1}, Caso{3, false, -1, 4}}) {
    CursorContado p;
    p.contadorcursor = c.antes;
    RatonVisible(p, c.sino);
    EXPECT_EQ(p.contadorcursor, c.despues) << c.antes;
    EXPECT_EQ(p.llamadas, c.llamadas) << c.antes;
  }
}

// El bucle, con el fin de cuadro de verdad: cuadros de 70000 T-estados.
TEST(Bucle, ParaTrasLosCuadrosPedidosOCuandoLaPlataformaPideSalir) {
  {
    Banco b;
    PreparaArranque(*b.programa);
    ArrancaCartucho(*b.programa);
    const ResultadoBucle r = BuclePrincipal(*b.programa, Parada{7, false});
    EXPECT_EQ(r.final, Final::Cuadros);
    EXPECT_EQ(r.cuadros, 7);
    EXPECT_EQ(b.plataforma.refrescos, 7);
  }
  {
    Banco b;
    PreparaArranque(*b.programa);
    ArrancaCartucho(*b.programa);
    b.plataforma.alatenderMensajes = [&](int vez, Teclado&) {
      if (vez == 4) b.plataforma.pedirsalir = true;
    };
    // The limit of 100 is far beyond the exit request, so ending with 5 frames can only come from
    // pedirsalir.
    const ResultadoBucle r = BuclePrincipal(*b.programa, Parada{100, false});
    EXPECT_EQ(r.final, Final::Salir);
    EXPECT_EQ(r.cuadros, 5);
  }
}

TEST(Bucle, EscapePulsadoAlAcabarUnCuadroAbreElMenuYOtraVezSiSigueAsi) {
  Banco b;
  PreparaArranque(*b.programa);
  ArrancaCartucho(*b.programa);
  // Escape baja al acabar los cuadros 3 y 4; en el menú, «5» (volver) cada vez.
  b.plataforma.alatenderMensajes = [&](int, Teclado& t) {
    // Assigned on every call, not just set to true, so the key is released again once the refresh
    // count leaves 3 and 4. Held over two frame ends, it must open the menu twice.
    t.pulsada[VK_ESCAPE] = b.plataforma.refrescos == 3 || b.plataforma.refrescos == 4;
  };
  // One keystroke for each of the two openings, queued beforehand because the menu is run from
  // inside BuclePrincipal.
  for (int i = 0; i < 2; ++i) b.plataforma.pulsaciones.push_back({'5', "5"});
  const ResultadoBucle r = BuclePrincipal(*b.programa, Parada{8, false});
  EXPECT_EQ(r.cuadros, 8);
  // Cada apertura deja correr los mensajes una vez más antes del menú.
  EXPECT_EQ(b.plataforma.mensajesatendidos, 8 + 2);
}

}  // namespace
}  // namespace velmora
