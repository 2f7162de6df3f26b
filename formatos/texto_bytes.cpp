/*
 * A dot goes in before a digit when the digits left, itself included, are a multiple of three:
 * 49179 gives 49.179.
 */
#include "formatos/texto_bytes.h"

namespace velmora {

std::string TextoCifra(uint64_t n) {
  const std::string cifras = std::to_string(n);
  std::string con;
  for (size_t i = 0; i < cifras.size(); ++i) {
    if (i > 0 && (cifras.size() - i) % 3 == 0) con += '.';
    con += cifras[i];
  }
  return con;
}

std::string TextoBytes(size_t n) { return TextoCifra(n) + (n == 1 ? " byte" : " bytes"); }

}  // namespace velmora
