// Quien descomprime zlib (RFC 1950) donde el programa no lleva la biblioteca: en la página web
// lo hace el navegador (platform/web). Sin uno puesto, lo comprimido se rechaza diciéndolo.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

namespace velmora {

enum class Inflado {
  Entero,  // todo descomprimido, en salida
  Tope,    // salía más que el tope: se dejó ahí
  Mal,     // no es zlib, o acaba a medias
};

// Descomprime datos en salida sin pasar de tope bytes (ni una bomba de zlib llena la memoria).
using Inflador = Inflado (*)(std::span<const uint8_t> datos, size_t tope,
                             std::vector<uint8_t>& salida);

void PonInflador(Inflador inflador);
// El puesto, o nullptr.
Inflador InfladorPuesto();

}  // namespace velmora
