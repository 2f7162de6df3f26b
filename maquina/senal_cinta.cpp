/*
 * Blocks become pulses, and pulses pass through Tramo, which packs or merges them into 32-bit
 * words. The current level carries over between calls, so their order sets the polarity. Once the
 * overflow flag is set, Tramo adds nothing.
 */
#include "maquina/senal_cinta.h"

namespace velmora {

void ConstructorSenal::Tramo(bool nivel, uint32_t duracion) {
  // Set before the early return: a zero-length pulse still flips the level for the next one.
  nivel_ = nivel;
  if (duracion == 0 || desbordada_) return;
  const uint32_t bitnivel = nivel ? kNivelTramo : 0;
  // Un tramo del mismo nivel que el anterior lo alarga (grabación directa, pausas seguidas).
  if (!tramos_.empty()) {
    uint32_t& ultimo = tramos_.back();
    // Comparing the stop bit too keeps a stop mark from being lengthened; the sum is bounded so it
    // cannot carry into bit 30.
    if ((ultimo & (kNivelTramo | kParadaTramo)) == bitnivel &&
        (ultimo & kDuracionTramo) + uint64_t{duracion} <= kDuracionTramo) {
      ultimo += duracion;
      return;
    }
  }
  while (duracion > kDuracionTramo) {
    tramos_.push_back(bitnivel | kDuracionTramo);
    duracion -= kDuracionTramo;
  }
  if (tramos_.size() >= kMaximoTramos) {
    desbordada_ = true;
    return;
  }
  tramos_.push_back(bitnivel | duracion);
}

void ConstructorSenal::Pausa(uint32_t ms) {
  if (ms == 0) return;
  Pulso(kTciclosPorMs);
  // With 1 ms this adds no length but still leaves the level low.
  Tramo(false, (ms - 1) * kTciclosPorMs);
}

void ConstructorSenal::Parada() {
  if (tramos_.size() >= kMaximoTramos) {
    desbordada_ = true;
    return;
  }
  tramos_.push_back(kParadaTramo | (nivel_ ? kNivelTramo : 0));
}

void ConstructorSenal::Datos(std::span<const uint8_t> datos, int bitsultimo, uint32_t cero,
                             uint32_t uno) {
  for (size_t i = 0; i < datos.size() && !desbordada_; ++i) {
    const int bits = i + 1 == datos.size() ? bitsultimo : 8;
    for (int b = 0; b < bits; ++b) {
      // 0xA0 with 3 bits gives uno, cero, uno: six pulses.
      const uint32_t d = (datos[i] << b) & 0x80 ? uno : cero;
      Pulso(d);
      Pulso(d);
    }
  }
}

void ConstructorSenal::BloqueCompleto(std::span<const uint8_t> datos, const TiemposBloque& t,
                                      int bitsultimo, uint32_t pausams) {
  for (uint32_t i = 0; i < t.pulsosguia; ++i) Pulso(t.guia);
  Pulso(t.sincro1);
  Pulso(t.sincro2);
  Datos(datos, bitsultimo, t.cero, t.uno);
  Pausa(pausams);
}

void ConstructorSenal::BloqueNormal(std::span<const uint8_t> datos, uint32_t pausams) {
  TiemposBloque t;
  // An empty block gets the shorter data guide.
  t.pulsosguia = !datos.empty() && datos[0] < 128 ? kPulsosGuiaCabecera : kPulsosGuiaDatos;
  BloqueCompleto(datos, t, 8, pausams);
}

}  // namespace velmora
