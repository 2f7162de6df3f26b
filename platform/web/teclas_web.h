// De las teclas del navegador (KeyboardEvent.code, la posición de la tecla) a los códigos
// virtuales del PC: las mismas teclas que en la ventana de escritorio.
#pragma once

#include <cstdint>
#include <string_view>

namespace velmora::plataforma {

// El código virtual de la tecla, o 0 si la tecla no cuenta para el programa.
uint8_t TeclaVirtualWeb(std::string_view codigo);

}  // namespace velmora::plataforma
