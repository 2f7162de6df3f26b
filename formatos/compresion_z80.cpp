// Comprimir y descomprimir los bloques de las instantáneas .z80.
#include "formatos/compresion_z80.h"

#include <algorithm>

namespace velmora {

namespace {

constexpr uint8_t kED = 0xED;
// The count must fit in one byte: a run of 600 equal bytes goes out as 255, 255 and 90.
constexpr size_t kRepeticionMaxima = 255;

}  // namespace

std::vector<uint8_t> ComprimeZ80(std::span<const uint8_t> datos) {
  std::vector<uint8_t> salida;
  salida.reserve(datos.size());
  size_t i = 0;
  while (i < datos.size()) {
    const uint8_t b = datos[i];
    size_t largo = 1;
    while (i + largo < datos.size() && datos[i + largo] == b && largo < kRepeticionMaxima) ++largo;
    // Four bytes is what a repetition costs, so shorter runs stay literal. A pair of 0xED can't
    // stay literal, since DescomprimeZ80 would take it for the start of a repetition.
    if (largo >= 5 || (b == kED && largo >= 2)) {
      salida.insert(salida.end(), {kED, kED, static_cast<uint8_t>(largo), b});
      i += largo;
    } else if (b == kED) {
      // Un ED suelto: el byte siguiente va tal cual aunque empiece una repetición.
      salida.push_back(b);
      ++i;
      // Taking this byte out of the next run keeps ED 00 00 00 00 00 00 readable: it becomes ED 00
      // ED ED 05 00.
      if (i < datos.size()) salida.push_back(datos[i++]);
    } else {
      salida.insert(salida.end(), largo, b);
      i += largo;
    }
  }
  return salida;
}

std::optional<size_t> DescomprimeZ80(std::span<const uint8_t> entrada, std::span<uint8_t> salida) {
  size_t i = 0, o = 0;
  while (o < salida.size()) {
    if (i >= entrada.size()) return std::nullopt;
    if (entrada[i] == kED && i + 1 < entrada.size() && entrada[i + 1] == kED) {
      if (i + 3 >= entrada.size()) return std::nullopt;
      const size_t veces = entrada[i + 2];
      // The loop keeps o below salida.size(), so the subtraction can't wrap.
      if (veces == 0 || veces > salida.size() - o) return std::nullopt;
      std::fill_n(salida.begin() + static_cast<std::ptrdiff_t>(o), veces, entrada[i + 3]);
      o += veces;
      i += 4;
    } else {
      salida[o++] = entrada[i++];
    }
  }
  return i;
}

}  // namespace velmora
