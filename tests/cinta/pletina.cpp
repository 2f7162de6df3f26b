// La señal de un bloque, la pletina que la hace sonar y la grabadora que la vuelve a leer.
#include "maquina/pletina.h"

#include <gtest/gtest.h>

#include <vector>

#include "apoyo/maquina_de_prueba.h"
#include "cinta/apoyo_cinta.h"
#include "maquina/puertos.h"
#include "sound/altavoz.h"
#include "maquina/grabadora.h"

namespace velmora {
namespace {

using prueba::Despliega;
using prueba::TramoVisto;

// Los pulsos de un bloque de la ROM: guía según la marca, sincronía, dos pulsos por bit (el bit
// 7 primero) y la pausa: 1 ms con el último flanco y el resto en nivel bajo.
TEST(SenalCinta, BloqueNormalConLosTiemposDeLaRom) {
  for (const uint8_t marca : {uint8_t{0x00}, uint8_t{0xFF}}) {
    ConstructorSenal c;
    const std::vector<uint8_t> datos = {marca, 0x81};
    c.BloqueNormal(datos, 2);
    const std::vector<TramoVisto> v = Despliega(c.Toma());
    const size_t guia = marca == 0 ? 8063 : 3223;
    // Tras un número impar de pulsos el último está alto: la pausa es baja entera.
    ASSERT_EQ(v.size(), guia + 2 + 32 + 1) << int{marca};
    for (size_t i = 0; i < v.size() - 1; ++i) {
      EXPECT_NE(v[i].nivel, v[i + 1].nivel) << "los pulsos alternan el nivel, tramo " << i;
    }
    EXPECT_TRUE(v[0].nivel);
    EXPECT_EQ(v[guia - 1].duracion, 2168u);
    EXPECT_EQ(v[guia].duracion, 667u);
    EXPECT_EQ(v[guia + 1].duracion, 735u);
    std::vector<uint32_t> bits;
    for (size_t i = guia + 2; i < guia + 2 + 32; i += 2) {
      EXPECT_EQ(v[i].duracion, v[i + 1].duracion);
      bits.push_back(v[i].duracion);
    }
    const uint32_t b0 = 855, b1 = 1710;
    const uint32_t m = marca ? b1 : b0;
    EXPECT_EQ(bits, (std::vector<uint32_t>{m, m, m, m, m, m, m, m, b1, b0, b0, b0, b0, b0, b0, b1}));
    EXPECT_EQ(v.back(), (TramoVisto{false, 7000}));
  }
}

// Una cinta corta: 1000 T alto, 2000 bajo, una parada, 500 alto y 700 bajo.
SenalCinta CintaCorta() {
  ConstructorSenal c;
  c.Pulso(1000);
  c.Pulso(2000);
  c.Parada();
  c.Pulso(500);
  c.Pulso(700);
  return c.Toma();
}

// Lecturas de cargador (cada 50 T) de desde a hasta; devuelve el nivel leído en cada una.
std::vector<uint8_t> LeeComoCargador(Pletina& p, int64_t desde, int64_t hasta) {
  std::vector<uint8_t> niveles;
  for (int64_t t = desde; t < hasta; t += 50) niveles.push_back(LeeOreja(p, t));
  return niveles;
}

TEST(Pletina, SuenaConLasLecturasDeUnCargadorYSeDetieneEnLaParada) {
  Pletina p;
  PonCinta(p, CintaCorta());
  // Las lecturas del teclado (una cada cuadro) no la ponen en marcha.
  for (int64_t t = 0; t < 10 * 70000; t += 70000) EXPECT_EQ(LeeOreja(p, t), kBitOreja);
  EXPECT_FALSE(p.enmarcha);
  EXPECT_EQ(p.indice, 0u);

  // Un cargador la pone en marcha tras kLecturasDeCargador lecturas seguidas.
  const int64_t inicio = 1'000'000;
  const int64_t arranque = inicio + 50 * (kLecturasDeCargador - 1);
  LeeComoCargador(p, inicio, arranque);
  EXPECT_FALSE(p.enmarcha);
  EXPECT_EQ(LeeOreja(p, arranque), kBitOreja);  // alto: el primer tramo
  EXPECT_TRUE(p.enmarcha);
  EXPECT_EQ(LeeOreja(p, arranque + 999), kBitOreja);
  EXPECT_EQ(LeeOreja(p, arranque + 1000), 0);
  EXPECT_EQ(LeeOreja(p, arranque + 2999), 0);
  // En la parada se detiene (las lecturas dan lo mismo que sin cinta) y no avanza.
  EXPECT_EQ(LeeOreja(p, arranque + 3000), kBitOreja);
  EXPECT_FALSE(p.enmarcha);
  EXPECT_EQ(LeeOreja(p, arranque + 200'000), kBitOreja);
  EXPECT_FALSE(p.enmarcha);

  // Otro cargador la vuelve a poner en marcha donde se quedó.
  const int64_t otra = 5'000'000;
  LeeComoCargador(p, otra, otra + 50 * (kLecturasDeCargador - 1));
  const int64_t sigue = otra + 50 * (kLecturasDeCargador - 1);
  EXPECT_EQ(LeeOreja(p, sigue), kBitOreja);
  EXPECT_EQ(LeeOreja(p, sigue + 499), kBitOreja);
  EXPECT_EQ(LeeOreja(p, sigue + 500), 0);
  EXPECT_EQ(LeeOreja(p, sigue + 1200), kBitOreja);  // acabada: como sin cinta
  EXPECT_FALSE(p.enmarcha);
  EXPECT_FALSE(CintaPorAcabar(p));
}

TEST(Pletina, UnSegundoSinLecturasLaParaYSigueDesdeAhi) {
  ConstructorSenal c;
  c.Pulso(5'000'000);  // un tramo alto de casi un segundo y medio
  c.Pulso(1000);
  Pletina p;
  PonCinta(p, c.Toma());
  LeeComoCargador(p, 0, 50 * kLecturasDeCargador);
  const int64_t ultima = 50 * (kLecturasDeCargador - 1);
  ASSERT_TRUE(p.enmarcha);
  // Sin más lecturas, el fin de cuadro la para un segundo después de la última.
  AvanzaPletina(p, ultima + 2 * kTciclosPorSegundo);
  EXPECT_FALSE(p.enmarcha);
  EXPECT_EQ(p.sonado, kTciclosPorSegundo);
  // Un cargador mucho después sigue desde ese punto: el flanco llega cuando falta del tramo.
  const int64_t vuelta = 100'000'000;
  const int64_t sigue = vuelta + 50 * (kLecturasDeCargador - 1);
  int64_t t = vuelta;
  while (LeeOreja(p, t) == kBitOreja) t += 50;
  EXPECT_EQ(t, sigue + 5'000'000 - kTciclosPorSegundo);
}

// Sin cinta, el puerto da lo de siempre; con ella parada también; sonando, su nivel en el bit 6.
TEST(Pletina, ElPuertoSoloCambiaEnElBit6MientrasSuena) {
  auto m = prueba::NuevaMaquina();
  m->cpu.A = 0xFE;
  m->teclado.pulsada['Z'] = true;
  const uint8_t sin = LeePuerto(*m, 0xFE);
  EXPECT_EQ(sin, 0xFD);
  ConstructorSenal c;
  c.Pulso(100);
  c.Pulso(100'000);  // bajo
  PonCinta(m->cinta.pletina, c.Toma());
  EXPECT_EQ(LeePuerto(*m, 0xFE), sin);
  for (int i = 0; i < kLecturasDeCargador + 5; ++i) {
    m->cpu.tciclos = 200 + 20 * i;
    LeePuerto(*m, 0xFE);
  }
  EXPECT_TRUE(m->cinta.pletina.enmarcha);
  EXPECT_EQ(LeePuerto(*m, 0xFE), sin & ~kBitOreja);
  EXPECT_EQ(LeePuerto(*m, 0x1F), 0);
}

// Al ritmo de verdad la cinta se oye: el altavoz sube con su nivel mientras el cargador la lee,
// encima de lo que diga el bit 4, y calla cuando se para. Deprisa no suena nada.
TEST(Pletina, AlRitmoDeVerdadLaCintaSeOye) {
  for (const bool ritmoreal : {false, true}) {
    auto m = prueba::NuevaMaquina();
    m->cinta.ritmoreal = ritmoreal;
    m->cpu.A = 0xFF;
    ConstructorSenal c;
    for (int i = 0; i < 12; ++i) c.Pulso(6500);  // alto, bajo, alto...
    c.Parada();
    PonCinta(m->cinta.pletina, c.Toma());
    auto lee = [&](int32_t t) {
      m->cpu.tciclos = m->cpu.tciclosprevios = t;
      LeePuerto(*m, 0xFE);
    };
    for (int32_t t = 0; t < 69'900; t += 60) lee(t);
    EscribePuerto(*m, 0xFE, 0x10);  // el bit 4 alto, a la vez que la cinta
    FinDeCuadro(*m);
    const auto& s = m->altavoz.muestras;
    if (!ritmoreal) {
      EXPECT_EQ(m->altavoz.oreja, 0);
      continue;
    }
    // Echa a andar con la lectura 48 (T 2820): alto hasta 9320, bajo hasta 15820... y el
    // undécimo tramo, alto, desde 67820.
    EXPECT_EQ(s[10], kNivelBajo);
    EXPECT_EQ(s[40], kNivelBajo + kSubidaOreja);
    EXPECT_EQ(s[70], kNivelBajo);
    EXPECT_EQ(s[440], kNivelAlto + kSubidaOreja);
    for (int32_t t = 0; t < 69'900; t += 60) lee(t);  // la parada: la cinta calla
    FinDeCuadro(*m);
    EXPECT_FALSE(m->cinta.pletina.enmarcha);
    EXPECT_EQ(s[440], kNivelAlto);
  }
}

// Lo que la señal de un bloque dice por el bit MIC, flanco a flanco, da el mismo bloque.
void SuenaEnLaGrabadora(const SenalCinta& s, Grabadora& g, int64_t& ahora) {
  for (uint32_t t : s.tramos) {
    if (((t & kNivelTramo) != 0) != g.mic) FlancoMic(g, ahora);
    ahora += t & kDuracionTramo;
  }
}

TEST(Grabadora, DescifraLosBloquesDeLaRom) {
  const std::vector<std::vector<uint8_t>> bloques = {
      {0x00, 0x00, 'j', 'u', 'e', 'g', 'o', ' ', ' ', ' ', ' ', ' ', 0x10, 0x00, 0x0A, 0x00,
       0x10, 0x00, 0x35},
      {0xFF, 0x00, 0xFF, 0x55, 0xAA, 0x01, 0x80, 0x7E},
      {0xFF},
  };
  ConstructorSenal c;
  for (const auto& b : bloques) c.BloqueNormal(b, 1000);
  Grabadora g;
  int64_t ahora = 1000;
  SuenaEnLaGrabadora(c.Toma(), g, ahora);
  MiraSilencio(g, ahora + kSilencioFinBloque + 1);
  ASSERT_EQ(g.grabados.size(), bloques.size());
  for (size_t i = 0; i < bloques.size(); ++i) EXPECT_EQ(g.grabados[i].datos, bloques[i]) << i;
}

TEST(Grabadora, SinGuiaNiSincroniaNoHayBloque) {
  struct Caso {
    const char* que;
    uint32_t guia;
    uint32_t pulsosguia;
    uint32_t sincro;
  };
  for (const Caso& caso : {Caso{"guía corta", 2168, 100, 667}, Caso{"sin sincronía", 2168, 4000, 2168},
                           Caso{"guía de otro ritmo", 3000, 4000, 667}}) {
    TiemposBloque t;
    t.guia = caso.guia;
    t.pulsosguia = caso.pulsosguia;
    t.sincro1 = t.sincro2 = caso.sincro;
    ConstructorSenal c;
    const std::vector<uint8_t> datos = {0xFF, 1, 2, 3};
    c.BloqueCompleto(datos, t, 8, 1000);
    Grabadora g;
    int64_t ahora = 0;
    SuenaEnLaGrabadora(c.Toma(), g, ahora);
    MiraSilencio(g, ahora + kSilencioFinBloque + 1);
    EXPECT_TRUE(g.grabados.empty()) << caso.que;
  }
}

// La ROM acaba el último bit sin el flanco que cierra su segunda mitad: basta la primera.
TEST(Grabadora, ElUltimoBitSinSuFlancoFinal) {
  ConstructorSenal c;
  const std::vector<uint8_t> datos = {0xFF, 0x01};
  c.BloqueNormal(datos, 0);  // sin pausa: la segunda mitad del último bit no acaba nunca
  const SenalCinta s = c.Toma();
  Grabadora g;
  int64_t ahora = 0;
  SuenaEnLaGrabadora(s, g, ahora);
  MiraSilencio(g, ahora + kSilencioFinBloque + 1);
  ASSERT_EQ(g.grabados.size(), 1u);
  EXPECT_EQ(g.grabados[0].datos, datos);
}

}  // namespace
}  // namespace velmora
