#include "platform/sdl/cola_sonido.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace velmora::plataforma {
namespace {

// Un dispositivo de mentira que toca 22.050 muestras por segundo con un reloj de milisegundos,
// y una emulación que entrega un bloque cada tanto, según el caso.
struct Simulacion {
  double encola = 0;  // bytes por tocar
  uint32_t minimo = UINT32_MAX, maximo = 0;  // hondura tras cada entrega
  int tirados = 0, rellenos = 0, cortes = 0;

  void PasaUnMilisegundo() {
    const double antes = encola;
    encola = std::max(0.0, encola - 22.05);
    if (antes > 0 && encola == 0) ++cortes;
  }
  void Entrega() {
    const DecisionCola d = DecideCola(static_cast<uint32_t>(encola));
    if (d.relleno) {
      encola += kBytesCuadroSonido;
      ++rellenos;
    }
    if (d.entrega) {
      encola += kBytesCuadroSonido;
    } else {
      ++tirados;
    }
    minimo = std::min(minimo, static_cast<uint32_t>(encola));
    maximo = std::max(maximo, static_cast<uint32_t>(encola));
  }
  // Diez segundos con un bloque cuando intervalo(n) diga que toca el n-ésimo.
  template <typename Intervalo>
  void Corre(Intervalo intervalo) {
    int siguiente = 0;
    for (int n = 0, ms = 0; ms < 10000; ++ms) {
      if (ms == siguiente) {
        Entrega();
        siguiente += intervalo(n++);
      }
      PasaUnMilisegundo();
    }
  }
};

TEST(ColaSonido, AlRitmoConTemblorLaColaQuedaEntreUnoYTresCuadrosSinCortes) {
  Simulacion s;
  // 20 ms de media, pero 15 y 25 alternados: el temblor de un sistema cargado.
  s.Corre([](int n) { return n % 2 ? 25 : 15; });
  EXPECT_GE(s.minimo, kBytesCuadroSonido);
  EXPECT_LE(s.maximo, kCuadrosMaximosEnCola * kBytesCuadroSonido);
  EXPECT_EQ(s.cortes, 0);
  EXPECT_EQ(s.rellenos, 1);  // sólo el primero, con la cola vacía
  EXPECT_EQ(s.tirados, 0);
}

TEST(ColaSonido, SiLaEmulacionSeAdelantaSeTiranBloquesYLaLatenciaNoPasaDe60ms) {
  Simulacion s;
  s.Corre([](int) { return 10; });  // el doble de deprisa
  EXPECT_LE(s.maximo, kCuadrosMaximosEnCola * kBytesCuadroSonido);  // 60 ms a 22.050 Hz
  EXPECT_GT(s.tirados, 400);
  EXPECT_EQ(s.cortes, 0);
}

TEST(ColaSonido, SiLaEmulacionSeRetrasaLaColaSeVaciaYSeRellenaSinPasarDeTres) {
  Simulacion s;
  s.Corre([](int) { return 30; });
  EXPECT_GE(s.minimo, kBytesCuadroSonido);
  EXPECT_LE(s.maximo, kCuadrosMaximosEnCola * kBytesCuadroSonido);
  EXPECT_GT(s.rellenos, 1);
  EXPECT_EQ(s.tirados, 0);
}

}  // namespace
}  // namespace velmora::plataforma
