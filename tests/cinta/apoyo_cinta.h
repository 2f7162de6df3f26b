// Ayuda de las pruebas de la cinta: la señal desplegada en pulsos y un .tzx a mano.
#pragma once

#include <cstdint>
#include <initializer_list>
#include <string>
#include <vector>

#include "maquina/senal_cinta.h"

namespace velmora::prueba {

// Cada tramo como (nivel, duración); una parada como (nivel, 0) con parada = true.
struct TramoVisto {
  bool nivel;
  uint32_t duracion;
  bool parada = false;
  bool operator==(const TramoVisto&) const = default;
};

inline std::vector<TramoVisto> Despliega(const SenalCinta& s) {
  std::vector<TramoVisto> v;
  for (uint32_t t : s.tramos) {
    v.push_back({(t & kNivelTramo) != 0, t & kDuracionTramo, (t & kParadaTramo) != 0});
  }
  return v;
}

// Un .tzx de la revisión 1.20 con los bloques dados (cada uno con su byte de tipo delante).
inline std::vector<uint8_t> Tzx(std::initializer_list<std::vector<uint8_t>> bloques) {
  std::vector<uint8_t> b = {'Z', 'X', 'T', 'a', 'p', 'e', '!', 0x1A, 1, 20};
  for (const auto& bloque : bloques) b.insert(b.end(), bloque.begin(), bloque.end());
  return b;
}

// Enteros de 16, 24 y 32 bits, el byte bajo primero.
inline void Pon(std::vector<uint8_t>& b, uint32_t v, int bytes) {
  for (int i = 0; i < bytes; ++i) b.push_back(static_cast<uint8_t>(v >> (8 * i)));
}

}  // namespace velmora::prueba
