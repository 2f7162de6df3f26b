/*
 * Builds a whole WAV in memory: a 44-byte header, then the samples unchanged. The helpers append
 * at the end, low byte first, so the order of the calls is the layout of the file.
 */
#include "formatos/wav.h"

#include <string_view>

namespace velmora {

namespace {

void Pon32(std::vector<uint8_t>& b, uint32_t v) {
  for (int i = 0; i < 4; ++i) b.push_back(static_cast<uint8_t>(v >> (8 * i)));
}
void Pon16(std::vector<uint8_t>& b, uint16_t v) {
  b.push_back(static_cast<uint8_t>(v));
  b.push_back(static_cast<uint8_t>(v >> 8));
}
void PonTexto(std::vector<uint8_t>& b, std::string_view s) {
  for (char c : s) b.push_back(static_cast<uint8_t>(c));
}

}  // namespace

std::vector<uint8_t> ComponeWav(const std::vector<uint8_t>& muestras) {
  constexpr uint32_t kFrecuencia = 22050;
  const auto datos = static_cast<uint32_t>(muestras.size());
  std::vector<uint8_t> b;
  b.reserve(44 + muestras.size() + 1);
  PonTexto(b, "RIFF");
  // Counts what follows these first 8 bytes, padding included: 3 samples give 36 + 3 + 1 = 40.
  Pon32(b, 36 + datos + (datos & 1));
  PonTexto(b, "WAVEfmt ");
  Pon32(b, 16);
  Pon16(b, 1);  // PCM
  Pon16(b, 1);  // mono
  Pon32(b, kFrecuencia);
  Pon32(b, kFrecuencia);  // bytes por segundo
  Pon16(b, 1);            // bytes por muestra
  Pon16(b, 8);            // bits por muestra
  PonTexto(b, "data");
  // The padding byte is left out here: 3 samples still say 3.
  Pon32(b, datos);
  b.insert(b.end(), muestras.begin(), muestras.end());
  if (datos & 1) b.push_back(0);  // los trozos de RIFF van a longitud par
  return b;
}

}  // namespace velmora
