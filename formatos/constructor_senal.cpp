/*
 * Turns pulses, data bits and samples into a list of packed segments, each holding a level and a
 * duration. Nearly everything funnels through Tramo, which charges a step with Trabaja, joins
 * equal levels and stores through Guarda. The current level is carried from one call to the next,
 * so blocks must be added in tape order. The first limit reached is remembered and turns later
 * requests into no-ops, so callers can check it once at the end.
 */
#include "formatos/constructor_senal.h"

#include "formatos/texto_bytes.h"

namespace velmora {

std::string MotivoDeExceso(Exceso exceso) {
  switch (exceso) {
    case Exceso::Ninguno: break;
    case Exceso::Tramos:
      return "es demasiado larga: su señal pasa de " + TextoCifra(kMaximoTramos) + " tramos";
    case Exceso::Trabajo:
      return "es demasiado larga: con sus repeticiones, leerla pasa de " +
             TextoCifra(kTopeTrabajo) + " pasos";
    case Exceso::Interrumpida: return "se ha dejado de leer";
  }
  return {};
}

bool ConstructorSenal::Trabaja(uint64_t pasos) {
  // After a stop nothing more is counted, so the first reason is the one that remains.
  if (exceso_ != Exceso::Ninguno) return false;
  trabajo_ += pasos;
  if (trabajo_ > kTopeTrabajo) {
    exceso_ = Exceso::Trabajo;
    return false;
  }
  if (trabajo_ >= proximapregunta_) {
    // The next question is set from the current total, so one large charge asks once, not once for
    // each interval it crossed.
    proximapregunta_ = trabajo_ + kPasosEntrePreguntas;
    if (sigue_ && !sigue_()) {
      exceso_ = Exceso::Interrumpida;
      return false;
    }
  }
  return true;
}

bool ConstructorSenal::Guarda(uint32_t tramo) {
  if (tramos_.size() >= kMaximoTramos) {
    exceso_ = Exceso::Tramos;
    return false;
  }
  tramos_.push_back(tramo);
  return true;
}

void ConstructorSenal::Tramo(bool nivel, uint64_t duracion) {
  if (!Trabaja(1)) return;
  // The level changes before the zero test: a pulse of duration 0 stores nothing but still flips
  // the level for what follows.
  nivel_ = nivel;
  if (duracion == 0) return;
  const uint32_t bitnivel = nivel ? kNivelTramo : 0;
  // Un tramo del mismo nivel que el anterior lo alarga (grabación directa, pausas seguidas).
  if (!tramos_.empty()) {
    uint32_t& ultimo = tramos_.back();
    // The stop bit is part of the comparison, so a segment is never joined to a stop mark. The
    // whole sum must also fit in the duration field, or it would spill into the flag bits.
    if ((ultimo & (kNivelTramo | kParadaTramo)) == bitnivel &&
        (ultimo & kDuracionTramo) + duracion <= kDuracionTramo) {
      ultimo += static_cast<uint32_t>(duracion);
      return;
    }
  }
  // A duration too long for one segment is split into full ones of the same level plus a
  // remainder, which is never 0. No edge appears between the pieces.
  while (duracion > kDuracionTramo) {
    if (!Guarda(bitnivel | kDuracionTramo)) return;
    duracion -= kDuracionTramo;
  }
  Guarda(bitnivel | static_cast<uint32_t>(duracion));
}

void ConstructorSenal::Pulsos(uint32_t duracion, uint32_t cuantos) {
  if (duracion == 0) {
    // An even number of flips cancels out, so any count costs a single step.
    if (Trabaja(1) && cuantos % 2 == 1) nivel_ = !nivel_;
    return;
  }
  for (uint32_t i = 0; i < cuantos && exceso_ == Exceso::Ninguno; ++i) Pulso(duracion);
}

void ConstructorSenal::Pausa(uint32_t ms) {
  if (ms == 0) return;
  // From a low level this gives 1 ms high and then low. From a high one it goes straight to low
  // and both parts join. With ms = 1 the second call has duration 0 and only leaves the level low.
  Pulso(kTciclosPorMs);
  Tramo(false, (ms - 1) * kTciclosPorMs);
}

void ConstructorSenal::Parada() {
  if (Trabaja(1)) Guarda(kParadaTramo | (nivel_ ? kNivelTramo : 0));
}

void ConstructorSenal::Datos(std::span<const uint8_t> datos, int bitsultimo, uint32_t cero,
                             uint32_t uno) {
  // Dos pulsos de 0 por bit no dejan nada, ni cambian el nivel.
  if (cero == 0 && uno == 0) {
    Trabaja(1);
    return;
  }
  for (size_t i = 0; i < datos.size() && exceso_ == Exceso::Ninguno; ++i) {
    // With bitsultimo = 3, a last byte of 0xA0 gives the bits 1, 0, 1 and the other five are
    // ignored.
    const int bits = i + 1 == datos.size() ? bitsultimo : 8;
    for (int b = 0; b < bits; ++b) {
      const uint32_t d = (datos[i] << b) & 0x80 ? uno : cero;
      Pulso(d);
      Pulso(d);
    }
  }
}

void ConstructorSenal::BloqueCompleto(std::span<const uint8_t> datos, const TiemposBloque& t,
                                      int bitsultimo, uint32_t pausams) {
  Pulsos(t.guia, t.pulsosguia);
  Pulso(t.sincro1);
  Pulso(t.sincro2);
  Datos(datos, bitsultimo, t.cero, t.uno);
  Pausa(pausams);
}

void ConstructorSenal::BloqueNormal(std::span<const uint8_t> datos, uint32_t pausams) {
  TiemposBloque t;
  // Empty data has no mark to look at and gets the shorter guide.
  t.pulsosguia = !datos.empty() && datos[0] < 128 ? kPulsosGuiaCabecera : kPulsosGuiaDatos;
  BloqueCompleto(datos, t, 8, pausams);
}

void ConstructorSenal::Muestras(std::span<const uint8_t> datos, int bitsultimo,
                                uint32_t tpormuestra) {
  if (!Trabaja(datos.size())) return;  // cada byte, un paso; y cada racha, otro
  // Racha a racha: las muestras seguidas del mismo nivel son un solo tramo.
  bool nivel = nivel_;
  uint64_t racha = 0;
  for (size_t i = 0; i < datos.size() && exceso_ == Exceso::Ninguno; ++i) {
    const int bits = i + 1 == datos.size() ? bitsultimo : 8;
    for (int b = 0; b < bits; ++b) {
      const bool alto = ((datos[i] << b) & 0x80) != 0;
      // A run goes out only when the level changes, and it may cross byte borders. At 79 T-states
      // per sample, 1 1 1 0 gives 237 high and then 79 low.
      if (alto != nivel && racha > 0) {
        Tramo(nivel, racha * tpormuestra);
        racha = 0;
      }
      nivel = alto;
      ++racha;
    }
  }
  if (racha > 0) Tramo(nivel, racha * tpormuestra);
}

}  // namespace velmora
