// La ROM incrustada, arrancada sin ventana: llega a su pantalla de inicio y contesta a una línea
// de BASIC tecleada.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "apoyo/maquina_de_prueba.h"
#include "io/teclas_virtuales.h"
#include "maquina/carga.h"
#include "memory/imagenes.h"
#include "platform/sin_ventana.h"

namespace velmora {
namespace {

constexpr int kCuadroPrimeraTecla = 150;
constexpr int kCuadrosPorTecla = 8;  // cuatro pulsada y cuatro suelta

struct RomArrancada {
  std::unique_ptr<Maquina> m = prueba::NuevaMaquina();
  plataforma::SinVentana plataforma;
  std::vector<std::vector<uint8_t>> tecleo;  // un acorde de teclas del PC cada vez

  RomArrancada() {
    m->plataforma = &plataforma;
    CargaSpectrum(*m);
    m->cpu.PC = 0;
    plataforma.alatenderMensajes = [this](int cuadro, Teclado& teclado) {
      teclado.pulsada.fill(false);
      const int desde = cuadro - kCuadroPrimeraTecla;
      if (desde < 0 || desde % kCuadrosPorTecla >= kCuadrosPorTecla / 2) return;
      const size_t cual = static_cast<size_t>(desde / kCuadrosPorTecla);
      if (cual >= tecleo.size()) return;
      for (uint8_t tecla : tecleo[cual]) teclado.pulsada[tecla] = true;
    };
  }
  void HastaElCuadro(int cuadro) {
    while (plataforma.mensajesatendidos < cuadro) EjecutaInstruccion(*m);
  }
  // Los ocho bytes de la celda (fila, columna) de la pantalla.
  std::vector<uint8_t> Celda(int fila, int columna) const {
    const int primero = 0x4000 + (fila / 8) * 0x800 + (fila % 8) * 32 + columna;
    std::vector<uint8_t> bytes;
    for (int j = 0; j < 8; ++j) bytes.push_back(m->memoria[primero + 256 * j]);
    return bytes;
  }
  // El dibujo de un carácter en el juego de caracteres de la ROM (variable CHARS).
  std::vector<uint8_t> Dibujo(char c) const {
    const int chars = m->memoria[0x5C36] | m->memoria[0x5C37] << 8;
    const auto desde = m->memoria.begin() + chars + 8 * c;
    return {desde, desde + 8};
  }
};

TEST(ArranqueRom, LlegaASuPantallaYEscribeElResultadoDeUnaLinea) {
  RomArrancada rom;
  rom.HastaElCuadro(kCuadroPrimeraTecla - 10);

  // La pantalla de inicio: papel blanco y tinta negra, y algo escrito en las dos filas de abajo.
  EXPECT_TRUE(std::all_of(&rom.m->memoria[0x5800], &rom.m->memoria[0x5AC0],
                          [](uint8_t a) { return a == 0x38; }));
  EXPECT_TRUE(std::any_of(&rom.m->memoria[0x5000], &rom.m->memoria[0x5800],
                          [](uint8_t b) { return b != 0; }));
  EXPECT_TRUE(std::any_of(rom.plataforma.mapa.begin(), rom.plataforma.mapa.end(),
                          [](uint8_t b) { return b != 0x77; }));

  // PRINT 2+2 e Intro (SYMBOL SHIFT + K es el +). La ROM estándar escribe las palabras clave
  // con una tecla (la P en modo K es PRINT); OpenSE BASIC las quiere letra a letra.
  const std::string cual = RomIncrustada();
  const std::vector<uint8_t> mas = {VK_CONTROL, 'K'};
  if (cual.find("ROM estándar") != std::string::npos) {
    rom.tecleo = {{'P'}, {'2'}, mas, {'2'}, {VK_RETURN}};
  } else if (cual.find("OpenSE BASIC") != std::string::npos) {
    rom.tecleo = {{'P'}, {'R'}, {'I'}, {'N'}, {'T'}, {VK_SPACE}, {'2'}, mas, {'2'}, {VK_RETURN}};
  } else {
    GTEST_SKIP() << "No sé cómo se teclea en " << cual;
  }
  rom.HastaElCuadro(kCuadroPrimeraTecla + static_cast<int>(rom.tecleo.size()) * kCuadrosPorTecla +
                    25);
  EXPECT_EQ(rom.Celda(0, 0), rom.Dibujo('4'));
}

}  // namespace
}  // namespace velmora
