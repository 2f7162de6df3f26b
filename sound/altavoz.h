// Muestreo del altavoz: 441 muestras de 8 bits por cuadro (22.050 Hz).
#pragma once

#include <array>
#include <cstdint>

#include "z80/estado.h"

namespace velmora {

struct Maquina;

inline constexpr int kMuestrasPorCuadro = 441;
inline constexpr uint8_t kNivelBajo = 128;
inline constexpr uint8_t kNivelAlto = 159;

struct Altavoz {
  uint8_t nivelaltavoz = kNivelBajo;  // lo pone el puerto 0xFE; sigue igual de un cuadro a otro
  std::array<uint8_t, kMuestrasPorCuadro> muestras{};
  int indicemuestra = 0;
  int64_t tciclosacumulados = 0;  // T-estados por 441, contados contra 70000 por muestra
  bool sonidoactivo = false;
};

// Anota las muestras que tocan tras una instrucción de tciclos T-estados: cada muestra vale
// 70000 / 441 T-estados y lleva el nivel que había al acabar la instrucción. Las que pasan de
// las 441 del cuadro se pierden.
// La cuenta va en una variable local: así se queda en un registro y no da dos vueltas por
// memoria en cada instrucción (el procesador va una quinta parte más rápido).
inline void AnotaMuestra(Altavoz& altavoz, int tciclos) {
  int64_t acumulados = altavoz.tciclosacumulados + int64_t{tciclos} * kMuestrasPorCuadro;
  while (acumulados >= kTciclosPorCuadro) {
    acumulados -= kTciclosPorCuadro;
    if (altavoz.indicemuestra < kMuestrasPorCuadro) {
      altavoz.muestras[altavoz.indicemuestra++] = altavoz.nivelaltavoz;
    }
  }
  altavoz.tciclosacumulados = acumulados;
}

// Fin de cuadro: completa las 441 muestras con el nivel actual, las entrega a la plataforma si
// el sonido está activo y empieza otro bloque.
void EntregaSonidoCuadro(Maquina& m);

// Abre el dispositivo de sonido de la plataforma; si no puede, lo avisa y devuelve false.
bool AbreSonido(Maquina& m);

}  // namespace velmora
