/*
 * Keeps one program-wide decompressor pointer, null until set; the last wins.
 */
#include "formatos/inflador.h"

namespace velmora {

namespace {
Inflador puesto = nullptr;
}

void PonInflador(Inflador inflador) { puesto = inflador; }

Inflador InfladorPuesto() { return puesto; }

}  // namespace velmora
