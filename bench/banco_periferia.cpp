// Lo que cuesta la periferia en el camino caliente: escribir en pantalla, leer el teclado,
// anotar muestras; y, fuera de él, cargar el cartucho.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>
#include <vector>

#include "io/teclado.h"
#include "maquina/carga.h"
#include "maquina/puertos.h"
#include "memory/imagenes.h"
#include "memory/memoria.h"
#include "sound/altavoz.h"
#include "formatos/constructor_senal.h"
#include "formatos/tzx.h"
#include "maquina/maquina.h"

namespace velmora {
namespace {

// The machine is built before the timed loop, so only the writes and the address step are
// measured.
void EscrituraFueraDePantalla(benchmark::State& estado) {
  auto m = std::make_unique<Maquina>();
  uint16_t d = 0x8000;
  for (auto _ : estado) {
    EscribeMemoria(*m, d, static_cast<uint8_t>(d));
    // The OR keeps d in the upper half: 0xFFFF + 1 is 0x10000, which ORed and cut to 16 bits gives
    // 0x8000, so no write reaches the screen.
    d = static_cast<uint16_t>(0x8000 | (d + 1));
  }
  benchmark::DoNotOptimize(m->memoria);
}
BENCHMARK(EscrituraFueraDePantalla);

void EscrituraDeMapa(benchmark::State& estado) {
  auto m = std::make_unique<Maquina>();
  int i = 0;
  for (auto _ : estado) {
    EscribeMemoria(*m, static_cast<uint16_t>(0x4000 + i), static_cast<uint8_t>(i));
    // After offset 6143 (0x57FF) it returns to 0x4000, so no write strays into the attributes.
    i = (i + 1) % 6144;
  }
  benchmark::DoNotOptimize(m->pantalla);
}
BENCHMARK(EscrituraDeMapa);

void EscrituraDeAtributo(benchmark::State& estado) {
  auto m = std::make_unique<Maquina>();
  int i = 0;
  for (auto _ : estado) {
    EscribeMemoria(*m, static_cast<uint16_t>(0x5800 + i), static_cast<uint8_t>(i));
    // Wraps after 0x5AFF, the last attribute.
    i = (i + 1) % 768;
  }
  benchmark::DoNotOptimize(m->pantalla);
}
BENCHMARK(EscrituraDeAtributo);

void LecturaDelTeclado(benchmark::State& estado) {
  auto m = std::make_unique<Maquina>();
  m->teclado.pulsada['Q'] = true;
  uint8_t alto = 0;
  for (auto _ : estado) {
    // A is the upper half of the port address in IN A,(n), where zero bits select keyboard rows;
    // alto wraps from 255 to 0, going through all 256 selections.
    m->cpu.A = alto++;
    benchmark::DoNotOptimize(LeePuerto(*m, 0xFE));
  }
}
BENCHMARK(LecturaDelTeclado);

// La misma lectura con una cinta sonando: un cargador lee cada 59 T-estados.
void LecturaConCintaSonando(benchmark::State& estado) {
  auto m = std::make_unique<Maquina>();
  ConstructorSenal senal;
  const std::vector<uint8_t> datos(49152, 0x5A);
  senal.BloqueNormal(datos, 1000);
  PonCinta(m->cinta.pletina, senal.Toma());
  for (auto _ : estado) {
    m->cpu.tciclos += 59;
    // The excess carries over: passing the end by 10 T starts the next frame at 10, so no tape
    // time is lost.
    if (m->cpu.tciclos >= kTciclosPorCuadro) {
      m->cpu.tciclos -= kTciclosPorCuadro;
      ++m->cinta.cuadro;
    }
    benchmark::DoNotOptimize(LeePuerto(*m, 0xFE));
    // Puts the same tape back with the clock stopped, so the timed reads keep finding signal.
    if (!CintaPorAcabar(m->cinta.pletina)) {
      estado.PauseTiming();
      PonCinta(m->cinta.pletina, m->cinta.pletina.cinta);
      estado.ResumeTiming();
    }
  }
}
BENCHMARK(LecturaConCintaSonando);

// Lo que cuesta leer las cintas más trabajosas: la de 521 bytes que tenía ocupado al programa
// 104 s (cien tonos de 65.535 pulsos de duración 0 en un bucle de 65.535 vueltas), y una que
// llega al tope de trabajo (un bucle de bloques de datos con un tiempo 0).
std::vector<uint8_t> CintaTrabajosa(int cual) {
  std::vector<uint8_t> b = {'Z', 'X', 'T', 'a', 'p', 'e', '!', 0x1A, 1, 20, 0x24, 0xFF, 0xFF};
  if (cual == 0) {
    for (int i = 0; i < 100; ++i) b.insert(b.end(), {0x12, 0, 0, 0xFF, 0xFF});
  } else {
    b.insert(b.end(), {0x14, 0x57, 0x03, 0, 0, 8, 0, 0, 0x00, 0x10, 0x00});
    b.resize(b.size() + 4096, 0xFF);
  }
  b.push_back(0x25);
  return b;
}

void LecturaDeCintaTrabajosa(benchmark::State& estado) {
  const std::vector<uint8_t> bytes = CintaTrabajosa(static_cast<int>(estado.range(0)));
  for (auto _ : estado) {
    CintaLeida cinta;
    std::string motivo;
    benchmark::DoNotOptimize(LeeTzx(bytes, cinta, motivo));
  }
}
BENCHMARK(LecturaDeCintaTrabajosa)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

void MuestreoDeUnCuadro(benchmark::State& estado) {
  Altavoz altavoz;
  for (auto _ : estado) {
    // Un tono que cambia cada 88 T-estados: el peor caso habitual de un efecto de sonido.
    for (int t = 0; t < 70000; t += 88) {
      // Even steps are low and odd ones high: t = 0 low, t = 88 high, 796 calls per frame.
      CambiaNivelAltavoz(altavoz, t, (t / 88) % 2 ? kNivelAlto : kNivelBajo);
    }
    // Without this rewind the sample index would carry over between iterations.
    altavoz.indicemuestra = 0;
    benchmark::DoNotOptimize(altavoz.muestras);
  }
}
BENCHMARK(MuestreoDeUnCuadro);

void CargaDelCartucho(benchmark::State& estado) {
  auto m = std::make_unique<Maquina>();
  // Every pass loads over the same machine, so its construction stays outside the measurement.
  for (auto _ : estado) CargaCartucho(*m);
  benchmark::DoNotOptimize(m->memoria);
}
BENCHMARK(CargaDelCartucho)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace velmora
