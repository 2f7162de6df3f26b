// Lo que cuestan los grupos ED, DD y FD: copias de bloque largas (también a la pantalla) y
// una tanda de instrucciones con índice, en T-estados emulados por segundo.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <initializer_list>
#include <memory>

#include "maquina/ejecuta.h"
#include "maquina/maquina.h"

namespace velmora {
namespace {

std::unique_ptr<Maquina> MaquinaConPrograma(uint16_t origen, std::initializer_list<uint8_t> bytes) {
  auto m = std::make_unique<Maquina>();
  ReiniciaZ80(*m);
  m->cpu.IFF = 0;  // sin interrupciones: los bloques cruzan el fin de cuadro sin cortarse
  for (uint8_t b : bytes) m->memoria[origen++] = b;
  return m;
}

// LDIR de destino a origen, n bytes por vuelta del banco.
void CopiaDeBloque(benchmark::State& estado, uint16_t destino, uint16_t n) {
  auto m = MaquinaConPrograma(0x7000, {0xED, 0xB0});
  int64_t tciclos = 0;
  for (auto _ : estado) {
    m->cpu.PC = 0x7000;
    m->cpu.H = 0x80;
    m->cpu.L = 0x00;
    m->cpu.D = static_cast<uint8_t>(destino >> 8);
    m->cpu.E = static_cast<uint8_t>(destino);
    m->cpu.B = static_cast<uint8_t>(n >> 8);
    m->cpu.C = static_cast<uint8_t>(n);
    m->cpu.tciclos = m->cpu.tciclosprevios = 0;
    EjecutaInstruccion(*m);
    tciclos += 21 * (n - 1) + 16;
  }
  estado.SetBytesProcessed(estado.iterations() * n);
  estado.counters["Testados/s"] =
      benchmark::Counter(static_cast<double>(tciclos), benchmark::Counter::kIsRate);
}

void LDIRenMemoria(benchmark::State& estado) { CopiaDeBloque(estado, 0xC000, 0x4000); }
BENCHMARK(LDIRenMemoria);

void LDIRaLaPantalla(benchmark::State& estado) { CopiaDeBloque(estado, 0x4000, 6912); }
BENCHMARK(LDIRaLaPantalla);

// Un bucle típico de juego con IX e IY: lee, suma, guarda, rota y avanza los índices.
void TandaConIndice(benchmark::State& estado) {
  auto m = MaquinaConPrograma(0x7000, {
                                          0xDD, 0x7E, 0x00,        // LD A,(IX+0)
                                          0xFD, 0x86, 0x01,        // ADD A,(IY+1)
                                          0xDD, 0x77, 0x02,        // LD (IX+2),A
                                          0xDD, 0xCB, 0x03, 0x06,  // RLC (IX+3)
                                          0xFD, 0xCB, 0x04, 0x7E,  // BIT 7,(IY+4)
                                          0xDD, 0x8C,              // ADC A,IXH
                                          0xDD, 0x23,              // INC IX
                                          0xFD, 0x2B,              // DEC IY
                                      });
  m->cpu.IX = 0x9000;
  m->cpu.IY = 0xA000;
  const auto Tanda = [&m] {
    m->cpu.PC = 0x7000;
    for (int i = 0; i < 8; ++i) EjecutaInstruccion(*m);
  };
  Tanda();
  const int32_t portanda = m->cpu.tciclos;  // lo que cuesta una tanda
  for (auto _ : estado) Tanda();
  const int64_t tciclos = estado.iterations() * portanda;
  estado.SetItemsProcessed(estado.iterations() * 8);
  estado.counters["Testados/s"] =
      benchmark::Counter(static_cast<double>(tciclos), benchmark::Counter::kIsRate);
}
BENCHMARK(TandaConIndice);

}  // namespace
}  // namespace velmora
