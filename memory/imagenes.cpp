// Carga de las imágenes (por escribir).
#include "memory/imagenes.h"

#include "z80/maquina.h"

namespace velmora {

void CargaCartucho(Maquina& m) { m.limiterom = 0; }
void CargaSpectrum(Maquina& m) { m.limiterom = 0x4000; }
std::string RomIncrustada() { return "ninguna"; }

}  // namespace velmora
