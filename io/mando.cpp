/*
 * Turns what the gamepad holds down into one Kempston-style bit mask, then delivers it as that
 * byte or as Spectrum key presses. The mask's bit numbers index the key tables, so one loop serves
 * the three key-based modes. A separate name table converts modes to and from text.
 */
#include "io/mando.h"

#include <array>
#include <cctype>

#include "io/teclado.h"
#include "io/teclas_virtuales.h"

namespace velmora {

namespace {

struct NombreModo {
  std::string_view nombre;
  ModoMando modo;
};
constexpr std::array<NombreModo, 4> nombresmodo = {{{"kempston", ModoMando::Kempston},
                                                    {"sinclair1", ModoMando::Sinclair1},
                                                    {"sinclair2", ModoMando::Sinclair2},
                                                    {"cursores", ModoMando::Cursores}}};

// Las teclas de cada joystick en el orden de los bits de la Kempston: derecha, izquierda,
// abajo, arriba y fuego.
using TeclasJoystick = std::array<uint8_t, 5>;
// The order must match the kKempston bits: '7' sits at index 0 because bit 0 is right.
constexpr TeclasJoystick teclassinclair1 = {'7', '6', '8', '9', '0'};
constexpr TeclasJoystick teclassinclair2 = {'2', '1', '3', '4', '5'};
constexpr TeclasJoystick teclascursores = {'8', '5', '6', '7', '0'};

// Los bits de la Kempston (0 derecha, 1 izquierda, 2 abajo, 3 arriba, 4 fuego) de lo pulsado.
uint8_t BitsDelMando(const Teclado& t) {
  const auto& p = t.pulsada;
  const bool fuego =
      p[VK_GAMEPAD_A] || p[VK_GAMEPAD_B] || p[VK_GAMEPAD_X] || p[VK_GAMEPAD_Y];
  return static_cast<uint8_t>((p[VK_GAMEPAD_DPAD_RIGHT] ? kKempstonDerecha : 0) |
                              (p[VK_GAMEPAD_DPAD_LEFT] ? kKempstonIzquierda : 0) |
                              (p[VK_GAMEPAD_DPAD_DOWN] ? kKempstonAbajo : 0) |
                              (p[VK_GAMEPAD_DPAD_UP] ? kKempstonArriba : 0) |
                              (fuego ? kKempstonFuego : 0));
}

}  // namespace

std::optional<ModoMando> ModoMandoDeNombre(std::string_view nombre) {
  for (const NombreModo& n : nombresmodo) {
    // Equal lengths keep the index below within both names, and stop a mere prefix from matching.
    if (n.nombre.size() != nombre.size()) continue;
    bool igual = true;
    for (size_t i = 0; i < nombre.size() && igual; ++i) {
      // Only the input is lowered, so table names must stay in lowercase. The cast keeps negative
      // chars out of tolower, where they are undefined.
      igual = std::tolower(static_cast<unsigned char>(nombre[i])) == n.nombre[i];
    }
    if (igual) return n.modo;
  }
  return std::nullopt;
}

std::string_view NombreDeModoMando(ModoMando modo) {
  for (const NombreModo& n : nombresmodo) {
    if (n.modo == modo) return n.nombre;
  }
  return nombresmodo[0].nombre;
}

void AplicaMando(ModoMando modo, Teclado& teclado) {
  const uint8_t bits = BitsDelMando(teclado);
  // Clearing it in the other modes leaves no old directions behind after a mode change.
  teclado.kempston = modo == ModoMando::Kempston ? bits : 0;
  const TeclasJoystick* teclas = modo == ModoMando::Sinclair1   ? &teclassinclair1
                                 : modo == ModoMando::Sinclair2 ? &teclassinclair2
                                 : modo == ModoMando::Cursores  ? &teclascursores
                                                                : nullptr;
  if (teclas == nullptr) return;
  for (int bit = 0; bit < 5; ++bit) {
    // With cursores, up plus A gives 0x18: bits 3 and 4 press '7' and '0'. Keys are only set here,
    // so releasing them is up to whoever refreshes pulsada.
    if (bits & (1 << bit)) teclado.pulsada[(*teclas)[bit]] = true;
  }
}

}  // namespace velmora
