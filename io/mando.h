// El mando (un gamepad, o el de un guion de teclas) visto desde la máquina. Sus direcciones y
// sus botones llegan como teclas virtuales del mando (VK_GAMEPAD_…) y se pasan a lo que lee el
// programa emulado según el modo: la interfaz Kempston (puerto 0x1F), los joysticks Sinclair 1
// (teclas 6 a 0) y Sinclair 2 (1 a 5), o el de cursores (5, 6, 7, 8 y 0, sin CAPS SHIFT).
#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

namespace velmora {

struct Teclado;

enum class ModoMando : uint8_t { Kempston, Sinclair1, Sinclair2, Cursores };

// Los nombres de la línea de órdenes y del fichero de ajustes: «kempston», «sinclair1»,
// «sinclair2» y «cursores» (sin distinguir mayúsculas).
std::optional<ModoMando> ModoMandoDeNombre(std::string_view nombre);
std::string_view NombreDeModoMando(ModoMando modo);

// Lo que el mando tiene pulsado (teclado.pulsada[VK_GAMEPAD_…]), puesto en el teclado como
// lo daría la interfaz del modo: en Kempston, teclado.kempston (que sin mando queda a 0); en
// los otros, las teclas del joystick, además de las que ya estén pulsadas. Cualquiera de los
// cuatro botones de la cara es el fuego. Se llama cada vez que se pone al día el teclado.
void AplicaMando(ModoMando modo, Teclado& teclado);

}  // namespace velmora
