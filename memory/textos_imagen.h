// Los textos de las dos imágenes, en trozos. Sus fuentes se generan al compilar
// (memory/incrusta_texto.cmake): el del cartucho desde memory/cartucho.txt, el de la ROM desde
// el fichero de ROM elegido al configurar.
#pragma once

#include <span>
#include <string_view>

namespace velmora {

std::span<const std::string_view> TextoCartucho();
std::span<const std::string_view> TextoRom();

}  // namespace velmora
