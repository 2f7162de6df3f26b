// El refresco de cada fin de cuadro: qué mapa se copia en cada paso del ciclo del FLASH.
#include "maquina/ejecuta.h"

#include <gtest/gtest.h>

#include "apoyo/maquina_de_prueba.h"
#include "platform/sin_ventana.h"

namespace velmora {
namespace {

TEST(Refresco, CicloDe32PasosYElBorde) {
  auto m = prueba::NuevaMaquina();
  plataforma::SinVentana plataforma;
  m->plataforma = &plataforma;
  m->pantalla.pixeles.fill(0x11);
  m->pantalla.pixelesflash.fill(0x22);
  m->colorborde = 2;

  // 1-16 el mapa normal, 17-32 el cambiado, y vuelta a empezar; cada refresco copia uno.
  for (int paso = 1; paso <= 64; ++paso) {
    plataforma.mapa.fill(0);
    refrescamonitor(*m);
    EXPECT_EQ(plataforma.refrescos, paso);
    EXPECT_EQ(plataforma.copias, paso);
    const int enciclo = (paso - 1) % 32 + 1;
    EXPECT_EQ(plataforma.mapa[0], enciclo <= 16 ? 0x11 : 0x22) << paso;
  }
  EXPECT_EQ(plataforma.colorborde, 2);
}

}  // namespace
}  // namespace velmora
