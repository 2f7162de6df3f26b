// Elegir el formato por la terminación del fichero.
#include "shell/carga_fichero.h"

#include <algorithm>
#include <filesystem>
#include <optional>

#include "interfaz/selector_dialogo.h"
#include "shell/arranque.h"
#include "shell/cinta_abierta.h"
#include "shell/ordenes_comunes.h"
#include "shell/programa.h"
#include "shell/sna_ordenes.h"
#include "shell/instantanea_ordenes.h"

namespace velmora {

namespace {

constexpr const char* kTerminacionesQueSeAbren = ".sna, .z80, .szx, .tap y .tzx";

// Lowers only A to Z by hand, so the locale has no say: «Juego.Z80» gives «.z80». A name without
// an extension gives an empty string.
std::string Terminacion(const std::string& ruta) {
  std::string t = std::filesystem::path(ruta).extension().string();
  std::transform(t.begin(), t.end(), t.begin(), [](unsigned char c) {
    return static_cast<char>(c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : c);
  });
  return t;
}

// Lo que ofrece el selector: al abrir, el último fichero elegido (la primera vez, nombresna);
// al grabar, su carpeta con el campo vacío, o con nombresna si lo que corre es el cartucho
// (así dos Intro no pisan lo que se cargó). Sin fichero elegido en esta vez, en la carpeta
// de los ajustes.
std::string Ofrecido(const Programa& p, ModoSelector modo) {
  namespace fs = std::filesystem;
  std::string carpeta = fs::path(p.ficherosna).parent_path().string();
  if (carpeta.empty()) carpeta = p.ajustes.carpeta;
  const std::string delante = carpeta.empty() ? "" : carpeta + "/";
  if (modo == ModoSelector::Abrir) {
    return p.ficherosna.empty() ? delante + p.nombresna : p.ficherosna;
  }
  return delante + (p.nombreprograma == kNombreCartucho ? p.nombresna : "");
}

// El primer paso de las dos entradas del menú: elegir el fichero. Su carpeta queda en los
// ajustes.
std::optional<std::string> EligeRuta(Programa& p, ModoSelector modo, const std::string& ofrecido) {
  ExtrasSelector extras;
  for (const std::string& r : p.ajustes.recientes) {
    if (!r.empty()) extras.recientes.push_back(r);
  }
  extras.cargado = p.ficherocargado;
  const Paso paso = EligeFichero(*p.maquina.plataforma, modo, ofrecido, extras);
  if (paso.tipo == Paso::Tipo::Salir) p.terminar = true;
  if (paso.tipo != Paso::Tipo::Elegido) {
    p.maquina.plataforma->Repinta();
    return std::nullopt;
  }
  const std::string carpeta = std::filesystem::path(paso.ruta).parent_path().string();
  if (carpeta != p.ajustes.carpeta) {
    p.ajustes.carpeta = carpeta;
    std::string motivo;
    if (!p.ficheroajustes.empty()) GrabaAjustes(p.ficheroajustes, p.ajustes, motivo);
  }
  return paso.ruta;
}

// Elige y hace; si lo elegido no se puede cargar o grabar (el aviso ya lo ha dicho), vuelve al
// selector en la misma carpeta, con el mismo nombre.
void EligeYHaz(Programa& p, ModoSelector modo, bool (*haz)(Programa&, const std::string&)) {
  std::string ofrecido = Ofrecido(p, modo);
  if (p.ficherosna.empty()) p.ficherosna = p.nombresna;
  while (const auto ruta = EligeRuta(p, modo, ofrecido)) {
    if (haz(p, *ruta) || p.terminar) return;
    // En la carpeta de lo elegido, si la hay; si no (un nombre con una carpeta que no existe),
    // en la de antes.
    std::error_code error;
    if (std::filesystem::is_directory(std::filesystem::path(*ruta).parent_path(), error)) {
      ofrecido = *ruta;
    }
  }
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

void CargaConSelector(Programa& p) { EligeYHaz(p, ModoSelector::Abrir, CargaFicheroDesde); }

void GrabaConSelector(Programa& p) { EligeYHaz(p, ModoSelector::Grabar, GrabaFicheroEn); }

}  // namespace velmora
