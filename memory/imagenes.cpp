// Lectura del texto de una imagen y los dos cargadores.
#include "memory/imagenes.h"

#include <array>

#include "memory/rom_elegida.h"
#include "memory/textos_imagen.h"

namespace velmora {

namespace {

// Lo que es cada carácter del texto: el valor de una cifra hexadecimal (0-15), el blanco que
// acaba un campo o nada (se ignora).
constexpr int8_t kBlanco = 16;
constexpr int8_t kNada = -1;
constexpr std::array<int8_t, 256> kCaracteres = [] {
  std::array<int8_t, 256> t{};
  t.fill(kNada);
  for (int c = '0'; c <= '9'; ++c) t[c] = static_cast<int8_t>(c - '0');
  for (int c = 'A'; c <= 'F'; ++c) t[c] = static_cast<int8_t>(c - 'A' + 10);
  for (int c = 'a'; c <= 'f'; ++c) t[c] = static_cast<int8_t>(c - 'a' + 10);
  t[' '] = kBlanco;
  return t;
}();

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
  const auto que = [](char c) { return kCaracteres[static_cast<uint8_t>(c)]; };
  for (std::string_view trozo : trozos) {
    for (size_t i = 0; i < trozo.size(); ++i) {
      // Lo de siempre, dos cifras y un blanco con el valor aún a 0, de una vez: da lo mismo que
      // de carácter en carácter.
      if (valor == 0 && i + 2 < trozo.size() && trozo[i + 2] == ' ') {
        const auto alta = static_cast<uint8_t>(que(trozo[i]));
        const auto baja = static_cast<uint8_t>(que(trozo[i + 1]));
        if ((alta | baja) < 16) {
          valor = static_cast<uint8_t>(alta << 4 | baja);
          guarda();
          i += 2;
          continue;
        }
      }
      if (que(trozo[i]) == kBlanco) {
        guarda();
      } else if (que(trozo[i]) >= 0) {
        valor = static_cast<uint8_t>(valor << 4 | que(trozo[i]));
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

bool CopiaRom128Incrustada(std::span<uint8_t, 0x4000> rom) {
  if (kRutaRom128.empty()) return false;
  LeeImagen(TextoRom128(), rom);
  return true;
}

std::string_view RutaRom128Incrustada() { return kRutaRom128; }

}  // namespace velmora
