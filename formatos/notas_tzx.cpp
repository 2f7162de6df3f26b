/*
 * Turns the blocks of a .tzx that make no sound into short Spanish phrases. The equipment block is
 * read entry by entry and sorted into lists, and only what matters on a 48K becomes a phrase.
 * Other blocks get a fixed reason for being skipped, except 0x35, whose name and length are
 * quoted. Reads go through LectorBytes, so a short body gives less text and not an overrun.
 */
#include "formatos/notas_tzx.h"

#include <vector>

#include "formatos/lector_bytes.h"
#include "formatos/texto_bytes.h"
#include "platform/utf8.h"

namespace velmora {

namespace {

constexpr uint32_t kOrdenadores = 0x00, kPalancas = 0x04;
// Lo que dice cada entrada de su equipo: funciona (y usa lo suyo, o no), o no funciona.
constexpr uint32_t kNoFunciona = 0x03;

std::string NombreDeOrdenador(uint32_t id) {
  switch (id) {
    case 0x00: return "ZX Spectrum 16K";
    case 0x01: return "ZX Spectrum 48K";
    case 0x02: return "ZX Spectrum 48K (el primero)";
    case 0x03: return "ZX Spectrum 128K";
    case 0x04: return "ZX Spectrum +2";
    case 0x05: return "ZX Spectrum +2A o +3";
    default: return "otro ordenador (el número " + std::to_string(id) + " de la lista)";
  }
}

std::string NombreDePalanca(uint32_t id) {
  switch (id) {
    case 0x00: return "Kempston";
    case 0x01: return "de cursores";
    case 0x02: return "Sinclair 2";
    case 0x03: return "Sinclair 1";
    case 0x04: return "Fuller";
    default: return "número " + std::to_string(id);
  }
}

// Los que funcionan en un 48K: el 16K y los 48K.
bool EsDeEsta(uint32_t id) { return id <= 0x02; }

// Joins names the Spanish way: three of them give «a, b y c», and a single one comes back alone.
std::string Lista(const std::vector<std::string>& nombres) {
  std::string texto;
  for (size_t i = 0; i < nombres.size(); ++i) {
    if (i > 0) texto += i + 1 == nombres.size() ? " y " : ", ";
    texto += nombres[i];
  }
  return texto;
}

}  // namespace

std::optional<std::string> NotaDeEquipo(std::span<const uint8_t> cuerpo) {
  LectorBytes l(cuerpo);
  std::vector<std::string> para, nofunciona, palancas;
  bool enesta = false;
  for (uint32_t i = 0, n = l.Byte(); i < n && l.ok(); ++i) {
    const uint32_t tipo = l.Byte(), id = l.Byte(), como = l.Byte();
    // An entry cut short is dropped, because its missing fields read as 0 and could pass for a ZX
    // Spectrum 16K; the entries before it still count.
    if (!l.ok()) break;
    if (tipo == kOrdenadores && como == kNoFunciona) {
      if (EsDeEsta(id)) nofunciona.push_back(NombreDeOrdenador(id));
    } else if (tipo == kOrdenadores) {
      // One machine of this class is enough to silence the whole list: 0x01 with 0x03 gives no
      // note, while 0x03 alone gives «dice que es para el ZX Spectrum 128K».
      enesta = enesta || EsDeEsta(id);
      para.push_back(NombreDeOrdenador(id));
    } else if (tipo == kPalancas && como != kNoFunciona) {
      palancas.push_back(NombreDePalanca(id));
    }
  }
  std::vector<std::string> frases;
  if (!nofunciona.empty()) frases.push_back("dice que no funciona en el " + Lista(nofunciona));
  if (!enesta && !para.empty()) frases.push_back("dice que es para el " + Lista(para));
  if (!palancas.empty()) frases.push_back("dice que se juega con la palanca " + Lista(palancas));
  if (frases.empty()) return std::nullopt;
  std::string nota;
  for (const std::string& f : frases) nota += (nota.empty() ? "" : "; ") + f;
  return nota;
}

std::string NotaDeBloqueSaltado(uint8_t tipo, std::span<const uint8_t> cuerpo) {
  switch (tipo) {
    case 0x35: {
      LectorBytes l(cuerpo);
      const auto nombre = l.Trozo(16);
      // If the name did not fit in the body, the reader has already failed and this gives 0 too.
      const uint32_t largo = l.Doble();
      std::string_view texto(reinterpret_cast<const char*>(nombre.data()), nombre.size());
      // Without this, zeros used as padding would show up as \x00 in the note.
      while (!texto.empty() && (texto.back() == ' ' || texto.back() == '\0')) {
        texto.remove_suffix(1);
      }
      return "es información propia («" + TextoDeNota(texto) + "», " + TextoBytes(largo) +
             "): no suena y se salta";
    }
    case 0x34: return "es información para emuladores, de una versión vieja del formato: se salta";
    case 0x40: return "lleva una instantánea dentro: se salta";
    case 0x16:
    case 0x17: return "es de un Commodore 64: se salta";
    default: return "es de un tipo que no se conoce: se salta";
  }
}

std::string TextoDeNota(std::string_view texto) {
  return plataforma::Imprimible(std::string(texto), 60);
}

}  // namespace velmora
