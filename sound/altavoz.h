// Muestreo del altavoz: 441 muestras de 8 bits por cuadro (22.050 Hz).
#pragma once

#include <array>
#include <cstdint>

#include "platform/plataforma.h"
#include "maquina/modelo.h"

namespace velmora {

inline constexpr int kMuestrasPorCuadro = 441;
inline constexpr uint8_t kNivelBajo = 128;
inline constexpr uint8_t kNivelAlto = 159;
// Lo que sube el nivel una cinta que suena alta, cargando al ritmo de verdad (en la máquina
// de verdad la señal de la oreja también llega al altavoz).
inline constexpr uint8_t kSubidaOreja = 16;

// Las muestras por T-estado de un cuadro de tporcuadro T, en coma fija de 40 bits: la muestra
// de un T es una multiplicación, y sale lo mismo que dividir hasta bien pasado el cuadro.
inline constexpr int kBitsMuestrasPorT = 40;
constexpr uint64_t MuestrasPorT(int32_t tporcuadro) {
  const uint64_t t = static_cast<uint64_t>(tporcuadro);
  return ((uint64_t{kMuestrasPorCuadro} << kBitsMuestrasPorT) + t - 1) / t;
}

struct Altavoz {
  uint8_t nivelaltavoz = kNivelBajo;  // lo pone el puerto 0xFE; sigue igual de un cuadro a otro
  uint8_t oreja = 0;  // lo que suma a ese nivel la cinta que suena (0 o kSubidaOreja)
  std::array<uint8_t, kMuestrasPorCuadro> muestras{};
  int indicemuestra = 0;  // la primera muestra del cuadro aún sin escribir
  bool sonidoactivo = false;
  uint64_t muestrasport = MuestrasPorT(kTciclosPorCuadro);  // las del cuadro del modelo
};

// Cada muestra vale T / 441 T-estados de un cuadro de T (70.000 en Velmora, 69.888 en el 48K) y
// lleva el nivel que había al acabar la instrucción en curso cuando se cumplió su tiempo: la
// muestra k recoge las escrituras de las instrucciones empezadas antes del T-estado
// (k + 1) · T / 441. Por eso las muestras no se anotan en cada instrucción: se escriben cuando
// el nivel cambia y al final del cuadro.
//
// El puerto 0xFE pone el nivel en el T-estado inicio del cuadro: el comienzo de la instrucción
// en Velmora, el de la escritura en el modelo exacto.
inline void CambiaNivelAltavoz(Altavoz& altavoz, int32_t inicio, uint8_t nivel) {
  if (nivel == altavoz.nivelaltavoz) return;
  const uint64_t anteriores =
      (static_cast<uint64_t>(inicio > 0 ? inicio : 0) * altavoz.muestrasport) >> kBitsMuestrasPorT;
  const int hasta = anteriores < kMuestrasPorCuadro ? static_cast<int>(anteriores)
                                                    : kMuestrasPorCuadro;
  while (altavoz.indicemuestra < hasta) {
    altavoz.muestras[altavoz.indicemuestra++] = altavoz.nivelaltavoz;
  }
  altavoz.nivelaltavoz = nivel;
}

// El nivel del bit 4 del puerto (kNivelBajo o kNivelAlto) con lo que sume la cinta.
inline void PonNivelPuerto(Altavoz& altavoz, int32_t inicio, uint8_t nivel) {
  CambiaNivelAltavoz(altavoz, inicio, static_cast<uint8_t>(nivel + altavoz.oreja));
}

// Lo que suma la cinta (0 o kSubidaOreja) desde el T-estado inicio.
inline void PonOrejaAltavoz(Altavoz& altavoz, int32_t inicio, uint8_t oreja) {
  if (oreja == altavoz.oreja) return;
  const auto puerto = static_cast<uint8_t>(altavoz.nivelaltavoz - altavoz.oreja);
  altavoz.oreja = oreja;
  CambiaNivelAltavoz(altavoz, inicio, static_cast<uint8_t>(puerto + oreja));
}

// Completa las 441 muestras del cuadro con el nivel actual.
void CompletaCuadroAltavoz(Altavoz& altavoz);

// Fin de cuadro: completa las 441 muestras con el nivel actual, las entrega a la plataforma si
// el sonido está activo (y hay plataforma) y empieza otro bloque.
void EntregaSonidoCuadro(Altavoz& altavoz, plataforma::Plataforma* plataforma);

// Abre el dispositivo de sonido de la plataforma; si no puede, lo avisa y devuelve false.
bool AbreSonido(Altavoz& altavoz, plataforma::Plataforma* plataforma);

}  // namespace velmora
