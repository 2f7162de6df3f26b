// La señal de una cinta preparada para sonar: tramos de nivel fijo con su duración en
// T-estados, hechos una vez al cargar la cinta para que la pletina sólo tenga que avanzar (la
// hacen los lectores de formatos/, con su ConstructorSenal).
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

namespace velmora {

// Cada tramo en 32 bits: el nivel en el bit 31, una marca de parada en el 30 (un tramo de
// duración 0 donde la cinta se detiene) y la duración en los 30 de abajo.
inline constexpr uint32_t kNivelTramo = 1u << 31;
inline constexpr uint32_t kParadaTramo = 1u << 30;
inline constexpr uint32_t kDuracionTramo = kParadaTramo - 1;

inline constexpr uint32_t kTciclosPorMs = 3500;

// Dónde empieza en la señal cada bloque del fichero, en el orden en que suenan (el de un bucle,
// una vez por vuelta; el de una llamada, cada vez que se llama): por dónde va la cinta.
struct InicioBloque {
  size_t tramo;     // el primero suyo
  uint32_t bloque;  // su número en el fichero, desde 1
};

struct SenalCinta {
  std::vector<uint32_t> tramos;
  std::vector<InicioBloque> bloques;
  uint32_t bloquesfichero = 0;  // los que tiene el fichero
};

}  // namespace velmora
