// Lo que sale de leer un fichero de cinta: su señal y qué orden la carga.
#pragma once

#include <string>

#include "maquina/senal_cinta.h"

namespace velmora {

struct CintaLeida {
  SenalCinta senal;
  // El tipo de la primera cabecera de la ROM (0 programa, 1 y 2 matrices, 3 bytes); -1 si no
  // hay ninguna (un cargador propio sin cabecera: se carga con LOAD "").
  int tipocabecera = -1;
};

// La orden que carga la cinta: LOAD "" o, si empieza por bytes, LOAD "" CODE.
std::string OrdenDeCarga(const CintaLeida& cinta);

// Mira la primera cabecera de la ROM: un bloque de 19 bytes con la marca 0.
void AnotaCabecera(CintaLeida& cinta, const uint8_t* datos, size_t largo);

}  // namespace velmora
