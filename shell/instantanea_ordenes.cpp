// Cargar y grabar instantáneas .z80 y .szx con sus avisos: las dos guardan desde 0x4000, con la
// ROM debajo, y se leen con un tope de tamaño.
#include "shell/instantanea_ordenes.h"

#include <span>
#include <vector>

#include "formatos/instantanea_z80.h"
#include "formatos/szx.h"
#include "shell/ficheros.h"
#include "shell/nota.h"
#include "shell/ordenes_comunes.h"
#include "shell/programa.h"

namespace velmora {

namespace {

// Holds what differs between the two formats, so that Carga and Graba are written once and take
// the format as a parameter.
struct Formato {
  const char* nombre;  // «Z80», «SZX»
  const char* terminacion;
  size_t tope;
  // On false, motivo ends up inside the sentence of Carga's warning; each entry of notas is a
  // fragment that Carga completes, not a full sentence.
  bool (*pon)(Maquina&, std::span<const uint8_t>, std::string& motivo,
              std::vector<std::string>& notas);
  bool (*compon)(const Maquina&, std::vector<uint8_t>&);
};

// PonInstantaneaZ80 takes no list of notes, so a lambda drops that parameter to fit pon; it
// captures nothing, which lets it convert to a plain function pointer. Notes therefore stay empty
// for this format.
constexpr Formato kZ80 = {
    "Z80", ".z80", kTopeZ80,
    [](Maquina& m, std::span<const uint8_t> f, std::string& motivo, std::vector<std::string>&) {
      return PonInstantaneaZ80(m, f, motivo);
    },
    ComponInstantaneaZ80};
constexpr Formato kSzx = {"SZX", ".szx", kTopeSzx, PonInstantaneaSzx, ComponInstantaneaSzx};

bool Carga(Programa& p, const std::string& ruta, const Formato& formato) {
  std::vector<uint8_t> bytes;
  if (!LeeOAvisa(p, ruta, formato.tope, bytes)) return false;
  std::string motivo;
  std::vector<std::string> notas;
  // A file of exactly tope bytes is accepted. One byte more fills motivo, and the short circuit
  // below then skips pon, so an oversized file never reaches the machine.
  if (bytes.size() > formato.tope) motivo = "mide más de " + TextoBytes(formato.tope);
  if (!motivo.empty() || !formato.pon(p.maquina, bytes, motivo, notas)) {
    Avisa(p,
          "El fichero «" + ruta + "» no es una instantánea " + formato.nombre +
              " que se pueda cargar: " + motivo + ". No se ha cargado nada.",
          kTituloCargar);
    return false;
  }
  // Only reached once pon has succeeded, so a rejected file is not recorded as the loaded one.
  AnotaCargado(p, ruta);
  for (std::string& n : notas) n = "La instantánea " + n + ".";
  MuestraNotasDeFichero(p, ruta, notas, kTituloCargar);
  return true;
}

bool Graba(Programa& p, const std::string& ruta, const Formato& formato) {
  std::vector<uint8_t> bytes;
  // The whole image is composed in memory first, so a refusal here returns before the file at ruta
  // is touched.
  if (!formato.compon(p.maquina, bytes)) {
    Avisa(p,
          "No se puede grabar «" + ruta + "» como instantánea " + formato.nombre +
              ": aquí se pueden escribir los 64 KB de la memoria (como en el cartucho), y un "
              "fichero " + formato.terminacion +
              " sólo guarda desde 0x4000, con la ROM debajo. Con la terminación .sna se guarda "
              "entera. No se ha grabado nada.",
          kTituloGrabar);
    return false;
  }
  if (!GrabaOAvisa(p, ruta, bytes)) return false;
  AnotaGrabado(p, ruta);
  return true;
}

}  // namespace

bool CargaZ80Desde(Programa& p, const std::string& ruta) { return Carga(p, ruta, kZ80); }
bool GrabaZ80En(Programa& p, const std::string& ruta) { return Graba(p, ruta, kZ80); }
bool CargaSzxDesde(Programa& p, const std::string& ruta) { return Carga(p, ruta, kSzx); }
bool GrabaSzxEn(Programa& p, const std::string& ruta) { return Graba(p, ruta, kSzx); }

}  // namespace velmora
