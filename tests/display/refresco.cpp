// El refresco de cada fin de cuadro: qué mapa se copia en cada paso del ciclo del FLASH.
#include "maquina/ejecuta.h"

#include <gtest/gtest.h>

#include "apoyo/maquina_de_prueba.h"
#include "platform/sin_ventana.h"

namespace velmora {
namespace {

TEST(Refresco, CicloDe31PasosYElBorde) {
  auto m = prueba::NuevaMaquina();
  plataforma::SinVentana plataforma;
  m->plataforma = &plataforma;
  m->pantalla.pixeles.fill(0x11);
  m->pantalla.pixelesflash.fill(0x22);
  m->colorborde = 2;

  // 1-15 el mapa normal, 16-30 el cambiado, el 31 nada (se queda el cambiado) y vuelta a empezar.
  for (int paso = 1; paso <= 62; ++paso) {
    const int copias = plataforma.copias;
    plataforma.mapa.fill(0);
    refrescamonitor(*m);
    EXPECT_EQ(plataforma.refrescos, paso);
    const int enciclo = (paso - 1) % 31 + 1;
    if (enciclo == 31) {
      EXPECT_EQ(plataforma.copias, copias) << paso;
    } else {
      EXPECT_EQ(plataforma.copias, copias + 1) << paso;
      EXPECT_EQ(plataforma.mapa[0], enciclo <= 15 ? 0x11 : 0x22) << paso;
    }
  }
  EXPECT_EQ(plataforma.colorborde, 2);
}

}  // namespace
}  // namespace velmora
