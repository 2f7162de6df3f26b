// La cinta de la máquina: la pletina que da el bit 6 (EAR) de las lecturas del puerto 0xFE, la
// grabadora que oye su bit 3 (MIC) al escribir, y el reloj de las dos: cuadros acabados por los
// T-estados del cuadro del modelo, más los del cuadro en curso.
#pragma once

#include <cstdint>

#include "maquina/grabadora.h"
#include "maquina/pletina.h"
#include "maquina/modelo.h"

namespace velmora {

// Cuadros que pasan, cargando deprisa, entre dos refrescos de la pantalla.
inline constexpr int64_t kCuadrosPorRefrescoCargando = 25;

struct Cinta {
  Pletina pletina;
  Grabadora grabadora;
  int64_t cuadro = 0;  // cuadros acabados
  int32_t tporcuadro = kTciclosPorCuadro;  // los T-estados de cada uno, los del modelo
  // Cargar a la velocidad de verdad, con el sonido de la cinta; si no, tan deprisa como se
  // pueda mientras la cinta suena.
  bool ritmoreal = false;
};

inline int64_t MomentoCinta(const Cinta& c, int32_t tciclos) {
  return c.cuadro * c.tporcuadro + tciclos;
}

// La lectura del puerto 0xFE: sin cinta, el byte sale tal cual.
inline uint8_t OrejaEnLectura(Cinta& c, int32_t tciclos, uint8_t lectura) {
  if (!c.pletina.puesta) return lectura;
  return static_cast<uint8_t>((lectura & ~kBitOreja) | LeeOreja(c.pletina, MomentoCinta(c, tciclos)));
}

// ¿Va la máquina deprisa (sin esperar, sin sonido y refrescando de tarde en tarde)?
inline bool CargandoDeprisa(const Cinta& c) { return c.pletina.enmarcha && !c.ritmoreal; }

// Fin de cuadro: la pletina se para si toca, la grabadora cierra el bloque tras un silencio y
// el reloj pasa al cuadro siguiente.
inline void CintaAlFinDeCuadro(Cinta& c) {
  const int64_t fin = MomentoCinta(c, c.tporcuadro);
  AvanzaPletina(c.pletina, fin);
  MiraSilencio(c.grabadora, fin);
  ++c.cuadro;
}

}  // namespace velmora
