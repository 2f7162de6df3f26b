// El guion de teclas del ejecutor sin ventana: cuándo llega cada tecla a la matriz y qué
// reciben los paneles.
#include "ejecutor/plataforma_ejecutor.h"

#include <gtest/gtest.h>

#include "display/borde.h"
#include "io/teclado.h"
#include "io/teclas_virtuales.h"

namespace velmora {
namespace {

// Un fin de cuadro más, como lo haría FinDeCuadro: refresco y mensajes.
void AcabaCuadro(PlataformaEjecutor& p, Teclado& t) {
  p.MuestraCuadro(nullptr, MapaBorde{});
  p.AtiendeMensajes(t);
}

TEST(PlataformaEjecutor, CadaTeclaLlegaALaMatrizAlEmpezarSuCuadro) {
  PlataformaEjecutor p(false, {{0, 'A', true}, {3, 'A', false}, {5, 'B', true}});
  Teclado t;
  p.EmpiezaGuion(t);
  EXPECT_TRUE(t.pulsada['A']);
  for (int cuadro = 1; cuadro <= 5; ++cuadro) {
    AcabaCuadro(p, t);
    EXPECT_EQ(t.pulsada['A'], cuadro < 3) << cuadro;
    EXPECT_EQ(t.pulsada['B'], cuadro >= 5) << cuadro;
  }
}

// Cargando deprisa una cinta la pantalla sólo se refresca uno de cada 25 cuadros, pero el
// guion cuenta cada cuadro que corre la máquina (antes contaba refrescos: una tecla del
// cuadro 1.992 llegaba en el 3.677).
TEST(PlataformaEjecutor, ElGuionCuentaLosCuadrosQueNoSeMuestran) {
  PlataformaEjecutor p(false, {{1992, 'A', true}});
  Teclado t;
  p.EmpiezaGuion(t);
  for (int cuadro = 1; cuadro <= 1992; ++cuadro) {
    if (cuadro % 25 == 0) p.MuestraCuadro(nullptr, MapaBorde{});
    p.AtiendeMensajes(t);
    ASSERT_EQ(t.pulsada['A'], cuadro == 1992) << cuadro;
  }
  EXPECT_EQ(p.Reloj(), 1992);
}

// Con un tope (--cuadros), un panel abierto no espera a una tecla de más allá: el reloj se
// queda en el tope y se pide salir, sin gastar la tecla.
TEST(PlataformaEjecutor, ConUnPanelAbiertoElGuionNoPasaDelTope) {
  PlataformaEjecutor p(false, {{3, '1', true}, {50, '2', true}});
  p.tope = 20;
  Teclado t;
  p.EmpiezaGuion(t);
  plataforma::Panel menu;
  p.MuestraPanel(&menu);
  EXPECT_EQ(p.EsperaPulsacion().tecla, '1');
  EXPECT_EQ(p.Reloj(), 3);
  EXPECT_TRUE(p.EsperaPulsacion().salir);
  EXPECT_EQ(p.Reloj(), 20);
}

TEST(PlataformaEjecutor, ElPanelRecibeLasTeclasYElGuionSigueDesdeLaUltimaQueRecibio) {
  PlataformaEjecutor p(false, {{2, VK_ESCAPE, true},
                               {5, VK_ESCAPE, false},
                               {8, VK_SHIFT, true},
                               {8, 'Q', true},
                               {11, 'Q', false},
                               {11, VK_SHIFT, false},
                               {17, 'W', true}});
  Teclado t;
  p.EmpiezaGuion(t);
  AcabaCuadro(p, t);
  AcabaCuadro(p, t);
  ASSERT_TRUE(t.pulsada[VK_ESCAPE]);  // al acabar el cuadro 2 se abriría el menú

  plataforma::Panel menu;
  p.MuestraPanel(&menu);
  const plataforma::Pulsacion mayusculas = p.EsperaPulsacion();
  EXPECT_EQ(mayusculas.tecla, VK_SHIFT);
  EXPECT_EQ(mayusculas.texto, "");
  const plataforma::Pulsacion q = p.EsperaPulsacion();
  EXPECT_EQ(q.tecla, 'Q');
  EXPECT_EQ(q.texto, "Q");
  p.MuestraPanel(nullptr);

  // El guion va por el cuadro 8 aunque sólo se hayan emulado 2. La Q, que cerró el panel,
  // sigue pulsada 3 cuadros más, pero no llega a la máquina.
  for (int cuadro = 3; cuadro <= 11; ++cuadro) {
    AcabaCuadro(p, t);
    EXPECT_FALSE(t.pulsada[VK_ESCAPE]) << cuadro;
    EXPECT_FALSE(t.pulsada['Q']) << cuadro;
    EXPECT_EQ(t.pulsada['W'], cuadro >= 11) << cuadro;
  }
}

TEST(PlataformaEjecutor, SiElGuionSeAcabaConUnPanelAbiertoPideSalirYGuardaElPanel) {
  PlataformaEjecutor p(false, {{0, 'A', true}});
  Teclado t;
  p.EmpiezaGuion(t);
  EXPECT_EQ(p.PanelFinal(), nullptr);
  plataforma::Panel menu;
  menu.ancho = 250;
  p.MuestraPanel(&menu);
  EXPECT_TRUE(p.EsperaPulsacion().salir);
  p.MuestraPanel(nullptr);  // el menú se cierra al salir
  ASSERT_NE(p.PanelFinal(), nullptr);
  EXPECT_EQ(p.PanelFinal()->ancho, 250);
}

}  // namespace
}  // namespace velmora
