// El lector de instantáneas con bytes cualesquiera: nunca se rompe, un fichero rechazado no
// cambia nada de la máquina, uno aceptado se vuelve a grabar igual y la máquina que deja corre
// unos cuadros sin que los sanitizadores encuentren nada.
#include <cstdlib>
#include <memory>

#include "maquina/carga.h"
#include "memory/imagenes.h"
#include "shell/apoyo_shell.h"
#include "shell/sna.h"
#include "maquina/ejecuta.h"

using namespace velmora;

namespace {

struct Entorno {
  plataforma::SinVentana plataforma;
  std::unique_ptr<Maquina> base = std::make_unique<Maquina>();
  std::unique_ptr<Maquina> maquina = std::make_unique<Maquina>();
  std::unique_ptr<Maquina> corrida = std::make_unique<Maquina>();
  Entorno() {
    base->plataforma = &plataforma;
    ReiniciaZ80(*base);
    CargaCartucho(*base);
    base->cpu.PC = 0x1234;
    base->colorborde = 3;
  }
};

void Falla(bool fallo) {
  if (fallo) std::abort();
}

// La máquina recién cargada corre unos cuadros en una copia (la comprobación de la grabación
// sigue con la original); lo que anota la plataforma se tira para que no crezca.
void CorreUnosCuadros(Entorno& entorno) {
  *entorno.corrida = *entorno.maquina;
  for (int i = 0; i < 3; ++i) EjecutaCuadro(*entorno.corrida);
  Falla(entorno.corrida->cpu.IM > 2 || entorno.corrida->colorborde > 7);
  entorno.plataforma.sonido.clear();
  entorno.plataforma.consola.clear();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* datos, size_t tamano) {
  static Entorno entorno;
  Maquina& m = *entorno.maquina;
  m = *entorno.base;
  const std::span<const uint8_t> fichero(datos, tamano);

  if (!PonInstantanea(m, fichero)) {
    Falla(DefectoSNA(fichero).empty() || !prueba::MismaMaquina(m, *entorno.base));
    return 0;
  }
  Falla(m.limiterom != (tamano == kTamanoSNA48 ? 0x4000 : 0) || m.colorborde > 7 || m.cpu.IFF > 1 ||
        m.cpu.IM > 2);
  CorreUnosCuadros(entorno);

  // Grabada otra vez, sale el mismo fichero salvo los bytes 19 y 26, que quedan normalizados
  // (o no se puede grabar, si con la ROM la pila cae en ella).
  std::vector<uint8_t> otra;
  if (!ComponInstantanea(m, otra)) {
    Falla(CabePCEnLaPila(m));
    return 0;
  }
  std::vector<uint8_t> esperado(fichero.begin(), fichero.end());
  esperado[19] = (esperado[19] & 0x05) != 0 ? 0x04 : 0;
  esperado[26] &= 7;
  Falla(otra != esperado);
  return 0;
}
