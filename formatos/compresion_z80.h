// La compresión de los bloques de memoria de las instantáneas .z80: una repetición de 5 o más
// bytes iguales (o de 2 o más 0xED) se escribe ED ED n b, n veces el byte b (n de 1 a 255); el
// byte que sigue a un 0xED suelto va siempre tal cual, sin entrar en una repetición.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <vector>

namespace velmora {

std::vector<uint8_t> ComprimeZ80(std::span<const uint8_t> datos);

// Descomprime hasta llenar salida. Devuelve cuántos bytes de entrada ha gastado, o nada si la
// entrada se acaba antes, si una repetición pasa del final de salida o si es de 0 bytes.
std::optional<size_t> DescomprimeZ80(std::span<const uint8_t> entrada, std::span<uint8_t> salida);

}  // namespace velmora
