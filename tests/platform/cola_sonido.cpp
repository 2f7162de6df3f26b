#include "platform/sdl/cola_sonido.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstdlib>
#include <random>
#include <vector>

namespace velmora::plataforma {
namespace {

constexpr int kObjetivo16 = kColaObjetivo * kFraccionMedia;

TEST(ColaSonido, CadaBloqueSeEstiraOEncogeSegunLaMediaDeLaCola) {
  const struct {
    int media, encola;  // media en dieciseisavos (-1: el primer cuadro)
    int salen;
    bool vacia;
  } casos[] = {
      // Vacía: al arrancar o tras un parón, el bloque la deja en su objetivo.
      {-1, 0, kMuestrasCuadroSonido + kColaObjetivo, false},
      {kObjetivo16, 0, kMuestrasCuadroSonido + kColaObjetivo, false},
      // Demasiado llena: se vacía y se empieza igual.
      {kObjetivo16, kColaMaxima + 1, kMuestrasCuadroSonido + kColaObjetivo, true},
      // En su objetivo, o cerca, el bloque sale como llegó.
      {kObjetivo16, kColaObjetivo, kMuestrasCuadroSonido, false},
      {-1, kColaObjetivo, kMuestrasCuadroSonido, false},
      {kObjetivo16, kColaMaxima, kMuestrasCuadroSonido - 1, false},  // un cuadro pesa poco
      {kObjetivo16 + 23 * 16, kColaObjetivo + 23, kMuestrasCuadroSonido, false},
      // Por encima se encoge, por debajo se estira, una muestra por cada kGananciaCola...
      {kObjetivo16 + 48 * 16, kColaObjetivo + 48, kMuestrasCuadroSonido - 2, false},
      {kObjetivo16 - 48 * 16, kColaObjetivo - 48, kMuestrasCuadroSonido + 2, false},
      // ...y nunca más de kAjusteMaximo.
      {kColaMaxima * 16, kColaMaxima, kMuestrasCuadroSonido - kAjusteMaximo, false},
      {0, 1, kMuestrasCuadroSonido + kAjusteMaximo, false},
  };
  for (const auto& c : casos) {
    const PasoCola paso = DecideBloque(c.media, c.encola, kMuestrasCuadroSonido);
    EXPECT_EQ(paso.salen, c.salen) << c.media << " " << c.encola;
    EXPECT_EQ(paso.vacia, c.vacia) << c.media << " " << c.encola;
  }
  // La media sigue a la cola poco a poco, y tras vaciarla empieza en el objetivo.
  EXPECT_EQ(DecideBloque(-1, 300, kMuestrasCuadroSonido).media, 300 * 16);
  EXPECT_EQ(DecideBloque(kObjetivo16, kColaObjetivo + 160, kMuestrasCuadroSonido).media,
            kObjetivo16 + 160);
  EXPECT_EQ(DecideBloque(5000, 0, kMuestrasCuadroSonido).media, kObjetivo16);
}

// Un dispositivo de mentira que se lleva la cola a bloques de kMuestrasBloqueDispositivo al
// ritmo de su reloj, y una emulación que entrega un cuadro cada 20 ms con temblor.
struct Simulacion {
  double tasa = 22050;      // muestras por segundo del reloj del dispositivo
  double temblor = 0.003;   // cada entrega llega hasta 3 ms tarde
  std::vector<int> parones;  // cuadros tras los que el anfitrión se para 60 ms
  int64_t encola = 0, entran = 0, salen = 0, tomadas = 0;
  int64_t maximo = 0, cortes = 0, vaciados = 0;

