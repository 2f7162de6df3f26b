// Entrega de las muestras de cada cuadro (por escribir).
#include "sound/altavoz.h"

#include "z80/maquina.h"

namespace velmora {

void EntregaSonidoCuadro(Maquina& m) { m.altavoz.indicemuestra = 0; }

}  // namespace velmora
