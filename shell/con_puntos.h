// Los números de los mensajes, con el punto de los millares: 49179 -> «49.179».
#pragma once

#include <cstddef>
#include <string>

namespace velmora {

inline std::string ConPuntos(size_t n) {
  const std::string cifras = std::to_string(n);
  std::string con;
  for (size_t i = 0; i < cifras.size(); ++i) {
    if (i > 0 && (cifras.size() - i) % 3 == 0) con += '.';
    con += cifras[i];
  }
  return con;
}

}  // namespace velmora
