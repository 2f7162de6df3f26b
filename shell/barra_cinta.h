// La barra de la cinta que suena, fina en el borde de abajo (interfaz/composicion.h): el bloque
// del fichero que suena de cuántos tiene y la parte de sus T-estados ya sonada, en el orden en
// que suena (los bucles contados, los saltos seguidos: como está hecha su señal). Se ve
// mientras la cinta corre. La página web la enseña igual.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "maquina/pletina.h"
#include "platform/plataforma.h"

namespace velmora {

struct Programa;

struct BarraCinta {
  // Hecho una vez al poner la cinta: los T-estados antes de cada trozo de kTramosPorTrozo
  // tramos, el total, y dónde empieza cada bloque en la barra.
  std::vector<uint64_t> acumulado;
  uint64_t total = 0;
  std::vector<double> inicios;
  // Lo último calculado, para seguir desde ahí (la cinta casi siempre sólo avanza).
  size_t tramo = 0;
  uint64_t antesdeltramo = 0;
  // Lo último enseñado.
  bool vista = false;
  int milesimas = -1;
  uint32_t bloque = 0;
};

inline constexpr size_t kTramosPorTrozo = 4096;
// Con más bloques que éstos sonando, la barra no lleva sus muescas.
inline constexpr size_t kMuescasDeBloque = 256;

// Prepara la barra de una cinta recién puesta.
void PreparaBarraCinta(BarraCinta& barra, const SenalCinta& senal);
// Por dónde va la pletina.
plataforma::ProgresoCinta ProgresoDe(BarraCinta& barra, const Pletina& pletina);
// Tras cada paso del bucle: enseña la barra mientras la cinta corre (sólo si cambia) y la quita
// cuando se para.
void AtiendeBarraCinta(Programa& programa);

}  // namespace velmora
