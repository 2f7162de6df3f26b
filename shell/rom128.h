// La ROM 0 del 128K, la de su editor. Ninguna va con el programa: vale la que el usuario pone
// en su carpeta de datos (RutaRom128DelUsuario) o, si no, la que se incrustó al compilar
// (-DVELMORA_ROM128, o la del paquete spectrum-roms). Sin ninguna, el 128K arranca en el BASIC
// del 48K, que es su ROM 1.
#pragma once

#include <array>
#include <cstdint>
#include <string>

namespace velmora {

struct Rom128 {
  std::array<uint8_t, 0x4000> bytes{};
  std::string origen;  // la ruta de donde salió; vacía si no hay ninguna
};

// $XDG_DATA_HOME/velmora/roms/128-0.rom, o ~/.local/share/velmora/roms/128-0.rom.
std::string RutaRom128DelUsuario();

// La ROM 0 que hay. Si el usuario puso una que no vale (no se puede leer, no mide 16.384
// bytes), aviso dice por qué y se sigue como si no estuviera.
Rom128 BuscaRom128(std::string& aviso);

// Las líneas de --version que dicen qué ROM usa el 128K.
std::string TextoRomsDel128();

}  // namespace velmora
