/*
 * Chooses the bytes of ROM 0, first from the user's file and then from the embedded copy, and
 * describes the choice as text. The origen field carries the result between both steps: empty
 * means there is none.
 */
#include "shell/rom128.h"

#include <algorithm>
#include <cerrno>
#include <vector>

#include "formatos/texto_bytes.h"
#include "memory/imagenes.h"
#include "shell/ficheros.h"

namespace velmora {

std::string RutaRom128DelUsuario() { return CarpetaDeDatos() + "/roms/128-0.rom"; }

Rom128 BuscaRom128(std::string& aviso) {
  Rom128 rom;
  const std::string ruta = RutaRom128DelUsuario();
  std::vector<uint8_t> bytes;
  std::string motivo;
  if (LeeFichero(ruta, rom.bytes.size(), bytes, motivo)) {
    // The size must match exactly; a shorter file is refused too, rather than padded with zeros.
    if (bytes.size() == rom.bytes.size()) {
      std::copy(bytes.begin(), bytes.end(), rom.bytes.begin());
      rom.origen = ruta;
      return rom;
    }
    motivo = "mide " + TextoBytes(bytes.size()) +
             (bytes.size() > rom.bytes.size() ? " o más" : "") +
             " y una ROM 0 del 128K mide 16.384";
  }
  // Que no esté es lo normal; que esté y no valga se avisa.
  if (motivo != MotivoDelSistema(ENOENT))
    aviso = "La ROM 0 del 128K «" + ruta + "» no vale: " + motivo + ".";
  // Reached when the user's file is absent or refused, so a warning can go together with a working
  // embedded ROM. If there is no copy, origen stays empty.
  if (CopiaRom128Incrustada(rom.bytes)) rom.origen = RutaRom128Incrustada();
  return rom;
}

std::string TextoRomsDel128() {
  std::string aviso;
  const Rom128 rom = BuscaRom128(aviso);
  std::string texto = "ROM 1 del 128K: la del 48K incrustada\nROM 0 del 128K (el editor): ";
  if (rom.origen.empty()) {
    texto += "ninguna; sin ella el 128K arranca en el BASIC del 48K (se pone en " +
             RutaRom128DelUsuario() + ")";
  } else {
    texto += rom.origen;
    if (rom.origen == RutaRom128Incrustada()) texto += " (incrustada)";
  }
  texto += "\n";
  if (!aviso.empty()) texto += aviso + "\n";
  return texto;
}

}  // namespace velmora
