// Velocidad del procesador: un programa fijo que mezcla aritmética, índices, bloques y
// escrituras en pantalla, cuadro a cuadro con la plataforma sin ventana (reloj virtual, sin
// esperas de verdad). Da los T-estados emulados por segundo y las veces el tiempo real.
#include <benchmark/benchmark.h>

#include <array>
#include <cstdint>
#include <memory>

#include "platform/sin_ventana.h"
#include "maquina/ejecuta.h"
#include "maquina/maquina.h"

namespace velmora {
namespace {

constexpr double kHzZ80 = 3'500'000.0;

// clang-format off
constexpr std::array<uint8_t, 0x50> kPrograma = {  // en 0x8000
    0x31, 0x00, 0xFF,        // LD SP,0xFF00
    0x21, 0x00, 0x40,        // LD HL,0x4000
    0xDD, 0x21, 0x00, 0xA0,  // LD IX,0xA000
    0xFD, 0x21, 0x00, 0xA1,  // LD IY,0xA100
    // exterior (0x800E)
    0x11, 0x00, 0x90,        // LD DE,0x9000
    0x06, 0x00,              // LD B,0
    // bucle (0x8013)
    0x1A,                    // LD A,(DE)
    0x80,                    // ADD A,B
    0xAE,                    // XOR (HL)
    0x77,                    // LD (HL),A       a la pantalla
    0xDD, 0x86, 0x05,        // ADD A,(IX+5)
    0xDD, 0x77, 0x06,        // LD (IX+6),A
    0xFD, 0x8E, 0x02,        // ADC A,(IY+2)
    0xCB, 0x3F,              // SRL A
    0xCB, 0x46,              // BIT 0,(HL)
    0x23,                    // INC HL
    0x13,                    // INC DE
    0xDD, 0x23,              // INC IX
    0x07,                    // RLCA
    0xFE, 0x80,              // CP 0x80
    0x38, 0x01,              // JR C,+1
    0x3C,                    // INC A
    0x12,                    // LD (DE),A
    0x10, 0xE2,              // DJNZ bucle
    0xC5,                    // PUSH BC
    0xE5,                    // PUSH HL
    0x21, 0x00, 0x90,        // LD HL,0x9000
    0x11, 0x00, 0xB0,        // LD DE,0xB000
    0x01, 0x00, 0x01,        // LD BC,0x0100
    0xED, 0xB0,              // LDIR
    0xE1,                    // POP HL
    0xC1,                    // POP BC
    0xCD, 0x00, 0x81,        // CALL 0x8100
    0x7C,                    // LD A,H          HL sigue dentro del mapa de la pantalla
    0xE6, 0x17,              // AND 0x17
    0xF6, 0x40,              // OR 0x40
    0x67,                    // LD H,A
    0xDD, 0x21, 0x00, 0xA0,  // LD IX,0xA000
    0xC3, 0x0E, 0x80,        // JP exterior
};
constexpr std::array<uint8_t, 8> kSubrutina = {  // en 0x8100
    0x3E, 0x12,  // LD A,0x12
    0x27,        // DAA
    0xD6, 0x05,  // SUB 5
    0xED, 0x44,  // NEG
    0xC9,        // RET
};
constexpr std::array<uint8_t, 4> kInterrupcion = {  // en 0x0038
    0xF5,  // PUSH AF
    0xF1,  // POP AF
    0xFB,  // EI
    0xC9,  // RET
};
// clang-format on

template <size_t N>
void Coloca(Maquina& m, uint16_t direccion, const std::array<uint8_t, N>& bytes) {
  for (uint8_t b : bytes) m.memoria[direccion++] = b;
}

void BancoCuadros(benchmark::State& estado) {
  plataforma::SinVentana plataforma;
  auto m = std::make_unique<Maquina>();
  ReiniciaZ80(*m);
  m->plataforma = &plataforma;
  Coloca(*m, 0x8000, kPrograma);
  Coloca(*m, 0x8100, kSubrutina);
  Coloca(*m, 0x0038, kInterrupcion);
  m->cpu.IM = 1;
  m->cpu.PC = 0x8000;

  for (auto _ : estado) {
    EjecutaCuadro(*m);
  }
  const double cuadros = static_cast<double>(estado.iterations());
  estado.counters["tciclos_por_segundo"] =
      benchmark::Counter(cuadros * kTciclosPorCuadro, benchmark::Counter::kIsRate);
  estado.counters["veces_tiempo_real"] =
      benchmark::Counter(cuadros * kTciclosPorCuadro / kHzZ80, benchmark::Counter::kIsRate);
}
BENCHMARK(BancoCuadros)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace velmora
