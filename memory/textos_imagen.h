// Los textos de las imágenes, en trozos. Sus fuentes se generan al compilar
// (memory/incrusta_texto.cmake): el del cartucho desde memory/cartucho.txt, los de las ROM desde
// los ficheros elegidos al configurar (el de la ROM 0 del 128K, vacío si no se eligió ninguno).
#pragma once

#include <span>
#include <string_view>

namespace velmora {

std::span<const std::string_view> TextoCartucho();
std::span<const std::string_view> TextoRom();
std::span<const std::string_view> TextoRom128();

}  // namespace velmora
