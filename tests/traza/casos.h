// Las corridas de las trazas doradas: la ROM con un programa de BASIC, el cartucho jugado con
// un guion de pulsaciones y sueltas en cuadros fijos, y programas en memoria en bruto que
// recorren todos los grupos de códigos. Los ficheros están en tests/traza/datos.
#pragma once

#include <ostream>
#include <string>
#include <vector>

namespace velmora::traza {

struct Caso {
  std::string nombre;                // la traza es datos/<nombre>.traza
  std::vector<std::string> opciones; // con los ficheros relativos a datos/
  bool conrom = false;               // depende de la ROM incrustada
};

inline void PrintTo(const Caso& c, std::ostream* salida) { *salida << c.nombre; }

inline std::vector<Caso> Casos() {
  return {
      {"basic", {"--rom", "--guion", "basic.guion", "--cuadros", "1400"}, true},
      {"cartucho", {"--memoria", "cartucho.bin", "--guion", "partida.guion", "--cuadros", "1600"}},
      {"grupos", {"--memoria", "grupos.bin", "--para-en-halt", "--cuadros", "3000"}},
      {"bloques", {"--memoria", "bloques.bin", "--para-en-halt", "--cuadros", "3000"}},
  };
}

}  // namespace velmora::traza
