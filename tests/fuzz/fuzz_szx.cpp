// El lector de instantáneas .szx con bytes cualesquiera: nunca se rompe, un fichero rechazado
// deja su motivo y la máquina como estaba, y uno aceptado deja un 48K que corre unos cuadros
// sin que los sanitizadores encuentren nada y que, grabado y vuelto a cargar, es la misma
// máquina.
#include <span>
#include <string>
#include <vector>

#include "formatos/szx.h"
#include "fuzz/entorno_fuzz.h"

using namespace velmora;

using prueba::Falla;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* datos, size_t tamano) {
  static prueba::EntornoFuzz entorno;
  const std::span<const uint8_t> fichero(datos, tamano);
  Maquina& m = *entorno.maquina;
  m = *entorno.base;
  std::string motivo;
  std::vector<std::string> notas;
  if (!PonInstantaneaSzx(m, fichero, motivo, notas)) {
    Falla(motivo.empty() || !notas.empty() || !prueba::MismaMaquina(m, *entorno.base));
    return 0;
  }
  Falla(m.limiterom != 0x4000 || m.colorborde > 7 || m.cpu.IFF > 1 || m.cpu.IFF2 > 1 ||
        m.cpu.IM > 2 || m.cpu.tciclos < 0 || m.cpu.tciclos >= m.cpu.tciclosporcuadro);

  // Grabada y vuelta a cargar, la misma máquina (antes de correr: lo de ahora es lo grabado).
  std::vector<uint8_t> grabado;
  Falla(!ComponInstantaneaSzx(m, grabado));
  Maquina& otra = *entorno.otra;
  otra = *entorno.base;
  notas.clear();
  Falla(!PonInstantaneaSzx(otra, grabado, motivo, notas) || !notas.empty());
  Falla(!prueba::MismaMaquina(otra, m));

  prueba::CorreUnosCuadros(entorno, m);
  return 0;
}
