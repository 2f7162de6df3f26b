// El borde como lo pinta el haz: cada escritura del puerto vale desde el punto de la pantalla
// de su T-estado en el cuadro.
#include "display/borde.h"

#include <gtest/gtest.h>

#include "apoyo/maquina_de_prueba.h"
#include "maquina/ejecuta.h"
#include "maquina/puertos.h"
#include "platform/sin_ventana.h"

namespace velmora {
namespace {

// Escribe el color en el puerto 0xFE como una instrucción que empieza en el T-estado t.
void Escribe(Maquina& m, int32_t t, uint8_t color) {
  m.cpu.tciclosprevios = t;
  m.cpu.tciclos = t;
  EscribePuerto(m, 0xFE, color);
}

uint8_t Celda(const MapaBorde& b, int linea, int columna) {
  return b.colores[linea * kColumnasBorde + columna];
}

TEST(Borde, CadaEscrituraValeDesdeElHazDeSuTEstado) {
  constexpr int32_t kImagen = kTPrimerPixel;  // línea 32 del mapa, columna 24
  struct Caso {
    const char* que;
    int32_t t;
    int linea, columna;  // la primera celda con el color nuevo
  };
  const Caso casos[] = {
      {"el primer píxel de la imagen", kImagen, 32, 24},
      {"el borde izquierdo de su línea, 24 T antes", kImagen - 24, 32, 0},
      {"el borde derecho, tras los 128 T de la imagen", kImagen + 128, 32, 152},
      {"durante el retorno del haz: la línea siguiente", kImagen + 152 + 10, 33, 0},
      {"la primera celda del mapa", kTMapaBorde + 1, 0, 1},
      {"la última línea", kTMapaBorde + 255 * kTPorLinea + 175, 255, 175},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.que);
    auto m = prueba::NuevaMaquina();
    plataforma::SinVentana pl;
    m->plataforma = &pl;
    Escribe(*m, 10, 1);  // antes del mapa: el cuadro empieza en azul
    Escribe(*m, c.t, 2);
    refrescamonitor(*m);
    const MapaBorde& b = pl.borde;
    ASSERT_FALSE(b.uniforme);
    EXPECT_EQ(b.color, 1);
    EXPECT_EQ(Celda(b, c.linea, c.columna), 2);
    const int antes = c.linea * kColumnasBorde + c.columna - 1;
    EXPECT_EQ(b.colores[antes], 1);
    EXPECT_EQ(b.colores.front(), 1);
    EXPECT_EQ(b.colores.back(), 2);
  }
}

// En el modelo exacto el color cambia en el T del dato de su ciclo de E/S, no al empezar la
// instrucción; y el mapa sale de las cifras del modelo: con otras (224 T por línea no es ley),
// el primer píxel sigue donde las cifras dicen.
TEST(Borde, ElDelModeloExactoYElDeOtrasCifras) {
  auto m = prueba::NuevaMaquina();
  plataforma::SinVentana pl;
  m->plataforma = &pl;
  PonModelo(*m, Modelo::Exacto48);
  m->colorborde = 1;
  EmpiezaCuadroBorde(m->borde, 1);
  EscribePuertoExacto(*m, 0x00FE, 2, kTPrimerPixel - 3);  // 4 T sin esperas: el dato, en el 4.º
  refrescamonitor(*m);
  EXPECT_EQ(Celda(pl.borde, 32, 24), 2);
  EXPECT_EQ(Celda(pl.borde, 32, 23), 1);

  BordeDelCuadro b;
  PonTiemposBorde(b, 14362, 228);
  EmpiezaCuadroBorde(b, 1);
  CambiaColorBorde(b, 14362 + 228, 2);  // el primer píxel de la línea siguiente
  HazMapaBorde(b, 2);
  ASSERT_FALSE(b.mapa.uniforme);
  EXPECT_EQ(b.mapa.colores[33 * kColumnasBorde + 24], 2);
  EXPECT_EQ(b.mapa.colores[33 * kColumnasBorde + 23], 1);
}

TEST(Borde, UnCuadroDeUnSoloColorEsUniformeComoAntes) {
  auto m = prueba::NuevaMaquina();
  plataforma::SinVentana pl;
  m->plataforma = &pl;
  m->colorborde = 5;
  // Sin escrituras, el de ahora; escribir el mismo color no cambia nada.
  Escribe(*m, 30000, 5);
  FinDeCuadro(*m);
  EXPECT_TRUE(pl.borde.uniforme);
  EXPECT_EQ(pl.colorborde, 5);
  // Un cambio antes del mapa pinta el cuadro entero; uno después de él, el siguiente.
  Escribe(*m, 200, 3);
  Escribe(*m, kTFinMapaBorde + 10, 6);
  FinDeCuadro(*m);
  EXPECT_TRUE(pl.borde.uniforme);
  EXPECT_EQ(pl.colorborde, 3);
  FinDeCuadro(*m);
  EXPECT_TRUE(pl.borde.uniforme);
  EXPECT_EQ(pl.colorborde, 6);
}

TEST(Borde, RayasDeCadaLineaYMuchosCambios) {
  // Un cambio cada 56 T, como las rayas de un cargador: cada línea, cuatro tramos.
  auto m = prueba::NuevaMaquina();
  plataforma::SinVentana pl;
  m->plataforma = &pl;
  m->colorborde = 0;
  for (int32_t t = 56, k = 1; t < 70000; t += 56, ++k) Escribe(*m, t, static_cast<uint8_t>(k & 7));
  refrescamonitor(*m);
  ASSERT_FALSE(pl.borde.uniforme);
  for (int linea = 0; linea < kLineasBorde; linea += 17) {
    for (int columna = 0; columna < kColumnasBorde; columna += 13) {
      const int32_t t = kTMapaBorde + linea * kTPorLinea + columna;
      EXPECT_EQ(Celda(pl.borde, linea, columna), (t / 56) & 7) << linea << " " << columna;
    }
  }
}

}  // namespace
}  // namespace velmora
