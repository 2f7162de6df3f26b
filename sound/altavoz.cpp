// Entrega de las muestras de cada cuadro (por escribir).
#include "sound/altavoz.h"

#include <string>

#include "z80/maquina.h"

namespace velmora {

void EntregaSonidoCuadro(Maquina& m) { m.altavoz.indicemuestra = 0; }

}  // namespace velmora

namespace velmora {

bool AbreSonido(Maquina& m) {
  std::string error;
  return m.plataforma != nullptr && m.plataforma->AbreSonido(error);
}

}  // namespace velmora
