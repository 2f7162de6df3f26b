// Esbozo de lo que la máquina del 48K da al procesador exacto (contención, ciclo de E/S,
// puertos con su T-estado, el haz), con las firmas acordadas: sirve hasta que lleguen las de
// verdad (maquina/contencion.h, maquina/puertos.h, display/).
#pragma once

#include <cstdint>

#include "maquina/maquina.h"
#include "maquina/modelo.h"
#include "maquina/puertos.h"

namespace velmora {

// La espera de un acceso a 0x4000-0x7FFF que empieza en t: en las 192 líneas de la imagen,
// 6,5,4,3,2,1,0,0 durante los 128 T-estados en que el haz lee la pantalla.
inline uint8_t RetrasoMemoria48(int32_t t) {
  constexpr TiemposModelo k = TiemposDe(Modelo::Exacto48);
  const int32_t desde = t - k.tcontencion;
  if (desde < 0 || desde >= 192 * k.tporlinea) return 0;
  const int32_t enlinea = desde % k.tporlinea;
  if (enlinea >= 128) return 0;
  constexpr uint8_t kPatron[8] = {6, 5, 4, 3, 2, 1, 0, 0};
  return kPatron[enlinea & 7];
}

// T-estados que dura un ciclo de E/S empezado en t, con su espera: la ULA contesta los puertos
// pares (3 T-estados tras el primero, que espera si el byte alto es de 0x40-0x7F) y el byte alto
// en 0x40-0x7F hace esperar cada uno de los cuatro de un puerto impar.
inline int32_t CicloES48(int32_t t, uint16_t puerto) {
  const bool alto = (puerto & 0xC000) == 0x4000;
  const bool ula = (puerto & 1) == 0;
  int32_t ahora = t;
  if (alto) ahora += RetrasoMemoria48(ahora);
  ++ahora;
  if (ula) {
    ahora += RetrasoMemoria48(ahora);
    ahora += 3;
  } else {
    for (int i = 0; i < 3; ++i) {
      if (alto) ahora += RetrasoMemoria48(ahora);
      ++ahora;
    }
  }
  return ahora - t;
}

// Los puertos con el puerto entero y el T-estado del ciclo: por ahora, los de siempre.
inline uint8_t LeePuertoExacto(Maquina& m, uint16_t puerto, int32_t t) {
  const uint8_t a = m.cpu.A;
  m.cpu.A = static_cast<uint8_t>(puerto >> 8);
  m.cpu.altopuerto = 1;
  m.cpu.tciclos = m.cpu.tciclosprevios = t;
  const uint8_t v = LeePuerto(m, static_cast<uint8_t>(puerto));
  m.cpu.A = a;
  return v;
}
inline void EscribePuertoExacto(Maquina& m, uint16_t puerto, uint8_t valor, int32_t t) {
  m.cpu.tciclos = m.cpu.tciclosprevios = t;
  EscribePuerto(m, static_cast<uint8_t>(puerto), valor);
}

// El haz: antes de una escritura en la pantalla en t, lo ya pintado queda como estaba.
inline void AdelantaHaz(Pantalla&, const uint8_t*, int32_t) {}

}  // namespace velmora
