// El procesador solo, sobre una memoria plana de 64 KB sin pantalla, puertos ni plataforma:
// lo que pide a su máquina son las escrituras, los puertos y el fin de cuadro.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <utility>
#include <vector>

#include "z80/ciclo.h"

namespace velmora::prueba {

struct MemoriaPlana {
  MemoriaPlana() { cpu.tciclosporcuadro = 70000; }  // la cifra del modelo del programa
  Z80 cpu;
  std::array<uint8_t, 65536> memoria{};
  std::vector<std::pair<uint16_t, uint8_t>> escrituras;
  std::vector<std::pair<uint8_t, uint8_t>> salidas;
  int cuadros = 0;
};

void EscribeMemoria(MemoriaPlana& m, uint16_t direccion, uint8_t valor) {
  m.memoria[direccion] = valor;
  m.escrituras.emplace_back(direccion, valor);
}
uint8_t LeePuerto(MemoriaPlana& m, uint8_t puerto) {
  return static_cast<uint8_t>(puerto + m.cpu.A);
}
void EscribePuerto(MemoriaPlana& m, uint8_t puerto, uint8_t valor) {
  m.salidas.emplace_back(puerto, valor);
}
void FinDeCuadro(MemoriaPlana& m) {
  ++m.cuadros;
  m.cpu.tciclos = 0;
  m.cpu.tciclosprevios = 0;
}

// El bucle del cuadro corre sobre una vista de su máquina: aquí, la memoria plana misma.
struct VistaPlana {
  explicit VistaPlana(MemoriaPlana& m) : plana(m), cpu(m.cpu), memoria(m.memoria) {}
  void Devuelve() {}
  MemoriaPlana& plana;
  Z80& cpu;
  std::array<uint8_t, 65536>& memoria;
};
void EscribeMemoria(VistaPlana& v, uint16_t direccion, uint8_t valor) {
  EscribeMemoria(v.plana, direccion, valor);
}
uint8_t LeePuerto(VistaPlana& v, uint8_t puerto) { return LeePuerto(v.plana, puerto); }
void EscribePuerto(VistaPlana& v, uint8_t puerto, uint8_t valor) {
  EscribePuerto(v.plana, puerto, valor);
}
void FinDeCuadro(VistaPlana& v) { FinDeCuadro(v.plana); }

namespace {

TEST(MemoriaPlana, ElProcesadorEscribeYUsaLosPuertosPorSuMaquina) {
  MemoriaPlana m;
  // LD SP,0; LD HL,0x8000; LD (HL),0x42; PUSH HL; IN A,(0x10); OUT (0x20),A; HALT
  const uint8_t programa[] = {0x31, 0x00, 0x00, 0x21, 0x00, 0x80, 0x36,
                              0x42, 0xE5, 0xDB, 0x10, 0xD3, 0x20, 0x76};
  std::copy(std::begin(programa), std::end(programa), m.memoria.begin());
  for (int i = 0; i < 7; ++i) z80::EjecutaInstruccion(m);

  const std::vector<std::pair<uint16_t, uint8_t>> escrituras = {
      {0x8000, 0x42}, {0xFFFF, 0x80}, {0xFFFE, 0x00}};
  EXPECT_EQ(m.escrituras, escrituras);
  // IN A,(n) lee el puerto con A de antes (0): 0x10; OUT lo saca por el 0x20.
  EXPECT_EQ(m.salidas, (std::vector<std::pair<uint8_t, uint8_t>>{{0x20, 0x10}}));
  EXPECT_EQ(m.cpu.tciclos, 10 + 10 + 10 + 11 + 11 + 11 + 4);
  EXPECT_EQ(m.cpu.enhalt, 1);
}

TEST(MemoriaPlana, UnCuadroAcabaEnSuFinDeCuadro) {
  MemoriaPlana m;  // todo NOP: 17.500 instrucciones de 4 T-estados por cuadro
  z80::EjecutaCuadroEn<VistaPlana>(m, false);
  EXPECT_EQ(m.cuadros, 1);
  EXPECT_EQ(m.cpu.PC, 17500);
  EXPECT_EQ(m.cpu.R, 17500 % 256);
  EXPECT_TRUE(m.escrituras.empty());
}

}  // namespace
}  // namespace velmora::prueba
