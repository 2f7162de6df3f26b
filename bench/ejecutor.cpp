// El cartucho en el ejecutor sin ventana, sin ritmo: cuadros por segundo y veces el tiempo
// real; y lo que cuesta componer un cuadro de la ventana.
#include <SDL2/SDL.h>
#include <benchmark/benchmark.h>

#include <array>
#include <memory>

#include "display/pantalla.h"
#include "interfaz/composicion.h"
#include "platform/sdl/dibujo_sdl.h"
#include "platform/sin_ventana.h"
#include "shell/arranque.h"
#include "shell/bucle.h"
#include "shell/programa.h"

namespace velmora {
namespace {

constexpr int64_t kCuadros = 500;

void CartuchoSinRitmo(benchmark::State& estado) {
  int64_t cuadros = 0;
  for (auto _ : estado) {
    plataforma::SinVentana p;
    auto programa = std::make_unique<Programa>();
    programa->maquina.plataforma = &p;
    PreparaArranque(*programa);
    ArrancaCartucho(*programa);
    cuadros += BuclePrincipal(*programa, Parada{kCuadros, false}).cuadros;
  }
  const double c = static_cast<double>(cuadros);
  estado.counters["cuadros_por_segundo"] = benchmark::Counter(c, benchmark::Counter::kIsRate);
  estado.counters["veces_tiempo_real"] = benchmark::Counter(c * 0.020, benchmark::Counter::kIsRate);
}
BENCHMARK(CartuchoSinRitmo)->Unit(benchmark::kMillisecond);

// Un refresco a pantalla completa con el pintor de software (el peor caso, sin tarjeta).
void ComposicionDeUnCuadro(benchmark::State& estado) {
  SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, 1024, 768, 32, SDL_PIXELFORMAT_ARGB8888);
  SDL_Renderer* pintor = SDL_CreateSoftwareRenderer(s);
  {
    plataforma::DibujoSDL dibujo(pintor, nullptr);
    Composicion composicion;
    MapaBorde borde;
    borde.color = 2;
    composicion.Refresca(nullptr, borde);
    std::array<uint8_t, kBytesMapa> mapa{};
    for (size_t i = 0; i < mapa.size(); ++i) mapa[i] = static_cast<uint8_t>(i);
    for (auto _ : estado) {
      dibujo.PonImagen(mapa.data());
      composicion.Compone(dibujo);
      benchmark::DoNotOptimize(s->pixels);
    }
  }
  SDL_DestroyRenderer(pintor);
  SDL_FreeSurface(s);
}
BENCHMARK(ComposicionDeUnCuadro)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace velmora
