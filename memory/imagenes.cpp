// Lectura del texto de una imagen y los dos cargadores.
#include "memory/imagenes.h"

#include <array>

#include "memory/rom_elegida.h"
#include "memory/textos_imagen.h"

namespace velmora {

namespace {

int CifraHexadecimal(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  return -1;
}

}  // namespace

uint32_t Crc32(std::span<const uint8_t> datos) {
  uint32_t crc = 0xFFFFFFFF;
  for (uint8_t byte : datos) {
    crc ^= byte;
    for (int bit = 0; bit < 8; ++bit) crc = (crc >> 1) ^ (0xEDB88320 & (0 - (crc & 1)));
  }
  return ~crc;
}

int LeeImagen(std::span<const std::string_view> trozos, std::span<uint8_t> memoria) {
  size_t campo = 0;
  uint8_t valor = 0;
  const auto guarda = [&] {
    if (campo < memoria.size()) memoria[campo] = valor;
    ++campo;
    valor = 0;
  };
  for (std::string_view trozo : trozos) {
    for (char c : trozo) {
      if (c == ' ') {
        guarda();
      } else if (const int cifra = CifraHexadecimal(c); cifra >= 0) {
        valor = static_cast<uint8_t>(valor << 4 | cifra);
      }
    }
  }
  guarda();  // el último campo, vacío tras el blanco final
  return static_cast<int>(campo);
}

std::string RomIncrustada() {
  std::array<uint8_t, 0x4000> rom{};
  LeeImagen(TextoRom(), rom);
  const std::string_view ruta = kRutaRom;
  std::string_view que = "ROM propia";
  if (Crc32(rom) == 0xDDEE531F) {
    que = "ROM estándar del ZX Spectrum 48K";
  } else if (ruta.ends_with("/opense.rom") || ruta == "opense.rom") {
    que = "OpenSE BASIC";
  }
  return std::string(ruta) + " (" + std::string(que) + ")";
}

}  // namespace velmora
