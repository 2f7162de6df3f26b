/*
 * Turns a run-length list of pulses, plain or zlib-compressed, into pulses of a ConstructorSenal.
 * SuenaCsw checks the parameters and feeds the bytes to one PulsosRle, directly or through
 * Descomprime. That object keeps its state between chunks, so where the input is cut makes no
 * difference. Reaching a limit of the signal is not an error here: the function returns true and
 * the caller must look at the signal's own exceso().
 */
#include "formatos/csw.h"

#ifndef VELMORA_SIN_ZLIB
#include <zlib.h>
#endif

#include <array>
#include <vector>

#include "formatos/inflador.h"

namespace velmora {

namespace {

constexpr uint64_t kTciclosPorSegundo = 3'500'000;

// Los pulsos en RLE, a trozos: un largo de cuatro bytes puede quedar partido entre dos.
class PulsosRle {
 public:
  PulsosRle(uint32_t frecuencia, ConstructorSenal& senal)
      : frecuencia_(frecuencia), senal_(senal) {}

  void Come(std::span<const uint8_t> trozo) {
    for (const uint8_t b : trozo) {
      if (faltan_ > 0) {
        // The low byte comes first: faltan_ goes 4, 3, 2, 1 and the shifts 0, 8, 16, 24.
        largo_ |= uint32_t{b} << (8 * (4 - faltan_));
        if (--faltan_ == 0) Pulso(largo_);
      } else if (b == 0) {
        faltan_ = 4;
        largo_ = 0;
      } else {
        Pulso(b);
      }
      // Once the signal is full the remaining bytes are dropped, perhaps in the middle of a
      // length. SuenaCsw therefore checks Entero() only when there was no overflow.
      if (senal_.Desbordada()) return;
    }
  }
  bool Entero() const { return faltan_ == 0; }

 private:
  // Las muestras en T-estados, sin perder lo que sobra de cada división.
  void Pulso(uint64_t muestras) {
    // The remainder passes to the next pulse so that rounding doesn't pile up. At 44100 Hz, three
    // pulses of one sample last 79, 79 and 80 T-states, with remainders 16100, 32200 and 4200. The
    // product of a 32-bit length fits easily in 64 bits.
    const uint64_t t = muestras * kTciclosPorSegundo + resto_;
    resto_ = t % frecuencia_;
    senal_.Pulso(t / frecuencia_);
  }

  uint32_t frecuencia_;
  ConstructorSenal& senal_;
  uint64_t resto_ = 0;
  int faltan_ = 0;  // bytes que faltan del largo de cuatro
  uint32_t largo_ = 0;
};

#ifdef VELMORA_SIN_ZLIB
// Cada pulso sale de uno a cinco bytes: más que éstos pasarían de los tramos de una cinta.
constexpr size_t kTopeInflado = kMaximoTramos;

bool Descomprime(std::span<const uint8_t> datos, PulsosRle& pulsos, ConstructorSenal&,
                 std::string& error) {
  const Inflador inflador = InfladorPuesto();
  // Without an installed Inflador compressed data is refused, while plain RLE still works.
  if (inflador == nullptr) {
    error = "sus datos van comprimidos (Z-RLE), y aquí no se pueden descomprimir (falta zlib)";
    return false;
  }
  std::vector<uint8_t> rle;
  switch (inflador(datos, kTopeInflado, rle)) {
    case Inflado::Entero: pulsos.Come(rle); return true;
    case Inflado::Tope:
      error = "sus datos descomprimidos pasan de " + std::to_string(kTopeInflado >> 20) + " MB";
      return false;
    case Inflado::Mal: break;
  }
  error = "sus datos comprimidos están mal o acaban a medias";
  return false;
}
#else
bool Descomprime(std::span<const uint8_t> datos, PulsosRle& pulsos, ConstructorSenal& senal,
                 std::string& error) {
  z_stream z{};
  if (inflateInit(&z) != Z_OK) {
    error = "no se puede preparar zlib";
    return false;
  }
  z.next_in = const_cast<Bytef*>(datos.data());
  z.avail_in = static_cast<uInt>(datos.size());
  std::array<uint8_t, 65536> trozo;
  int r = Z_OK;
  // Each turn reuses the same 64 KB buffer and hands its bytes on at once, so memory stays
  // constant however much the data expands. A full signal also ends the loop, without inflating
  // the rest.
  while (r == Z_OK && !senal.Desbordada()) {
    z.next_out = trozo.data();
    z.avail_out = static_cast<uInt>(trozo.size());
    r = inflate(&z, Z_NO_FLUSH);
    pulsos.Come(std::span(trozo.data(), trozo.size() - z.avail_out));
    if (r == Z_BUF_ERROR && z.avail_in == 0) break;  // se acabaron los datos sin el final
  }
  // Every way out of the loop passes through here, which releases zlib's internal state before the
  // result is judged.
  inflateEnd(&z);
  // Overflow counts as success because stopping early was deliberate, not a fault in the data.
  if (senal.Desbordada() || r == Z_STREAM_END) return true;
  error = r == Z_BUF_ERROR ? "sus datos comprimidos acaban a medias"
                           : "sus datos comprimidos están mal (zlib no los entiende)";
  return false;
}
#endif

}  // namespace

bool SuenaCsw(std::span<const uint8_t> datos, uint8_t compresion, uint32_t frecuencia,
              ConstructorSenal& senal, std::string& error) {
  if (compresion != kCswRle && compresion != kCswZRle) {
    error = "usa la compresión " + std::to_string(compresion) +
            ", y sólo se conocen RLE (1) y Z-RLE (2)";
    return false;
  }
  if (frecuencia == 0) {
    error = "dice que sus muestras van a 0 Hz";
    return false;
  }
  // The frequency must already be known to be non-zero, since each pulse divides by it.
  PulsosRle pulsos(frecuencia, senal);
  if (compresion == kCswRle) {
    pulsos.Come(datos);
  } else if (!Descomprime(datos, pulsos, senal, error)) {
    return false;
  }
  if (!pulsos.Entero() && !senal.Desbordada()) {
    error = "acaba a mitad del largo de un pulso";
    return false;
  }
  return true;
}

}  // namespace velmora
