// Lo que cuesta el AY en un cuadro del 128K: correr el chip hasta el final, mezclarlo con el
// altavoz en mono y en estéreo y empezar el cuadro siguiente, con la música que suele sonar
// (un reproductor que escribe sus catorce registros una vez por cuadro). «Veces el tiempo
// real» es sólo lo del AY: cuántos cuadros de 20 ms da por cada 20 ms del anfitrión.
#include <benchmark/benchmark.h>

#include <array>
#include <memory>

#include "sound/ay.h"
#include "sound/mezcla.h"

namespace velmora {
namespace {

struct Registros {
  std::array<uint8_t, 14> valores;
};

// Silencio: el chip recién encendido (periodos a 0, que cambian en cada paso sin oírse).
constexpr Registros kSilencio{{0, 0, 0, 0, 0, 0, 0, 0x3F, 0, 0, 0, 0, 0, 0}};
// Un tono: el La de 440 Hz en A.
constexpr Registros kUnTono{{252, 0, 0, 0, 0, 0, 0, 0x3E, 15, 0, 0, 0, 0, 0}};
// La música de siempre: tres tonos, ruido en C y la envolvente en B.
constexpr Registros kTresCanales{{252, 0, 0xC4, 1, 0x53, 0, 6, 0x1C, 13, 0x10, 11, 40, 0, 14}};
// Lo más caro: el tono más agudo en los tres canales, ruido en todos y la envolvente más rápida.
constexpr Registros kLoMasAgudo{{1, 0, 1, 0, 1, 0, 0, 0, 0x10, 15, 15, 1, 0, 8}};

void CuadroDelAY(benchmark::State& estado, Registros registros, Estereo estereo) {
  auto ay = std::make_unique<AY>();
  ReiniciaAY(*ay, 70908);
  std::array<uint8_t, kMuestrasPorCuadro> altavoz;
  altavoz.fill(kNivelBajo);
  std::array<uint8_t, kMuestrasPorCuadro> mono;
  std::array<uint8_t, 2 * kMuestrasPorCuadro> parejas;
  for (auto _ : estado) {
    // Como un reproductor en la interrupción: todos los registros al empezar el cuadro (la
    // forma de la envolvente sólo una vez, que escribirla la empieza de nuevo).
    for (uint8_t r = 0; r < 13; ++r) {
      SeleccionaRegistroAY(*ay, r);
      EscribeRegistroAY(*ay, 200 + 40 * r, registros.valores[r]);
    }
    if (ay->registros[kFormaEnvolvente] != registros.valores[13]) {
      SeleccionaRegistroAY(*ay, kFormaEnvolvente);
      EscribeRegistroAY(*ay, 800, registros.valores[13]);
    }
    AcabaCuadroAY(*ay);
    MezclaAY(altavoz, *ay, estereo, mono.data(), parejas.data());
    benchmark::DoNotOptimize(mono);
    benchmark::DoNotOptimize(parejas);
    EmpiezaCuadroAY(*ay);
  }
  estado.counters["veces_tiempo_real"] = benchmark::Counter(
      static_cast<double>(estado.iterations()) * 0.020, benchmark::Counter::kIsRate);
}
BENCHMARK_CAPTURE(CuadroDelAY, silencio, kSilencio, Estereo::ABC);
BENCHMARK_CAPTURE(CuadroDelAY, un_tono, kUnTono, Estereo::ABC);
BENCHMARK_CAPTURE(CuadroDelAY, un_tono_mono, kUnTono, Estereo::Mono);
BENCHMARK_CAPTURE(CuadroDelAY, tres_canales, kTresCanales, Estereo::ABC);
BENCHMARK_CAPTURE(CuadroDelAY, lo_mas_agudo, kLoMasAgudo, Estereo::ABC);

}  // namespace
}  // namespace velmora
