// Las grabaciones CSW (las de los bloques 0x18 de un .tzx): una lista de pulsos, cada uno un
// cambio de nivel que dura tantas muestras de la frecuencia de la grabación. En RLE cada
// pulso es un byte, o un 0 y su largo en cuatro bytes (el bajo primero); Z-RLE es lo mismo
// comprimido con zlib, que se descomprime a trozos (ni una bomba de zlib llena la memoria).
#pragma once

#include <cstdint>
#include <span>
#include <string>

#include "formatos/constructor_senal.h"

namespace velmora {

inline constexpr uint8_t kCswRle = 1, kCswZRle = 2;

// Añade los pulsos a la señal. Si los datos no valen, false y el motivo (sin punto).
bool SuenaCsw(std::span<const uint8_t> datos, uint8_t compresion, uint32_t frecuencia,
              ConstructorSenal& senal, std::string& error);

}  // namespace velmora
