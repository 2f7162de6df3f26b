// El muestreo del altavoz, la entrega de cada cuadro y la apertura del sonido.
#include "sound/altavoz.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "apoyo/maquina_de_prueba.h"
#include "maquina/puertos.h"
#include "platform/sin_ventana.h"

namespace velmora {
namespace {

// Una máquina sin procesador: las «instrucciones» sólo hacen correr los T-estados del cuadro,
// y las que escriben el puerto 0xFE lo escriben con tciclosprevios en su comienzo, como en el
// ciclo de instrucción.
struct Muestreo {
  std::unique_ptr<Maquina> m = prueba::NuevaMaquina();
  plataforma::SinVentana plataforma;

  Muestreo() {
    m->plataforma = &plataforma;
    m->altavoz.sonidoactivo = true;
  }
  int Tciclos() const { return m->cpu.tciclos; }
  void Instruccion(int t) {
    m->cpu.tciclos += t;
    m->cpu.tciclosprevios = m->cpu.tciclos;
  }
  void Out(uint8_t valor, int t = 11) {
    EscribePuerto(*m, 0xFE, valor);
    Instruccion(t);
  }
  // Instrucciones de 4 T-estados hasta el T-estado dado del cuadro.
  void Hasta(int t) {
    while (Tciclos() + 4 <= t) Instruccion(4);
  }
  void FinDeCuadro() {
    EntregaSonidoCuadro(m->altavoz, m->plataforma);
    m->cpu.tciclos = m->cpu.tciclosprevios = 0;
  }
  // La primera muestra alta del bloque entregado (441 si ninguna).
  int PrimeraAlta() const {
    const auto& sonido = plataforma.sonido;
    return static_cast<int>(std::find(sonido.begin(), sonido.end(), kNivelAlto) - sonido.begin());
  }
};

TEST(Muestreo, UnaEscrituraCuentaDesdeLaMuestraQueSeCumpleTrasElComienzoDeSuInstruccion) {
  // Cada muestra vale 158,73 T-estados: la k lleva lo escrito por instrucciones empezadas
  // antes de (k + 1) · 158,73, que es lo que dejaba la instrucción en curso al cumplirse.
  const std::pair<int, int> casos[] = {{0, 0}, {158, 0}, {159, 1}, {317, 1}, {318, 2},
                                       {35000, 220}, {69841, 439}, {69842, 440}, {69999, 440}};
  for (const auto& [comienzo, primeraalta] : casos) {
    Muestreo s;
    s.Hasta(comienzo);
    s.Instruccion(comienzo - s.Tciclos());
    s.Out(0x10);
    s.Hasta(70000);
    s.FinDeCuadro();
    EXPECT_EQ(s.PrimeraAlta(), primeraalta) << "OUT empezado en " << comienzo;
  }
}

TEST(Muestreo, UnCuadroCompletoDaJusto441Muestras) {
  Muestreo s;
  s.Hasta(70000);
  s.Instruccion(13);  // el cuadro acaba en 70013: lo que pasa de 70000 se pierde
  s.FinDeCuadro();
  EXPECT_EQ(s.plataforma.sonido, std::vector<uint8_t>(kMuestrasPorCuadro, kNivelBajo));
  EXPECT_EQ(s.m->altavoz.indicemuestra, 0);
}

TEST(Muestreo, ElAltavozSubeAMitadDeCuadro) {
  Muestreo s;
  s.Hasta(35000);
  s.Out(0x10);  // empieza en 35000: la muestra 220 (hasta 35079,4) ya es alta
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

TEST(Muestreo, UnProgramaQueTocaElAltavozSuenaComoSusInstrucciones) {
  // LD A,0x10; OUT (0xFE),A; HALT con DI: el OUT empieza en el T-estado 7 y su cuadro es alto
  // entero; el siguiente sigue alto sin volver a escribir el puerto.
  Muestreo s;
  prueba::Coloca(*s.m, 0x8000, {0xF3, 0x3E, 0x10, 0xD3, 0xFE, 0x76, 0x18, 0xFD});
  s.m->cpu.PC = 0x8000;
  while (s.plataforma.sonido.size() < 2 * 441u) EjecutaInstruccion(*s.m);
  EXPECT_EQ(s.plataforma.sonido, std::vector<uint8_t>(2 * 441u, kNivelAlto));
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
  EXPECT_TRUE(AbreSonido(m->altavoz, m->plataforma));
  EXPECT_TRUE(plataforma.avisos.empty());

  plataforma.sonidoposible = false;
  plataforma.errorsonido = "No hay dispositivo.";
  EXPECT_FALSE(AbreSonido(m->altavoz, m->plataforma));
  ASSERT_EQ(plataforma.avisos.size(), 1u);
  EXPECT_EQ(plataforma.avisos[0].texto,
            "Error initialising WaveOut device.\r\n\r\nNo hay dispositivo.");
  EXPECT_EQ(plataforma.avisos[0].titulo, "Ondamar");
  EXPECT_EQ(plataforma.avisos[0].icono, plataforma::Icono::Aviso);
}

}  // namespace
}  // namespace velmora
