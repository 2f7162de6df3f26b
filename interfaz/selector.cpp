// El modelo del selector de ficheros.
#include "interfaz/selector.h"

#include <algorithm>
#include <system_error>

#include "interfaz/orden_nombres.h"
#include "io/teclas_virtuales.h"

namespace velmora {

namespace fs = std::filesystem;

namespace {

// Holds the state of a file chooser and changes it in answer to keys and row clicks, without
// drawing anything. AbreSelector builds a Selector and fills its list through EntraEnCarpeta, the
// one place where the folder changes; AtiendeTecla and PulsaFila then move the highlight, edit the
// name or call Acepta, and return the outcome as a Paso. Highlight and name field depend on each
// other: landing on a file copies its name to the field, and editing the field drops the
// highlight, which is how Acepta tells which of the two to follow.
constexpr uint8_t kTeclaRePag = VK_PRIOR, kTeclaAvPag = VK_NEXT, kTeclaFin = VK_END,
                  kTeclaInicio = VK_HOME;

char Minuscula(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }

std::string Extension(const fs::path& ruta) {
  std::string extension = ruta.extension().string();
  std::transform(extension.begin(), extension.end(), extension.begin(), Minuscula);
  return extension;
}

bool EsInstantanea(const fs::path& ruta) {
  const std::string e = Extension(ruta);
  return e == ".sna" || e == ".z80" || e == ".szx";
}

// Absoluta, sin "." ni ".." y sin barra al final.
fs::path Normaliza(const fs::path& ruta) {
  std::error_code ec;
  fs::path absoluta = fs::absolute(ruta, ec).lexically_normal();
  // On failure fs::absolute returns an empty path, so the given one is used, only tidied up.
  if (ec) absoluta = ruta.lexically_normal();
  // "/a/b/" has no filename and becomes "/a/b"; otherwise its parent_path would be "/a/b" again
  // and going up would not leave the folder. The root keeps its slash.
  if (!absoluta.has_filename() && absoluta != absoluta.root_path()) {
    absoluta = absoluta.parent_path();
  }
  return absoluta;
}

bool EsCarpeta(const fs::path& ruta) {
  std::error_code ec;
  return fs::is_directory(ruta, ec);
}

// La vista sigue a la fila resaltada.
void AjustaVista(Selector& s) {
  if (s.resaltada >= 0 && s.resaltada < s.primera) s.primera = s.resaltada;
  // With 12 rows in view from 0, highlighting row 15 gives 15 - 12 + 1 = 4, so rows 4 to 15 show.
  if (s.resaltada >= s.primera + kFilasSelector) s.primera = s.resaltada - kFilasSelector + 1;
  s.primera = std::clamp(s.primera, 0, UltimaPrimera(s));
}

// fila is -1 or a valid index of entradas. A folder leaves the name field alone, so a name offered
// for saving survives a walk through the folders.
void Resalta(Selector& s, int fila) {
  s.resaltada = fila;
  if (fila >= 0 && !s.entradas[fila].carpeta) {
    s.nombre = s.entradas[fila].nombre;
    s.nombremarcado = true;
  }
  AjustaVista(s);
}

}  // namespace

bool EsDeLaLista(const fs::path& ruta, ModoSelector modo) {
  if (EsInstantanea(ruta)) return true;
  const std::string e = Extension(ruta);
  return modo == ModoSelector::Abrir && (e == ".tap" || e == ".tzx");
}

std::vector<EntradaSelector> ListaCarpeta(const fs::path& carpeta, bool& legible,
                                          ModoSelector modo) {
  std::vector<EntradaSelector> carpetas, ficheros;
  std::error_code ec;
  // Sin skip_permission_denied: una carpeta que no se deja leer es un error, no una vacía.
  fs::directory_iterator it(carpeta, ec);
  legible = !ec;
  for (; !ec && it != fs::directory_iterator(); it.increment(ec)) {
    std::string nombre = it->path().filename().string();
    if (nombre.empty() || nombre[0] == '.') continue;
    // Its own error code: an entry whose type can't be read is judged by its extension instead of
    // ending the loop through ec.
    std::error_code ectipo;
    if (it->is_directory(ectipo)) {
      carpetas.push_back({std::move(nombre), true, {}});
    } else if (EsDeLaLista(it->path(), modo)) {
      ficheros.push_back({std::move(nombre), false, {}});
    }
  }
  // A failure halfway keeps the entries read so far but still marks the folder as not readable.
  if (ec) legible = false;
  const auto orden = [](const EntradaSelector& a, const EntradaSelector& b) {
    return VaAntes(a.nombre, b.nombre);
  };
  std::sort(carpetas.begin(), carpetas.end(), orden);
  std::sort(ficheros.begin(), ficheros.end(), orden);

  std::vector<EntradaSelector> entradas;
  if (carpeta != carpeta.root_path()) entradas.push_back({"..", true, {}});
  entradas.insert(entradas.end(), carpetas.begin(), carpetas.end());
  entradas.insert(entradas.end(), ficheros.begin(), ficheros.end());
  return entradas;
}

Selector AbreSelector(ModoSelector modo, const std::string& ofrecido,
                      const std::vector<std::string>& recientes) {
  Selector s;
  s.modo = modo;
  for (const std::string& r : recientes) {
    std::error_code ec;
    // The size is checked before the disk, so once ten are in, no further path is looked up. When
    // saving, the list stays empty.
    if (modo == ModoSelector::Abrir && s.recientes.size() < kRecientesSelector &&
        fs::is_regular_file(r, ec)) {
      s.recientes.push_back(r);
    }
  }
  const bool escarpeta = ofrecido.empty() || ofrecido.ends_with('/');
  const fs::path ruta = Normaliza(ofrecido.empty() ? fs::path(".") : fs::path(ofrecido));
  const fs::path carpeta = escarpeta ? ruta : ruta.parent_path();
  s.nombre = escarpeta ? "" : ruta.filename().string();
  s.nombremarcado = !s.nombre.empty();
  // If the offered folder doesn't exist the current one is opened, and the offered name stays in
  // the field.
  EntraEnCarpeta(s, EsCarpeta(carpeta) ? carpeta : Normaliza("."));
  return s;
}

void EntraEnCarpeta(Selector& s, const fs::path& carpeta) {
  // Copied before s.carpeta is overwritten, to find it again below: going from "/a/b" up to "/a"
  // highlights "b". It is empty on the first call, from AbreSelector.
  const fs::path anterior = s.carpeta;
  s.carpeta = Normaliza(carpeta);
  s.entradas = ListaCarpeta(s.carpeta, s.legible, s.modo);
  s.aviso.clear();
  // Los recientes, también los de esta carpeta (en una carpeta de cientos, a mano arriba), tras
  // «..» (si está) y antes de las carpetas.
  const auto delante = s.entradas.begin() + (!s.entradas.empty() && s.entradas[0].nombre == "..");
  std::vector<EntradaSelector> recientes;
  for (const std::string& r : s.recientes) {
    recientes.push_back({fs::path(r).filename().string(), false, r});
  }
  s.entradas.insert(delante, recientes.begin(), recientes.end());
  s.agarre = -1;
  s.resaltada = -1;
  s.primera = 0;
  if (!anterior.empty() && anterior.parent_path() == s.carpeta) {
    for (size_t i = 0; i < s.entradas.size(); ++i) {
      // Only folders count, as a file or a recent one may bear the same name.
      if (s.entradas[i].carpeta && s.entradas[i].nombre == anterior.filename().string()) {
        Resalta(s, static_cast<int>(i));
      }
    }
  }
}

void MueveResaltado(Selector& s, int filas) {
  if (s.entradas.empty()) return;
  const int ultima = static_cast<int>(s.entradas.size()) - 1;
  // With no highlight the start is just outside the list: Down goes from -1 to row 0, Up from
  // ultima + 1 to the last row.
  const int desde = s.resaltada < 0 ? (filas > 0 ? -1 : ultima + 1) : s.resaltada;
  Resalta(s, std::clamp(desde + filas, 0, ultima));
}

int UltimaPrimera(const Selector& s) {
  // 30 entries give 18; 12 or fewer give 0, so the view can't scroll.
  return std::max(0, static_cast<int>(s.entradas.size()) - kFilasSelector);
}

void DesplazaVista(Selector& s, int filas) {
  s.primera = std::clamp(s.primera + filas, 0, UltimaPrimera(s));
}

void EscribeEnNombre(Selector& s, const std::string& texto) {
  s.aviso.clear();
  if (s.nombremarcado) s.nombre.clear();
  s.nombre += texto;
  s.nombremarcado = false;
  // Without this, Intro would act on the highlighted folder or recent file and ignore what was
  // typed.
  s.resaltada = -1;
}

void BorraLetraDelNombre(Selector& s) {
  s.aviso.clear();
  if (s.nombremarcado) s.nombre.clear();
  s.nombremarcado = false;
  // Quita la última letra entera: los bytes de continuación de UTF-8 son 10xxxxxx.
  while (!s.nombre.empty() && (static_cast<uint8_t>(s.nombre.back()) & 0xC0) == 0x80) {
    s.nombre.pop_back();
  }
  // Takes the lead byte, or the single byte of an ASCII letter: for "ñ" (C3 B1) the loop drops B1
  // and this line C3.
  if (!s.nombre.empty()) s.nombre.pop_back();
  s.resaltada = -1;
}

Paso Acepta(Selector& s) {
  if (s.resaltada >= 0 && s.entradas[s.resaltada].carpeta) {
    // A reference into s.entradas, which EntraEnCarpeta replaces; the new path is built before the
    // call, and nombre must not be used after it.
    const std::string& nombre = s.entradas[s.resaltada].nombre;
    EntraEnCarpeta(s, nombre == ".." ? s.carpeta.parent_path() : s.carpeta / nombre);
    return {};
  }
  if (s.resaltada >= 0 && !s.entradas[s.resaltada].reciente.empty()) {
    // The stored path is returned because a recent file may lie outside s.carpeta.
    return {Paso::Tipo::Elegido, s.entradas[s.resaltada].reciente};
  }
  if (s.nombre.empty()) return {};
  if (s.nombre.find_first_not_of(" \t") == std::string::npos) {
    s.aviso = "Un nombre en blanco no vale: escriba otro.";
    return {};
  }
  // An absolute name replaces s.carpeta in the join, so a full path can be typed too.
  fs::path ruta = Normaliza(s.carpeta / s.nombre);
  // Checked before adding an extension, so typing "juegos" enters that folder rather than choosing
  // "juegos.sna".
  if (EsCarpeta(ruta)) {
    EntraEnCarpeta(s, ruta);
    s.nombre.clear();
    s.nombremarcado = false;
    return {};
  }
  // Al grabar, un nombre sin el final de una instantánea («mi.partida») la lleva; si no, el
  // fichero quedaría fuera de la lista.
  if (s.modo == ModoSelector::Grabar ? !EsInstantanea(ruta) : !ruta.has_extension()) {
    // When saving, "mi.partida" becomes "mi.partida.sna"; when opening it stays as it is, since it
    // already has an extension.
    ruta += ".sna";
  }
  std::error_code ec;
  // Looked up with the final name, the one that would be overwritten. When opening, a missing file
  // is still returned as Elegido, so the caller must cope with it.
  const bool existe = fs::exists(ruta, ec);
  if (s.modo == ModoSelector::Grabar && existe) return {Paso::Tipo::Confirmar, ruta.string()};
  return {Paso::Tipo::Elegido, ruta.string()};
}

Paso PulsaFila(Selector& s, int fila) {
  // Clicks below the last entry of a short list arrive here with an index past the end.
  if (fila < 0 || fila >= static_cast<int>(s.entradas.size())) return {};
  if (fila == s.resaltada) return Acepta(s);
  Resalta(s, fila);
  return {};
}

Paso AtiendeTecla(Selector& s, const plataforma::Pulsacion& p) {
  if (p.salir) return {Paso::Tipo::Salir, {}};
  switch (p.tecla) {
    case VK_UP: MueveResaltado(s, -1); return {};
    case VK_DOWN: MueveResaltado(s, 1); return {};
    case kTeclaRePag: MueveResaltado(s, -kFilasSelector); return {};
    case kTeclaAvPag: MueveResaltado(s, kFilasSelector); return {};
    // A whole list length reaches the end from any row, thanks to the clamp in MueveResaltado.
    case kTeclaInicio: MueveResaltado(s, -static_cast<int>(s.entradas.size())); return {};
    case kTeclaFin: MueveResaltado(s, static_cast<int>(s.entradas.size())); return {};
    case VK_RETURN: return Acepta(s);
    case VK_ESCAPE: return {Paso::Tipo::Cancelado, {}};
    case VK_BACK: BorraLetraDelNombre(s); return {};
    default: break;
  }
  // Sin código de tecla, los caracteres de control hacen de Intro, Escape y Retroceso.
  if (p.texto == "\r" || p.texto == "\n") return Acepta(s);
  if (p.texto == "\x1b") return {Paso::Tipo::Cancelado, {}};
  if (p.texto == "\b" || p.texto == "\x7f") {
    BorraLetraDelNombre(s);
    return {};
  }
  const bool imprimible =
      !p.texto.empty() && std::none_of(p.texto.begin(), p.texto.end(), [](char c) {
        // The cast keeps UTF-8 bytes from 0x80 up from counting as negative, and so as control
        // characters, where char is signed.
        return static_cast<uint8_t>(c) < 0x20 || c == 0x7f;
      });
  if (imprimible) EscribeEnNombre(s, p.texto);
  return {};
}

}  // namespace velmora
