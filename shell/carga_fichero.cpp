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
#include "shell/instantanea_ordenes.h"

namespace velmora {

namespace {

constexpr const char* kTerminacionesQueSeAbren = ".sna, .z80, .szx, .tap y .tzx";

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
  const std::string t = Terminacion(ruta);
  if (t == ".sna") return TipoFichero::SNA;
  if (t == ".z80") return TipoFichero::Z80;
  if (t == ".szx") return TipoFichero::SZX;
  if (EsFicheroDeCinta(ruta)) return TipoFichero::Cinta;
  return TipoFichero::Desconocido;
}

bool SeSabeAbrir(const std::string& ruta, std::string& motivo) {
  if (TipoDeFichero(ruta) != TipoFichero::Desconocido) return true;
  const std::string t = Terminacion(ruta);
  motivo = (t.empty() ? "«" + ruta + "» no tiene terminación, y por ella se sabe qué es"
                      : "no sé abrir ficheros " + t) +
           " (se abren " + kTerminacionesQueSeAbren + ")";
  return false;
}

bool SeSabeGrabar(const std::string& ruta, std::string& motivo) {
  switch (TipoDeFichero(ruta)) {
    case TipoFichero::SNA:
    case TipoFichero::Z80:
    case TipoFichero::SZX: return true;
    case TipoFichero::Cinta:
      motivo = "«" + ruta + "» es el nombre de una cinta, y una instantánea grabada así no se "
               "podría volver a cargar: use la terminación .sna, .z80 o .szx";
      return false;
    case TipoFichero::Desconocido: break;
  }
  if (Terminacion(ruta).empty()) return true;  // se graba una .sna
  motivo = "no sé grabar ficheros " + Terminacion(ruta) +
           " (las instantáneas se graban en .sna, .z80 o .szx; sin terminación, en .sna)";
  return false;
}

bool CargaFicheroDesde(Programa& p, const std::string& ruta) {
  std::string motivo;
  if (!SeSabeAbrir(ruta, motivo)) {
    Avisa(p, "No se puede abrir «" + ruta + "»: " + motivo + ". No se ha cargado nada.",
          kTituloCargar);
    return false;
  }
  switch (TipoDeFichero(ruta)) {
    case TipoFichero::Z80: return CargaZ80Desde(p, ruta);
    case TipoFichero::SZX: return CargaSzxDesde(p, ruta);
    case TipoFichero::Cinta: return AbreCinta(p, ruta);
    case TipoFichero::SNA:
    case TipoFichero::Desconocido: break;
  }
  return CargaSNADesde(p, ruta);
}

bool GrabaFicheroEn(Programa& p, const std::string& ruta) {
  std::string motivo;
  if (!SeSabeGrabar(ruta, motivo)) {
    Avisa(p, "No se graba la instantánea: " + motivo + ". No se ha grabado nada.",
          kTituloGrabar);
    return false;
  }
  switch (TipoDeFichero(ruta)) {
    case TipoFichero::Z80: return GrabaZ80En(p, ruta);
    case TipoFichero::SZX: return GrabaSzxEn(p, ruta);
    default: return GrabaSNAEn(p, ruta);
  }
}

void CargaConSelector(Programa& p) {
  if (const auto ruta = EligeRuta(p, ModoSelector::Abrir)) CargaFicheroDesde(p, *ruta);
}

void GrabaConSelector(Programa& p) {
  if (const auto ruta = EligeRuta(p, ModoSelector::Grabar)) GrabaFicheroEn(p, *ruta);
}

}  // namespace velmora
