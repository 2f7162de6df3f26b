// La contención del 48K: mientras el circuito de imagen lee la pantalla, el procesador espera
// para llegar a 0x4000-0x7FFF y a los puertos de la ULA. En cada una de las 192 líneas de la
// imagen, durante sus 128 T de imagen, la espera va por grupos de 8 T: 6, 5, 4, 3, 2, 1, 0, 0
// según el T en que empieza el acceso (las lecturas del haz, display/haz.h,
// caen 3 T después). Funciones puras: una tabla de las líneas de imagen y unas cuentas.
#pragma once

#include <array>
#include <cstdint>

#include "display/haz.h"
#include "maquina/modelo.h"

namespace velmora {

inline constexpr std::array<uint8_t, 8> kPatronContencion = {6, 5, 4, 3, 2, 1, 0, 0};

// La espera de un acceso que empieza c T después del primer T contenido de una línea de imagen.
template <Modelo M>
inline constexpr auto kContencionLinea = [] {
  std::array<uint8_t, TiemposDe(M).tporlinea> t{};
  for (int32_t c = 0; c < kTImagenPorLinea; ++c) t[c] = kPatronContencion[c % 8];
  return t;
}();

// La espera de cada T de las líneas de imagen, contado desde el primer contenido: una sola
// lectura por acceso (el procesador pregunta en cada ciclo, también en cada T interno).
template <Modelo M>
inline constexpr auto kContencionImagen = [] {
  constexpr int32_t porlinea = TiemposDe(M).tporlinea;
  std::array<uint8_t, kLineasImagen * porlinea> t{};
  for (size_t d = 0; d < t.size(); ++d) t[d] = kContencionLinea<M>[d % porlinea];
  return t;
}();

// La espera de un acceso a la memoria contenida que empieza en el T t del cuadro (0 fuera de la
// imagen, también antes del cuadro o pasado su final).
template <Modelo M>
inline uint8_t RetrasoMemoria(int32_t t) {
  const auto d = static_cast<uint32_t>(t - TiemposDe(M).tcontencion);
  if (d >= kContencionImagen<M>.size()) return 0;
  return kContencionImagen<M>[d];
}

// Los T-estados de un ciclo de E/S que empieza en t, con sus esperas. La ULA contiende según el
// byte alto del puerto (si cae en 0x4000-0x7FFF, como un acceso a la memoria) y su bit 0 (a 0,
// es ella la que contesta): «C» mira la espera en ese T, «N» no espera.
//   alto contenido, bit 0 a 0: C:1, C:3        alto contenido, bit 0 a 1: C:1, C:1, C:1, C:1
//   alto sin contender, bit 0 a 0: N:1, C:3    alto sin contender, bit 0 a 1: N:4
template <Modelo M>
inline int32_t CicloES(int32_t t, uint16_t puerto) {
  const bool altocontenido = (puerto & 0xC000) == 0x4000;
  const bool ula = (puerto & 1) == 0;
  int32_t ahora = t;
  if (altocontenido) ahora += RetrasoMemoria<M>(ahora);
  ahora += 1;
  if (ula) {
    ahora += RetrasoMemoria<M>(ahora) + 3;
  } else if (altocontenido) {
    for (int i = 0; i < 3; ++i) ahora += RetrasoMemoria<M>(ahora) + 1;
  } else {
    ahora += 3;
  }
  return ahora - t;
}

inline uint8_t RetrasoMemoria48(int32_t t) { return RetrasoMemoria<Modelo::Exacto48>(t); }
inline int32_t CicloES48(int32_t t, uint16_t puerto) { return CicloES<Modelo::Exacto48>(t, puerto); }

}  // namespace velmora
