// Lo comprimido con zlib, descomprimido por el navegador (DecompressionStream): la página no
// lleva zlib. La plataforma de la página lo pone como inflador (formatos/inflador.h).
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

#include "formatos/inflador.h"

namespace velmora::plataforma {

Inflado InflaEnElNavegador(std::span<const uint8_t> datos, size_t tope,
                           std::vector<uint8_t>& salida);

}  // namespace velmora::plataforma