  void Corre(double segundos) {
    std::mt19937 azar(7);
    std::uniform_real_distribution<double> tarde(0, temblor);
    int media = -1;
    std::vector<uint8_t> bloque(kMuestrasCuadroSonido), estirado(2 * kMuestrasCuadroSonido);
    double reloj = 0, siguientetoma = 0;
    const double periodotoma = kMuestrasBloqueDispositivo / tasa;
    const auto TomaHasta = [&](double t) {
      for (; siguientetoma <= t; siguientetoma += periodotoma) {
        if (encola < kMuestrasBloqueDispositivo && entran > 0) ++cortes;
        tomadas += std::min<int64_t>(encola, kMuestrasBloqueDispositivo);
        encola -= std::min<int64_t>(encola, kMuestrasBloqueDispositivo);
      }
    };
    for (int cuadro = 0; reloj < segundos; ++cuadro) {
      const double entrega = reloj + tarde(azar);
      TomaHasta(entrega);
      const PasoCola paso = DecideBloque(media, static_cast<int>(encola), kMuestrasCuadroSonido);
      media = paso.media;
      if (paso.vacia) {
        encola = 0;
        ++vaciados;
      }
      EstiraBloque(bloque.data(), kMuestrasCuadroSonido, estirado.data(), paso.salen);
      encola += paso.salen;
      entran += kMuestrasCuadroSonido;
      salen += paso.salen;
      if (reloj > 1) maximo = std::max(maximo, encola);  // pasado el arranque
      // Como el bucle de cuadros: hasta un cuadro tarde se recupera; más, se pierde.
      reloj += 0.020;
      if (std::find(parones.begin(), parones.end(), cuadro) != parones.end()) reloj += 0.060;
    }
  }
};

TEST(ColaSonido, AlRitmoConTemblorNoSeCortaYLaColaQuedaBaja) {
  Simulacion s;
  s.Corre(60);
  EXPECT_EQ(s.cortes, 0);
  EXPECT_EQ(s.vaciados, 0);
  // Tras entregar, ninguna muestra espera en la cola más de 40 ms.
  EXPECT_LT(s.maximo, 2 * kMuestrasCuadroSonido);
  // A la larga no se pierde ni se inventa sonido: lo que sale es lo que entra, salvo el
  // primer bloque estirado y lo que quede en la cola.
  EXPECT_LE(std::abs(s.salen - s.entran), kColaObjetivo + kColaMaxima);
}

TEST(ColaSonido, UnRelojDelDispositivoDistintoSeSigueSinCortesNiSaltos) {
  for (const double error : {-0.002, -0.0005, 0.0005, 0.002}) {
    Simulacion s;
    s.tasa = 22050 * (1 + error);
    s.Corre(60);
    EXPECT_EQ(s.cortes, 0) << error;
    EXPECT_EQ(s.vaciados, 0) << error;
    // Lo que el dispositivo se llevó de más o de menos salió de estirar o encoger, no de
    // tirar ni de repetir cuadros.
    EXPECT_NEAR(static_cast<double>(s.salen), static_cast<double>(s.entran) * (1 + error),
                kColaObjetivo + kColaMaxima)
        << error;
  }
}

TEST(ColaSonido, TrasUnParonSeCortaUnaVezYVuelveASuRitmo) {
  Simulacion s;
  s.parones = {500, 1500};
  s.Corre(60);
  // Cada parón de 60 ms vacía la cola: un corte (o dos, si el dispositivo pidió dos bloques en
  // él), y se empieza de nuevo; después, nada.
  EXPECT_GE(s.cortes, 2);
  EXPECT_LE(s.cortes, 2 * 6);
  EXPECT_EQ(s.vaciados, 0);  // vacía ya, no hace falta vaciarla
  EXPECT_LE(std::abs(s.salen - s.entran), 3 * (kColaObjetivo + kColaMaxima));
}

TEST(ColaSonido, UnBloqueEstiradoOEncogidoConservaSuForma) {
  // Un pitido cuadrado: tramos de 11 y 12 muestras altas y bajas.
  std::vector<uint8_t> bloque(kMuestrasCuadroSonido);
  for (int i = 0; i < kMuestrasCuadroSonido; ++i) bloque[i] = (i * 2 / 23) % 2 ? 159 : 128;
  for (const int salen : {kMuestrasCuadroSonido, kMuestrasCuadroSonido - kAjusteMaximo,
                          kMuestrasCuadroSonido + kAjusteMaximo, 2 * kMuestrasCuadroSonido}) {
    std::vector<uint8_t> estirado(salen);
    EstiraBloque(bloque.data(), kMuestrasCuadroSonido, estirado.data(), salen);
    if (salen == kMuestrasCuadroSonido) {
      EXPECT_EQ(estirado, bloque);
    }
    // Empieza y acaba igual, y cada flanco cae donde le toca a la nueva escala (a media
    // muestra), con los mismos valores: ni se inventan ni se pierden tramos.
    EXPECT_EQ(estirado.front(), bloque.front()) << salen;
    EXPECT_EQ(estirado.back(), bloque.back()) << salen;
    std::vector<double> flancos, esperados;
    for (int i = 1; i < kMuestrasCuadroSonido; ++i) {
      if (bloque[i] != bloque[i - 1]) esperados.push_back(1.0 * i * salen / kMuestrasCuadroSonido);
    }
    for (int i = 1; i < salen; ++i) {
      EXPECT_TRUE(estirado[i] == 128 || estirado[i] == 159);
      if (estirado[i] != estirado[i - 1]) flancos.push_back(i);
    }
    ASSERT_EQ(flancos.size(), esperados.size()) << salen;
    for (size_t f = 0; f < flancos.size(); ++f) EXPECT_NEAR(flancos[f], esperados[f], 1.0) << salen;
  }
}

TEST(ColaSonido, EnEstereoCadaMuestraLlevaSusDosLadosJuntos) {
  // La izquierda cuenta 0, 1, 2...; la derecha, lo mismo más 100: estirado o no, cada muestra
  // sigue siendo una pareja de la misma muestra de origen.
  std::vector<uint8_t> bloque(2 * kMuestrasCuadroSonido);
  for (int i = 0; i < kMuestrasCuadroSonido; ++i) {
    bloque[2 * i] = static_cast<uint8_t>(i);
    bloque[2 * i + 1] = static_cast<uint8_t>(i + 100);
  }
  for (const int salen : {kMuestrasCuadroSonido, kMuestrasCuadroSonido + kAjusteMaximo}) {
    std::vector<uint8_t> mono(salen), estirado(2 * salen);
    std::vector<uint8_t> izquierda(kMuestrasCuadroSonido);
    for (int i = 0; i < kMuestrasCuadroSonido; ++i) izquierda[i] = bloque[2 * i];
    EstiraBloque(izquierda.data(), kMuestrasCuadroSonido, mono.data(), salen);
    EstiraBloque(bloque.data(), kMuestrasCuadroSonido, estirado.data(), salen, 2);
    for (int i = 0; i < salen; ++i) {
      EXPECT_EQ(estirado[2 * i], mono[i]) << i;  // las mismas que a un canal
      EXPECT_EQ(estirado[2 * i + 1], static_cast<uint8_t>(estirado[2 * i] + 100)) << i;
    }
  }
}

}  // namespace
}  // namespace velmora::plataforma

namespace velmora::plataforma {
namespace {

TEST(ColaSonido, ElVolumenAcercaLasMuestrasAlCentro) {
  struct Caso {
    int volumen;
    std::array<uint8_t, 4> esperadas;  // de 128, 159, 97 y 255
  };
  const Caso casos[] = {
      {100, {128, 159, 97, 255}}, {50, {128, 143, 113, 191}}, {0, {128, 128, 128, 128}},
      {-5, {128, 128, 128, 128}}, {130, {128, 159, 97, 255}},
  };
  for (const Caso& c : casos) {
    std::array<uint8_t, 4> m = {128, 159, 97, 255};
    AplicaVolumen(m.data(), 4, c.volumen);
    EXPECT_EQ(m, c.esperadas) << c.volumen;
  }
}

}  // namespace
}  // namespace velmora::plataforma
