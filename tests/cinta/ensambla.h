// Ayuda de las pruebas de carga: los programas de tests/cinta/programas ensamblados con pasmo,
// que escribe también sus .tap (con cargador en BASIC o sin él).
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "programa/proceso.h"

namespace velmora::prueba {

// Ensambla fuente.asm con pasmo en el modo dado (--tap, --tapbas o --bin).
inline std::string Ensambla(const std::string& fuente, const std::string& modo,
                            const std::string& fin) {
  const std::string salida = Temporal(fuente + fin);
  const std::string orden = "pasmo " + modo + " " + VELMORA_PROGRAMAS + "/" + fuente + ".asm " +
                            salida + " > /dev/null";
  EXPECT_EQ(std::system(orden.c_str()), 0) << orden;
  return salida;
}

inline std::vector<uint8_t> LeeBytes(const std::string& ruta) {
  const std::string t = LeeTexto(ruta);
  return std::vector<uint8_t>(t.begin(), t.end());
}

}  // namespace velmora::prueba
