// Las dos imágenes que lleva el programa (el cartucho Velmora y la ROM del 48K) y su texto. La
// máquina las carga (maquina/carga.h).
//
// Formato del texto de una imagen: cada byte en dos cifras hexadecimales mayúsculas seguidas de
// un blanco, nada más. Se parte en campos por cada blanco y el campo k va a la dirección k; el
// último campo, vacío por el blanco final, se lee como 0: una imagen de N bytes escribe N + 1
// direcciones. El texto puede ir en muchos trozos seguidos; sólo cuenta su concatenación.
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>

namespace velmora {

inline constexpr std::string_view kTituloCartucho = "Velmora";
inline constexpr std::string_view kTituloSpectrum = "ZX Spectrum 48k";

// Guarda el campo k del texto en memoria[k], directamente; los campos que no caben se pierden.
// Devuelve el número de campos del texto.
int LeeImagen(std::span<const std::string_view> trozos, std::span<uint8_t> memoria);

// CRC-32 (el de zip y png), con el que se reconoce la ROM estándar.
uint32_t Crc32(std::span<const uint8_t> datos);

// Qué ROM se incrustó al compilar: su ruta y qué es (para --version).
std::string RomIncrustada();

// La ROM 0 del 128K (su editor) incrustada al compilar, si la hay: la copia en rom (16.384
// bytes) y devuelve true. Su ruta, vacía si no hay ninguna.
bool CopiaRom128Incrustada(std::span<uint8_t, 0x4000> rom);
std::string_view RutaRom128Incrustada();

}  // namespace velmora
