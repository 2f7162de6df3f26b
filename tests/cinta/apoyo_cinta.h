// Ayuda de las pruebas de la cinta: la señal desplegada en pulsos y un .tzx a mano.
#pragma once

// La página web se hace sin zlib: allí no hay Z-RLE que probar.
#if __has_include(<zlib.h>)
#include <zlib.h>
#define VELMORA_PRUEBAS_CON_ZLIB 1
#endif

#include <cstdint>
#include <initializer_list>
#include <string>
#include <vector>

#include "formatos/constructor_senal.h"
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

// Los pulsos (en T-estados) de un bloque de la ROM como los describe su cargador: guía de
// 2168 T (8063 pulsos para una cabecera, 3223 para datos), sincronía de 667 y 735, y dos
// pulsos de 855 (un 0) o 1710 (un 1) por bit, el bit 7 primero.
inline std::vector<uint32_t> PulsosDeLaRom(const std::vector<uint8_t>& datos) {
  std::vector<uint32_t> p(datos[0] < 128 ? 8063 : 3223, 2168);
  p.push_back(667);
  p.push_back(735);
  for (uint8_t byte : datos) {
    for (int b = 7; b >= 0; --b) {
      const uint32_t d = (byte >> b) & 1 ? 1710 : 855;
      p.push_back(d);
      p.push_back(d);
    }
  }
  return p;
}

// Un bloque 0x19 (datos generalizados) con la señal de un bloque de la ROM, como lo describe
// el formato: dos símbolos de guía y sincronía (un pulso de 2168; 667 y 735) con sus
// repeticiones, y dos de datos (855 y 855; 1710 y 1710), un bit por símbolo.
inline std::vector<uint8_t> BloqueGeneralizado(const std::vector<uint8_t>& datos,
                                               uint32_t pausa) {
  std::vector<uint8_t> c;
  auto simbolo = [&](uint32_t primero, uint32_t segundo) {
    c.push_back(0);  // cada símbolo empieza cambiando el nivel
    Pon(c, primero, 2);
    Pon(c, segundo, 2);
  };
  Pon(c, pausa, 2);
  Pon(c, 2, 4);    // TOTP: dos tandas de símbolos de guía
  c.push_back(2);  // NPP: dos pulsos por símbolo como mucho
  c.push_back(2);  // ASP: dos símbolos
  Pon(c, static_cast<uint32_t>(8 * datos.size()), 4);  // TOTD: un símbolo por bit
  c.push_back(2);  // NPD
  c.push_back(2);  // ASD
  simbolo(2168, 0);  // la guía: un pulso (el 0 acaba el símbolo)
  simbolo(667, 735);  // la sincronía
  c.push_back(0);
  Pon(c, datos[0] < 128 ? 8063 : 3223, 2);
  c.push_back(1);
  Pon(c, 1, 2);
  simbolo(855, 855);
  simbolo(1710, 1710);
  c.insert(c.end(), datos.begin(), datos.end());  // un bit por símbolo: los propios bytes
  std::vector<uint8_t> b = {0x19};
  Pon(b, static_cast<uint32_t>(c.size()), 4);
  b.insert(b.end(), c.begin(), c.end());
  return b;
}

// Un bloque 0x18 (grabación CSW) con esos pulsos muestreados a frecuencia: cada pulso, las
// muestras hasta su flanco (sin perder lo que sobra de cada uno), en RLE o, con zrle, en
// Z-RLE comprimido con zlib.
inline std::vector<uint8_t> BloqueCsw(const std::vector<uint32_t>& pulsos, uint32_t frecuencia,
                                      bool zrle, uint32_t pausa) {
  std::vector<uint8_t> rle;
  uint64_t t = 0, muestras = 0;
  for (uint32_t p : pulsos) {
    t += p;
    const uint64_t hasta = (t * frecuencia + 1'750'000) / 3'500'000;
    const uint64_t n = hasta - muestras;
    muestras = hasta;
    if (n > 0 && n < 256) {
      rle.push_back(static_cast<uint8_t>(n));
    } else {
      rle.push_back(0);
      Pon(rle, static_cast<uint32_t>(n), 4);
    }
  }
  std::vector<uint8_t> datos = rle;
#ifdef VELMORA_PRUEBAS_CON_ZLIB
  if (zrle) {
    uLongf largo = compressBound(static_cast<uLong>(rle.size()));
    datos.resize(largo);
    compress(datos.data(), &largo, rle.data(), static_cast<uLong>(rle.size()));
    datos.resize(largo);
  }
#endif
  std::vector<uint8_t> b = {0x18};
  Pon(b, static_cast<uint32_t>(10 + datos.size()), 4);
  Pon(b, pausa, 2);
  Pon(b, frecuencia, 3);
  b.push_back(zrle ? 2 : 1);
  Pon(b, static_cast<uint32_t>(pulsos.size()), 4);
  b.insert(b.end(), datos.begin(), datos.end());
  return b;
}

}  // namespace velmora::prueba
