// Elegir el formato por la terminación del fichero.
#include "shell/carga_fichero.h"

#include <algorithm>
#include <filesystem>
#include <optional>

#include "interfaz/selector_dialogo.h"
#include "shell/cinta_abierta.h"
#include "shell/ordenes_comunes.h"
#include "shell/programa.h"
#include "shell/sna_ordenes.h"
#include "shell/z80_ordenes.h"

namespace velmora {

namespace {

std::string Terminacion(const std::string& ruta) {
  std::string t = std::filesystem::path(ruta).extension().string();
  std::transform(t.begin(), t.end(), t.begin(), [](unsigned char c) {
    return static_cast<char>(c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : c);
  });
  return t;
}

// El primer paso de las dos entradas del menú: ofrecer un nombre y elegir el fichero.
std::optional<std::string> EligeRuta(Programa& p, ModoSelector modo) {
  if (p.ficherosna.empty()) p.ficherosna = p.nombresna;
  const Paso paso = EligeFichero(*p.maquina.plataforma, modo, p.ficherosna);
  if (paso.tipo == Paso::Tipo::Salir) p.terminar = true;
  if (paso.tipo != Paso::Tipo::Elegido) {
    p.maquina.plataforma->Repinta();
    return std::nullopt;
  }
  return paso.ruta;
}

}  // namespace

TipoFichero TipoDeFichero(const std::string& ruta) {
  if (Terminacion(ruta) == ".z80") return TipoFichero::Z80;
  if (EsFicheroDeCinta(ruta)) return TipoFichero::Cinta;
  return TipoFichero::SNA;
}

bool CargaFicheroDesde(Programa& p, const std::string& ruta) {
  switch (TipoDeFichero(ruta)) {
    case TipoFichero::Z80: return CargaZ80Desde(p, ruta);
    case TipoFichero::Cinta: return AbreCinta(p, ruta);
    case TipoFichero::SNA: break;
  }
  return CargaSNADesde(p, ruta);
}

bool GrabaFicheroEn(Programa& p, const std::string& ruta) {
  switch (TipoDeFichero(ruta)) {
    case TipoFichero::Z80: return GrabaZ80En(p, ruta);
    case TipoFichero::Cinta:
      Avisa(p,
            "No se graba una instantánea con el nombre «" + ruta +
                "»: es el de una cinta, y no se podría volver a cargar. Use la terminación .sna "
                "o .z80. No se ha grabado nada.",
            kTituloGrabar);
      return false;
    case TipoFichero::SNA: break;
  }
  return GrabaSNAEn(p, ruta);
}

void CargaConSelector(Programa& p) {
  if (const auto ruta = EligeRuta(p, ModoSelector::Abrir)) CargaFicheroDesde(p, *ruta);
}

void GrabaConSelector(Programa& p) {
  if (const auto ruta = EligeRuta(p, ModoSelector::Grabar)) GrabaFicheroEn(p, *ruta);
}

}  // namespace velmora
