// Lo que se dice de los bloques de un .tzx que no suenan: para qué equipo dice ser la cinta
// (0x33) y por qué se salta cada uno de los demás.
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>

namespace velmora {

// Del bloque de equipo (0x33), lo que importa en un 48K: que la cinta diga ser de otra
// máquina o no funcionar en ésta, o con qué palanca se juega. Nada si no dice nada de eso.
std::optional<std::string> NotaDeEquipo(std::span<const uint8_t> cuerpo);
// Por qué se salta un bloque que no suena ni se sigue (información propia, instantánea, uno
// de otra máquina o de un tipo desconocido): el final de «el bloque N (0xNN) …».
std::string NotaDeBloqueSaltado(uint8_t tipo, std::span<const uint8_t> cuerpo);
// Un texto de la cinta para una nota: lo que no se ve, como \xNN, y 60 letras como mucho.
std::string TextoDeNota(std::string_view texto);

}  // namespace velmora
