// La imagen del cartucho: las rutinas de sus direcciones fijas hacen lo suyo y cada zona
// está donde debe.
#include <gtest/gtest.h>

#include <algorithm>

#include "apoyo/maquina_de_prueba.h"
#include "maquina/carga.h"
#include "memory/imagenes.h"

namespace velmora {
namespace {

struct CartuchoCargado {
  std::unique_ptr<Maquina> m = prueba::NuevaMaquina();
  CartuchoCargado() { CargaCartucho(*m); }

  // Llama a la rutina de direccion con una vuelta a 0xFF00 y la ejecuta hasta que vuelve.
  void Llama(uint16_t direccion) {
    m->cpu.SP = 0xFFF0;
    m->memoria[0xFFF0] = 0x00;
    m->memoria[0xFFF1] = 0xFF;
    m->cpu.PC = direccion;
    for (int i = 0; i < 200 && m->cpu.PC != 0xFF00; ++i) EjecutaInstruccion(*m);
    ASSERT_EQ(m->cpu.PC, 0xFF00) << "la rutina de " << direccion << " no vuelve";
  }
};

TEST(ImagenDelCartucho, DireccionCeldaDaLaPrimeraLineaDeCadaCelda) {
  struct Caso {
    uint8_t fila, columna;
    uint16_t direccion;
  };
  const Caso casos[] = {{0, 0, 0x4000},   {0, 31, 0x401F},  {7, 31, 0x40FF}, {8, 0, 0x4800},
                        {12, 5, 0x4885},  {16, 0, 0x5000},  {23, 31, 0x50FF}};
  CartuchoCargado c;
  for (const Caso& caso : casos) {
    c.m->cpu.L = caso.fila;
    c.m->cpu.H = caso.columna;
    c.m->cpu.D = 0x12;
    c.m->cpu.E = 0x34;
    c.Llama(0x0004);
    EXPECT_EQ(HL(c.m->cpu), caso.direccion) << int(caso.fila) << "," << int(caso.columna);
    EXPECT_EQ(DE(c.m->cpu), 0x1234) << "DireccionCelda conserva DE";
  }
}

TEST(ImagenDelCartucho, LaRutinaDe0x3401PoneElModo2ConSuVector) {
  CartuchoCargado c;
  c.m->cpu.IFF = 0;
  c.Llama(0x3401);
  EXPECT_EQ(c.m->cpu.I, 0x33);
  EXPECT_EQ(c.m->cpu.IM, 2);
  EXPECT_EQ(c.m->cpu.IFF, 1);
  // El vector, en I × 256 + 0xFF: el manejador de 0x340B.
  EXPECT_EQ(c.m->memoria[0x33FF] | c.m->memoria[0x3400] << 8, 0x340B);
}

// (Sonando hasta el cuadro, además le acaba el semiperiodo: véase interrupcion.asm.)
TEST(ImagenDelCartucho, ElManejadorCuentaElCuadroYVuelve) {
  CartuchoCargado c;
  c.m->memoria[0x5B00] = 0xFF;
  c.m->memoria[0x5B01] = 0x00;
  const uint8_t a = 0x5A;
  c.m->cpu.A = a;
  c.m->cpu.H = 0x11;
  c.m->cpu.L = 0x22;
  c.m->cpu.D = 0x33;
  c.m->cpu.E = 0x44;
  c.Llama(0x340B);
  EXPECT_EQ(c.m->memoria[0x5B00] | c.m->memoria[0x5B01] << 8, 0x0100);
  EXPECT_EQ(c.m->cpu.A, a);
  EXPECT_EQ(HL(c.m->cpu), 0x1122);
  EXPECT_EQ(DE(c.m->cpu), 0x3344);
  EXPECT_EQ(c.m->cpu.IFF, 1);
}

TEST(ImagenDelCartucho, LaZonaDeTrabajoVaACeroYLaPortadaEnLaPantalla) {
  CartuchoCargado c;
  const auto& mem = c.m->memoria;
  EXPECT_TRUE(std::all_of(mem.begin() + 0x7000, mem.begin() + 0x8800, [](uint8_t b) { return b == 0; }));
  // La portada: los atributos no son todos iguales (hay dibujo) y «PULSA UNA TECLA» parpadea.
  EXPECT_GT(std::count_if(mem.begin() + 0x5800, mem.begin() + 0x5B00, [](uint8_t a) { return a != 0; }), 200);
  EXPECT_TRUE(std::any_of(mem.begin() + 0x5800 + 22 * 32, mem.begin() + 0x5800 + 23 * 32,
                          [](uint8_t a) { return a & 0x80; }));
}

}  // namespace
}  // namespace velmora
