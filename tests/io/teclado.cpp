// La matriz del teclado leída por el puerto 0xFE.
#include "io/teclado.h"

#include <gtest/gtest.h>

#include <array>
#include <string>
#include <utility>
#include <vector>

#include "apoyo/maquina_de_prueba.h"
#include "io/teclas_virtuales.h"
#include "maquina/puertos.h"

namespace velmora {
namespace {

// Marks PC keys as pressed, puts the port's high byte in a CPU register and compares what
// LeePuerto returns. On 0xFE each 0 bit of the high byte selects a half-row of five keys, and a
// pressed key in a selected half-row clears its bit, so an idle read gives 0xFF. On 0x1F the
// Kempston byte comes back instead, with 1 for pressed. The high byte is taken from A, or from B
// when altopuerto is 2.
struct CasoTeclado {
  std::string que;
  std::vector<uint8_t> teclas;
  uint8_t alto;
  uint8_t esperado;
  uint8_t puerto = 0xFE;
};

TEST(LeePuerto, MatrizDelSpectrum) {
  // Half-rows combine by AND. Z clears bit 1 and V bit 4 of the one chosen by 0xFE, so 0xFF loses
  // 0x12 and gives 0xED. A PC key may press two Spectrum keys: the left cursor shows CAPS SHIFT
  // under 0xFE and 5 under 0xF7.
  const CasoTeclado casos[] = {
      {"nada pulsado", {}, 0xFE, 0xFF},
      {"todas las semifilas, nada pulsado", {}, 0x00, 0xFF},
      {"mayúsculas", {VK_SHIFT}, 0xFE, 0xFE},
      {"Z y V", {'Z', 'V'}, 0xFE, 0xED},
      {"cursor izquierda: CAPS SHIFT", {VK_LEFT}, 0xFE, 0xFE},
      {"cursor izquierda: 5", {VK_LEFT}, 0xF7, 0xEF},
      {"cursor arriba: 7", {VK_UP}, 0xEF, 0xF7},
      {"retroceso: 0", {VK_BACK}, 0xEF, 0xFE},
      {"punto: SYMBOL SHIFT y M", {VK_OEM_PERIOD}, 0x7F, 0xF9},
      {"coma: SYMBOL SHIFT y N", {VK_OEM_COMMA}, 0x7F, 0xF5},
      {"Intro", {VK_RETURN}, 0xBF, 0xFE},
      {"H fuera de las semifilas elegidas", {'H'}, 0x7F, 0xFF},
      {"otro puerto", {VK_SHIFT}, 0x00, 0x00, 0x1F},
      // Dos teclas en el mismo bit siguen dándolo pulsado.
      {"A y Q con todas las semifilas", {'A', 'Q'}, 0x00, 0xFE},
      {"mayúsculas y cursor izquierda", {VK_SHIFT, VK_LEFT}, 0xFE, 0xFE},
      {"todas las de CAPS SHIFT",
       {VK_SHIFT, VK_DOWN, VK_LEFT, VK_RIGHT, VK_UP, VK_BACK},
       0xFE,
       0xFE},
  };
  for (const CasoTeclado& caso : casos) {
    auto m = prueba::NuevaMaquina();
    // The index is the virtual key code, which for letters and digits is their ASCII code, with
    // letters in upper case.
    for (uint8_t t : caso.teclas) m->teclado.pulsada[t] = true;
    m->cpu.A = caso.alto;
    EXPECT_EQ(LeePuerto(*m, caso.puerto), caso.esperado) << caso.que;
  }
}

// Las 40 teclas, cada una en su semifila y su bit como los da el circuito del Spectrum (la
// semifila se elige con un bit del byte alto a 0; el bit 0 es la tecla de fuera): sola, sólo
// ella, y en las otras siete semifilas, nada.
TEST(LeePuerto, CadaUnaDeLasCuarentaTeclasEnSuSitio) {
  const std::pair<uint8_t, std::array<uint8_t, 5>> semifilas[] = {
      {0xFE, {VK_SHIFT, 'Z', 'X', 'C', 'V'}},
      {0xFD, {'A', 'S', 'D', 'F', 'G'}},
      {0xFB, {'Q', 'W', 'E', 'R', 'T'}},
      {0xF7, {'1', '2', '3', '4', '5'}},
      {0xEF, {'0', '9', '8', '7', '6'}},
      {0xDF, {'P', 'O', 'I', 'U', 'Y'}},
      {0xBF, {VK_RETURN, 'L', 'K', 'J', 'H'}},
      {0x7F, {VK_SPACE, VK_CONTROL, 'M', 'N', 'B'}},
  };
  for (const auto& [alto, teclas] : semifilas) {
    for (int bit = 0; bit < 5; ++bit) {
      auto m = prueba::NuevaMaquina();
      m->teclado.pulsada[teclas[bit]] = true;
      for (const auto& [otra, nada] : semifilas) {
        m->cpu.A = otra;
        const uint8_t esperado = otra == alto ? static_cast<uint8_t>(0xFF & ~(1 << bit)) : 0xFF;
        EXPECT_EQ(LeePuerto(*m, 0xFE), esperado)
            << "tecla " << int{teclas[bit]} << " leída con " << std::hex << int{otra};
      }
    }
  }
}

// Los joysticks de teclas son las teclas 6-0 y 1-5: valen en toda lectura que elija su
// semifila, también la de «alguna tecla» con el byte alto a 0.
TEST(LeePuerto, JoysticksDeTeclasEnTodaLecturaDeSuSemifila) {
  // High bytes with several 0 bits read several half-rows at once: 0xEE selects those of bits 0
  // and 4. 0x10 is the reverse, selecting all but bit 4's, so the numeric keypad disappears.
  const CasoTeclado casos[] = {
      {"0 del teclado numérico", {VK_NUMPAD0}, 0xEF, 0xFE},
      {"4 del teclado numérico", {VK_NUMPAD4}, 0xEF, 0xFD},
      {"2 del teclado numérico: sólo el bit 2", {VK_NUMPAD2}, 0xEF, 0xFB},
      {"3 del teclado numérico", {VK_NUMPAD3}, 0xEF, 0xF7},
      {"1 del teclado numérico: el bit 4", {VK_NUMPAD1}, 0xEF, 0xEF},
      {"teclado numérico con dos semifilas", {VK_NUMPAD0}, 0xEE, 0xFE},
      {"teclado numérico con todas las semifilas", {VK_NUMPAD2}, 0x00, 0xFB},
      {"teclado numérico sin su semifila", {VK_NUMPAD0}, 0x10, 0xFF},
      {"teclado numérico con la semifila de F1", {VK_NUMPAD0}, 0xF7, 0xFF},
      {"0 y el 0 del teclado numérico", {'0', VK_NUMPAD0}, 0xEF, 0xFE},
      {"F1", {VK_F1}, 0xF7, 0xFE},
      {"F2", {VK_F2}, 0xF7, 0xFD},
      {"F5", {VK_F5}, 0xF7, 0xFB},
      {"F6", {VK_F6}, 0xF7, 0xF7},
      {"F7", {VK_F7}, 0xF7, 0xEF},
      {"F7 y el cursor izquierda (5)", {VK_F7, VK_LEFT}, 0xF7, 0xEF},
      {"F1 con dos semifilas", {VK_F1}, 0xF6, 0xFE},
      {"F7 con todas las semifilas", {VK_F7}, 0x00, 0xEF},
      {"F5 sin su semifila", {VK_F5}, 0x08, 0xFF},
  };
  for (const CasoTeclado& caso : casos) {
    auto m = prueba::NuevaMaquina();
    for (uint8_t t : caso.teclas) m->teclado.pulsada[t] = true;
    m->cpu.A = caso.alto;
    EXPECT_EQ(LeePuerto(*m, caso.puerto), caso.esperado) << caso.que;
  }
}

TEST(LeePuerto, LaInterfazKempstonDaSusBitsEnEl0x1F) {
  struct CasoKempston {
    uint8_t kempston;
    uint8_t alto;
  };
  // Sin nada, 0; con lo que sea pulsado, sus bits, con cualquier byte alto y sin teclas.
  const CasoKempston casos[] = {
      {0, 0x00},
      {kKempstonDerecha, 0xFF},
      {kKempstonIzquierda | kKempstonFuego, 0x00},
      {kKempstonAbajo, 0xEF},
      {kKempstonArriba | kKempstonDerecha | kKempstonFuego, 0x7F},
  };
  for (const CasoKempston& c : casos) {
    auto m = prueba::NuevaMaquina();
    // These keys would clear bits in a matrix read; on 0x1F they must leave the Kempston byte
    // untouched.
    m->teclado.pulsada[VK_NUMPAD0] = true;
    m->teclado.pulsada['A'] = true;
    m->teclado.kempston = c.kempston;
    m->cpu.A = c.alto;
    EXPECT_EQ(LeePuerto(*m, 0x1F), c.kempston) << int{c.kempston};
    // El teclado no lo ve, ni la Kempston se ve en otro puerto.
    m->teclado.pulsada['A'] = false;
    m->teclado.pulsada[VK_NUMPAD0] = false;
    // Selects all the half-rows while kempston keeps its value, so a joystick bit leaking into the
    // matrix would spoil the 0xFF.
    m->cpu.A = 0x00;
    EXPECT_EQ(LeePuerto(*m, 0xFE), 0xFF) << int{c.kempston};
    EXPECT_EQ(LeePuerto(*m, 0x3F), 0) << int{c.kempston};
  }
}

TEST(LeePuerto, ElByteAltoSaleDeBCuandoAltopuertoEs2) {
  auto m = prueba::NuevaMaquina();
  m->teclado.pulsada['A'] = true;
  // A selects no half-row and B selects the one holding the A key, so the result tells which
  // register was used: 0xFE from B, 0xFF from A.
  m->cpu.A = 0xFF;
  m->cpu.B = 0xFD;
  m->cpu.altopuerto = 2;
  EXPECT_EQ(LeePuerto(*m, 0xFE), 0xFE);
  m->cpu.altopuerto = 1;
  EXPECT_EQ(LeePuerto(*m, 0xFE), 0xFF);
}

}  // namespace
}  // namespace velmora
