// Los modelos: sus nombres y las cifras de su cuadro, puestas en la máquina.
#include "maquina/modelo.h"

#include <gtest/gtest.h>

#include "apoyo/maquina_de_prueba.h"

namespace velmora {
namespace {

TEST(Modelo, NombresDeIdaYVuelta) {
  for (Modelo modelo : kModelos) EXPECT_EQ(ModeloDeNombre(NombreModelo(modelo)), modelo);
  EXPECT_STREQ(NombreModelo(Modelo::Velmora), "velmora");
  EXPECT_STREQ(NombreModelo(Modelo::Exacto48), "48k");
  EXPECT_EQ(NombresDeModelos(), "velmora o 48k");
  EXPECT_EQ(ModeloDeNombre("48K"), Modelo::Exacto48);
  EXPECT_EQ(ModeloDeNombre("VelMora"), Modelo::Velmora);
  for (const char* malo : {"", "48", "48k ", "128k", "velmoraa", "spectrum"}) {
    EXPECT_FALSE(ModeloDeNombre(malo).has_value()) << malo;
  }
}

TEST(Modelo, LasCifrasDelCuadro) {
  constexpr TiemposModelo e = TiemposDe(Modelo::Exacto48);
  static_assert(e.tporcuadro == e.lineas * e.tporlinea);
  EXPECT_EQ(e.tporcuadro, 69888);
  EXPECT_EQ(e.tporlinea, 224);
  EXPECT_EQ(e.tinterrupcion, 32);
  EXPECT_EQ(e.tcontencion, 14335);
  EXPECT_EQ(TiemposDe(Modelo::Velmora).tporcuadro, kTciclosPorCuadro);
}

TEST(Modelo, PonModeloLlevaSuCuadroAlProcesadorALaCintaYAlAltavoz) {
  auto m = prueba::NuevaMaquina();
  const Altavoz velmora = m->altavoz;
  PonModelo(*m, Modelo::Exacto48);
  EXPECT_EQ(m->modelo, Modelo::Exacto48);
  EXPECT_EQ(m->cpu.tciclosporcuadro, 69888);
  EXPECT_EQ(m->cinta.tporcuadro, 69888);
  EXPECT_NE(m->altavoz.muestrasport, velmora.muestrasport);
  ReiniciaZ80(*m);  // el reinicio no lo devuelve al de Velmora, y deja DI como el chip
  EXPECT_EQ(m->cpu.tciclosporcuadro, 69888);
  EXPECT_EQ(m->cpu.IFF | m->cpu.IFF2, 0);
  PonModelo(*m, Modelo::Velmora);
  EXPECT_EQ(m->cpu.tciclosporcuadro, kTciclosPorCuadro);
  ReiniciaZ80(*m);  // el de Velmora empieza con las interrupciones admitidas, como siempre
  EXPECT_EQ(m->cpu.IFF, 1);
  EXPECT_EQ(m->altavoz.muestrasport, velmora.muestrasport);
  EXPECT_EQ(m->pantalla.haz.tporlinea, 0);  // Velmora no pinta con el haz
}

// La muestra de un T sale de una multiplicación: lo mismo que dividir, en los dos cuadros y
// bien pasado su final.
TEST(Modelo, LaMuestraDeCadaTEsLaDeDividir) {
  for (Modelo modelo : kModelos) {
    const int32_t cuadro = TiemposDe(modelo).tporcuadro;
    const uint64_t porT = MuestrasPorT(cuadro);
    for (int64_t t = 0; t < 2 * cuadro; ++t) {
      ASSERT_EQ((static_cast<uint64_t>(t) * porT) >> kBitsMuestrasPorT,
                static_cast<uint64_t>(t * kMuestrasPorCuadro / cuadro))
          << NombreModelo(modelo) << " " << t;
    }
  }
}

}  // namespace
}  // namespace velmora
