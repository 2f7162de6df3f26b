// Un programa de prueba cuyo estado es un contador de cuadros: la interrupción de cada fin de
// cuadro suma 1 a la palabra de kDireccionContador, y el programa espera en HALT.
#pragma once

#include <cstdint>
#include <vector>

namespace velmora::prueba {

inline constexpr uint16_t kDireccionContador = 0x8000;

inline std::vector<uint8_t> MemoriaContador() {
  std::vector<uint8_t> m(65536, 0);
  const auto pon = [&](uint16_t direccion, std::initializer_list<uint8_t> bytes) {
    for (uint8_t b : bytes) m[direccion++] = b;
  };
  pon(0x0000, {0xC3, 0x00, 0x01});  // JP 0x0100
  // RST 38: PUSH HL; LD HL,(0x8000); INC HL; LD (0x8000),HL; POP HL; EI; RETI
  pon(0x0038, {0xE5, 0x2A, 0x00, 0x80, 0x23, 0x22, 0x00, 0x80, 0xE1, 0xFB, 0xED, 0x4D});
  // IM 1; LD SP,0xFF00; EI; HALT; JR -3 (al HALT)
  pon(0x0100, {0xED, 0x56, 0x31, 0x00, 0xFF, 0xFB, 0x76, 0x18, 0xFD});
  return m;
}

inline int Contador(const uint8_t* memoria) {
  return memoria[kDireccionContador] | memoria[kDireccionContador + 1] << 8;
}

}  // namespace velmora::prueba
