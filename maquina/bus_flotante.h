// El bus flotante del 48K: un puerto al que no contesta nadie da el byte que el circuito de
// imagen lee en ese T (mapa o atributo, como el haz de display/haz.h), y 0xFF cuando no lee:
// en el borde, en sus descansos y fuera de las 192 líneas de la imagen.
#pragma once

#include <cstdint>

#include "display/haz.h"
#include "display/tablas.h"
#include "maquina/modelo.h"
#include "memory/memoria.h"

namespace velmora {

template <Modelo M>
inline uint8_t BusFlotante(const uint8_t* memoria, int32_t t) {
  constexpr TiemposModelo tm = TiemposDe(M);
  const auto d = static_cast<uint32_t>(t - (tm.tcontencion + kTLecturaTrasContencion));
  if (d >= static_cast<uint32_t>(kLineasImagen * tm.tporlinea)) return 0xFF;
  const int linea = static_cast<int>(d / tm.tporlinea);
  const LecturaHaz lectura = LecturaEnLinea(static_cast<int32_t>(d % tm.tporlinea));
  if (lectura.columna < 0) return 0xFF;
  if (lectura.atributo) return memoria[kInicioAtributos + linea / 8 * kColumnasImagen + lectura.columna];
  return memoria[kInicioPantalla + PrimeroDeLinea(linea) + lectura.columna];
}

inline uint8_t BusFlotante48(const uint8_t* memoria, int32_t t) {
  return BusFlotante<Modelo::Exacto48>(memoria, t);
}

}  // namespace velmora
