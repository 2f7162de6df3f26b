// Los lectores de instantáneas (.sna y .z80) con bytes cualesquiera: nunca se rompen, un
// fichero rechazado no cambia nada de la máquina, uno aceptado se vuelve a grabar igual y la
// máquina que deja corre unos cuadros sin que los sanitizadores encuentren nada.
#include <algorithm>
#include <string>

#include "formatos/instantanea_z80.h"
#include "formatos/sna.h"
#include "fuzz/entorno_fuzz.h"

using namespace velmora;

namespace {

using prueba::EntornoFuzz;
using prueba::Falla;

// La máquina recién cargada corre unos cuadros en una copia (la comprobación de la grabación
// sigue con la original).
void CorreUnosCuadros(EntornoFuzz& entorno) {
  *entorno.otra = *entorno.maquina;
  prueba::CorreUnosCuadros(entorno, *entorno.otra);
}

void PruebaSNA(EntornoFuzz& entorno, std::span<const uint8_t> fichero) {
  Maquina& m = *entorno.maquina;
  m = *entorno.base;
  if (!PonInstantanea(m, fichero)) {
    Falla(DefectoSNA(fichero).empty() || !prueba::MismaMaquina(m, *entorno.base));
    return;
  }
  Falla(m.limiterom != (fichero.size() == kTamanoSNA48 ? 0x4000 : 0) || m.colorborde > 7 ||
        m.cpu.IFF > 1 || m.cpu.IM > 2);
  CorreUnosCuadros(entorno);

  // Grabada otra vez, sale el mismo fichero salvo los bytes 19 y 26, que quedan normalizados
  // (o no se puede grabar, si con la ROM la pila cae en ella).
  std::vector<uint8_t> otra;
  if (!ComponInstantanea(m, otra)) {
    Falla(CabePCEnLaPila(m));
    return;
  }
  std::vector<uint8_t> esperado(fichero.begin(), fichero.end());
  esperado[19] = (esperado[19] & 0x05) != 0 ? 0x04 : 0;
  esperado[26] &= 7;
  Falla(otra != esperado);
}

// Un .z80 aceptado deja un 48K que, grabado y vuelto a cargar, es la misma máquina.
void PruebaZ80(EntornoFuzz& entorno, std::span<const uint8_t> fichero) {
  Maquina& m = *entorno.maquina;
  m = *entorno.base;
  std::string motivo;
  if (!PonInstantaneaZ80(m, fichero, motivo)) {
    Falla(motivo.empty() || !prueba::MismaMaquina(m, *entorno.base));
    return;
  }
  Falla(m.limiterom != 0x4000 || m.colorborde > 7 || m.cpu.IFF > 1 || m.cpu.IM > 2 ||
        m.cpu.tciclos < 0 || m.cpu.tciclos >= m.cpu.tciclosporcuadro);
  CorreUnosCuadros(entorno);

  std::vector<uint8_t> grabado;
  Falla(!ComponInstantaneaZ80(m, grabado));
  Maquina& otra = *entorno.otra;
  otra = *entorno.base;
  Falla(!PonInstantaneaZ80(otra, grabado, motivo));
  // La ROM no se graba: si el fichero traía la suya, la otra tiene la de siempre.
  std::copy(m.memoria.begin(), m.memoria.begin() + 0x4000, otra.memoria.begin());
  Falla(!prueba::MismaMaquina(otra, m));
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* datos, size_t tamano) {
  static EntornoFuzz entorno;
  const std::span<const uint8_t> fichero(datos, tamano);
  PruebaSNA(entorno, fichero);
  PruebaZ80(entorno, fichero);
  return 0;
}
