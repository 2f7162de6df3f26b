/*
 * Supplies the small operations on a CintaLeida: noting its first header, collecting bounded
 * notes, and turning both into text for the user.
 */
#include "formatos/cinta_leida.h"

namespace velmora {

std::string OrdenDeCarga(const CintaLeida& cinta) {
  return cinta.tipocabecera == 3 ? "LOAD \"\" CODE" : "LOAD \"\"";
}

void AnotaCabecera(CintaLeida& cinta, const uint8_t* datos, size_t largo) {
  // Only a type still at -1 is set, so later headers change nothing; the length is tested before
  // datos is read.
  if (cinta.tipocabecera < 0 && largo == 19 && datos[0] == 0) cinta.tipocabecera = datos[1];
}

void AnotaEnCinta(CintaLeida& cinta, std::string nota) {
  if (cinta.notas.size() < kNotasDeCinta) {
    cinta.notas.push_back(std::move(nota));
  } else {
    ++cinta.notasdemas;
  }
}

std::vector<std::string> LineasDeNotas(const CintaLeida& cinta) {
  std::vector<std::string> lineas;
  for (const std::string& n : cinta.notas) {
    // The added full stop keeps the line non-empty, so taking its first character is valid even
    // for an empty note.
    lineas.push_back(n + ".");
    char& primera = lineas.back()[0];
    if (primera >= 'a' && primera <= 'z') primera = static_cast<char>(primera - 'a' + 'A');
  }
  if (cinta.notasdemas == 1) lineas.push_back("Y otra nota más.");
  if (cinta.notasdemas > 1) {
    lineas.push_back("Y " + std::to_string(cinta.notasdemas) + " notas más.");
  }
  return lineas;
}

}  // namespace velmora
