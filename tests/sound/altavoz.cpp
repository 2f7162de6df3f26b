// El muestreo del altavoz, la entrega de cada cuadro y la apertura del sonido.
#include "sound/altavoz.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "apoyo/maquina_de_prueba.h"
#include "io/puertos.h"
#include "platform/sin_ventana.h"

namespace velmora {
namespace {

// Una máquina sin procesador: las «instrucciones» son llamadas a AnotaMuestra, y las que
// escriben el puerto 0xFE lo escriben antes, como hace el ciclo de instrucción.
struct Muestreo {
  std::unique_ptr<Maquina> m = prueba::NuevaMaquina();
  plataforma::SinVentana plataforma;
  int tciclos = 0;  // del cuadro en curso

  Muestreo() {
    m->plataforma = &plataforma;
    m->altavoz.sonidoactivo = true;
  }
  void Instruccion(int t) {
    AnotaMuestra(m->altavoz, t);
    tciclos += t;
  }
  void Out(uint8_t valor, int t = 11) {
    EscribePuerto(*m, 0xFE, valor);
    Instruccion(t);
  }
  // Instrucciones de 4 T-estados hasta el T-estado dado del cuadro.
  void Hasta(int t) {
    while (tciclos + 4 <= t) Instruccion(4);
  }
  void FinDeCuadro() {
    EntregaSonidoCuadro(*m);
    tciclos = 0;
  }
};

TEST(Muestreo, UnaMuestraCada70000Entre441TEstados) {
  // Tras cada instrucción, cuántas muestras van anotadas (158,7 T-estados cada una).
  const std::pair<int, int> pasos[] = {{4, 0}, {154, 0}, {1, 1}, {158, 1}, {1, 2}, {318, 4}};
  Muestreo s;
  for (const auto& [t, muestras] : pasos) {
    s.Instruccion(t);
    EXPECT_EQ(s.m->altavoz.indicemuestra, muestras) << "tras " << s.tciclos << " T-estados";
  }
}

TEST(Muestreo, UnCuadroCompletoDaJusto441MuestrasYLoQueSobraSePierde) {
  Muestreo s;
  s.Hasta(70000);
  EXPECT_EQ(s.m->altavoz.indicemuestra, kMuestrasPorCuadro);
  s.Instruccion(13);  // el cuadro acaba en 70013
  EXPECT_EQ(s.m->altavoz.indicemuestra, kMuestrasPorCuadro);
  s.FinDeCuadro();
  EXPECT_EQ(s.plataforma.sonido, std::vector<uint8_t>(kMuestrasPorCuadro, kNivelBajo));
  EXPECT_EQ(s.m->altavoz.indicemuestra, 0);
  EXPECT_EQ(s.m->altavoz.tciclosacumulados, 0);
}

TEST(Muestreo, ElAltavozSubeAMitadDeCuadro) {
  Muestreo s;
  s.Hasta(35000);
  s.Out(0x10);  // acaba en 35011: la muestra 220 se anota en 35079,4, ya alta
  s.Hasta(70000);
  s.FinDeCuadro();
  const std::vector<uint8_t>& sonido = s.plataforma.sonido;
  ASSERT_EQ(sonido.size(), 441u);
  EXPECT_EQ(std::count(sonido.begin(), sonido.begin() + 220, kNivelBajo), 220);
  EXPECT_EQ(std::count(sonido.begin() + 220, sonido.end(), kNivelAlto), 221);
}

TEST(Muestreo, ElNivelSigueDeUnCuadroAOtroYRellenaElBloque) {
  Muestreo s;
  s.Out(0x10);
  s.Hasta(70000);
  s.FinDeCuadro();
  s.Hasta(10000);  // un cuadro cortado: el resto se rellena con el nivel de ahora
  s.FinDeCuadro();
  s.Out(0x00);
  s.FinDeCuadro();
  const std::vector<uint8_t>& sonido = s.plataforma.sonido;
  ASSERT_EQ(sonido.size(), 3 * 441u);
  EXPECT_EQ(std::count(sonido.begin(), sonido.begin() + 882, kNivelAlto), 882);
  EXPECT_EQ(std::count(sonido.begin() + 882, sonido.end(), kNivelBajo), 441);
}

TEST(Muestreo, UnTonoSuenaASuFrecuencia) {
  // Cambia el nivel cada 1750 T-estados: 3500 por periodo, 1000 Hz a 3,5 MHz.
  Muestreo s;
  uint8_t nivel = 0;
  for (int cuadro = 0; cuadro < 10; ++cuadro) {
    for (int cambio = 1750; cambio <= 70000; cambio += 1750) {
      s.Hasta(cambio - 11);
      nivel ^= 0x10;
      s.Out(nivel);
    }
    s.Hasta(70000);
    s.FinDeCuadro();
  }
  const std::vector<uint8_t>& sonido = s.plataforma.sonido;
  ASSERT_EQ(sonido.size(), 4410u);
  int subidas = 0;
  for (size_t i = 1; i < sonido.size(); ++i) subidas += sonido[i - 1] < sonido[i];
  // 200 periodos en 0,2 s de sonido.
  EXPECT_NEAR(subidas, 200, 1);
}

TEST(Muestreo, SinSonidoActivoNoSeEntregaNadaPeroSeEmpiezaOtroBloque) {
  Muestreo s;
  s.m->altavoz.sonidoactivo = false;
  s.Hasta(30000);
  s.FinDeCuadro();
  EXPECT_TRUE(s.plataforma.sonido.empty());
  EXPECT_EQ(s.m->altavoz.indicemuestra, 0);
}

TEST(AbreSonido, SiLaPlataformaNoPuedeLoAvisa) {
  auto m = prueba::NuevaMaquina();
  plataforma::SinVentana plataforma;
  m->plataforma = &plataforma;
  EXPECT_TRUE(AbreSonido(*m));
  EXPECT_TRUE(plataforma.avisos.empty());

  plataforma.sonidoposible = false;
  plataforma.errorsonido = "No hay dispositivo.";
  EXPECT_FALSE(AbreSonido(*m));
  ASSERT_EQ(plataforma.avisos.size(), 1u);
  EXPECT_EQ(plataforma.avisos[0].texto,
            "Error initialising WaveOut device.\r\n\r\nNo hay dispositivo.");
  EXPECT_EQ(plataforma.avisos[0].titulo, "Ondamar");
  EXPECT_EQ(plataforma.avisos[0].icono, plataforma::Icono::Aviso);
}

}  // namespace
}  // namespace velmora
