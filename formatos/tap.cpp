/*
 * Turns a .tap image into a tape signal and packs blocks back into one. Reading walks the blocks
 * in order, checks each length before touching its bytes and feeds a signal builder that is
 * emptied once, after the last block.
 */
#include "formatos/tap.h"

#include "formatos/constructor_senal.h"

namespace velmora {

bool LeeTap(std::span<const uint8_t> bytes, CintaLeida& cinta, std::string& motivo,
            const ComoLeerCinta& como) {
  CintaLeida leida;
  ConstructorSenal senal(como.sigue);
  size_t pos = 0;
  int numero = 0;
  while (pos < bytes.size()) {
    ++numero;
    // pos never passes the end, so this subtraction cannot wrap.
    if (bytes.size() - pos < 2) {
      motivo = "el bloque " + std::to_string(numero) + " está cortado: falta su largo";
      return false;
    }
    // Bytes 00 1B give 0x1B00, that is 6912.
    const size_t largo = bytes[pos] | bytes[pos + 1] << 8;
    pos += 2;
    if (bytes.size() - pos < largo) {
      motivo = "el bloque " + std::to_string(numero) + " dice medir " + std::to_string(largo) +
               " bytes y el fichero acaba antes";
      return false;
    }
    if (!senal.Trabaja(1)) break;
    senal.EmpiezaBloque(static_cast<uint32_t>(numero));
    // An empty block still takes a number, but skipping it avoids indexing past the end when it
    // comes last.
    if (largo > 0) {
      AnotaCabecera(leida, &bytes[pos], largo);
      senal.BloqueNormal(bytes.subspan(pos, largo), kPausaTapMs);
    }
    pos += largo;
  }
  if (senal.Desbordada()) {
    motivo = "la cinta " + MotivoDeExceso(senal.exceso());
    return false;
  }
  leida.senal = senal.Toma(static_cast<uint32_t>(numero));
  if (leida.senal.tramos.empty()) {
    motivo = "la cinta no tiene ningún bloque";
    return false;
  }
  // Assigned only on success, so a failed read leaves the caller's cinta as it was.
  cinta = std::move(leida);
  return true;
}

std::vector<uint8_t> ComponeTap(const std::vector<std::vector<uint8_t>>& bloques) {
  std::vector<uint8_t> bytes;
  for (const std::vector<uint8_t>& b : bloques) {
    bytes.push_back(static_cast<uint8_t>(b.size()));
    bytes.push_back(static_cast<uint8_t>(b.size() >> 8));
    bytes.insert(bytes.end(), b.begin(), b.end());
  }
  return bytes;
}

}  // namespace velmora
