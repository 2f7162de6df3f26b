/*
 * Reads and writes the settings file, a text of "name = value" lines with '#' comments. The table
 * kAjustes drives both directions: for each setting it holds a function that turns the value into
 * text and one that checks and stores a value. Reading starts from the defaults and gathers the
 * problems in a warning, so a bad line doesn't spoil the rest. Writing edits the text already in
 * the file, replacing only values that differ and appending settings that are absent, so the
 * user's own comments and spacing survive. PartaLinea serves both paths, and its views point into
 * the original text, which must outlive them.
 */
#include "shell/ajustes.h"

#include <algorithm>
#include <charconv>
#include <cstdlib>
#include <filesystem>
#include <system_error>
#include <vector>

#include "platform/utf8.h"
#include "shell/ficheros.h"

namespace velmora {

namespace {

// Stripped before parsing, because otherwise it would become part of the first setting's name.
constexpr std::string_view kMarcaDeOrden = "\xEF\xBB\xBF";  // U+FEFF en UTF-8
constexpr size_t kLetrasDeNombreEnAviso = 40;

// '\r' counts as a blank, which is how CR LF lines lose their ending. An all-blank input gives an
// empty view at its end, still inside the same buffer.
std::string_view SinBlancos(std::string_view s) {
  const size_t desde = s.find_first_not_of(" \t\r");
  if (desde == std::string_view::npos) return s.substr(s.size());
  return s.substr(desde, s.find_last_not_of(" \t\r") - desde + 1);
}

// «sí», «si» o «no»; cualquier otra cosa no es un sí ni un no.
bool LeeSiNo(std::string_view valor, bool& resultado) {
  if (valor == "sí" || valor == "si" || valor == "no") {
    // Written only once the word is recognised, so a bad value leaves the setting as it was.
    resultado = valor != "no";
    return true;
  }
  return false;
}

// Las rutas en una línea: lo que se confundiría con un comentario, un salto o los blancos de
// alrededor, como %XX.
std::string CodificaRuta(std::string_view ruta) {
  static constexpr char kCifras[] = "0123456789ABCDEF";
  std::string texto;
  for (size_t i = 0; i < ruta.size(); ++i) {
    const auto c = static_cast<unsigned char>(ruta[i]);
    // Blanks matter only at the ends, where SinBlancos would trim them: "/a b" stays as it is, but
    // "/a " becomes "/a%20".
    const bool blancoenunlado = (c == ' ' || c == '\t') && (i == 0 || i + 1 == ruta.size());
    // '%' has to be escaped too, or a path that really contains "%23" would come back with '#'.
    // Bytes from 0x80 up pass unchanged, so UTF-8 names stay readable.
    if (c == '#' || c == '%' || c < 0x20 || c == 0x7F || blancoenunlado) {
      texto += '%';
      texto += kCifras[c >> 4];
      texto += kCifras[c & 15];
    } else {
      texto += static_cast<char>(c);
    }
  }
  return texto;
}

// Undoes CodificaRuta. A '%' without two hex digits after it is kept literally, so a hand-written
// "/100%" survives; "%23" gives 2 * 16 + 3 = 35, which is '#'.
std::string DecodificaRuta(std::string_view texto) {
  const auto cifra = [](char c) {
    return c >= '0' && c <= '9' ? c - '0' : c >= 'A' && c <= 'F' ? c - 'A' + 10
                                        : c >= 'a' && c <= 'f' ? c - 'a' + 10
                                                               : -1;
  };
  std::string ruta;
  for (size_t i = 0; i < texto.size(); ++i) {
    if (texto[i] == '%' && i + 2 < texto.size() && cifra(texto[i + 1]) >= 0 &&
        cifra(texto[i + 2]) >= 0) {
      ruta += static_cast<char>(cifra(texto[i + 1]) * 16 + cifra(texto[i + 2]));
      i += 2;
    } else {
      ruta += texto[i];
    }
  }
  return ruta;
}

// Una ruta que vale: absoluta (o nada).
const char* LeeRuta(std::string_view valor, std::string& ruta) {
  std::string leida = DecodificaRuta(valor);
  // The check runs on the decoded text and before the assignment, so a rejected path leaves the
  // previous one in place. An empty value is accepted and clears the path.
  if (!leida.empty() && leida[0] != '/') return "la ruta ha de empezar por «/»";
  ruta = std::move(leida);
  return nullptr;
}

// The index is a template parameter because the table stores plain function pointers, which can't
// carry a captured number.
template <size_t N>
std::string TextoReciente(const Ajustes& a) {
  return CodificaRuta(a.recientes[N]);
}
template <size_t N>
const char* LeeReciente(std::string_view valor, Ajustes& a) {
  return LeeRuta(valor, a.recientes[N]);
}

// Un ajuste del fichero: su nombre, la explicación que lo precede en un fichero nuevo (ninguna
// si está vacía), su valor en texto (vacío en uno que no hace falta escribir si no estaba) y
// cómo se lee (devuelve el problema, o nullptr si el valor vale).
struct Ajuste {
  // Matched exactly, upper and lower case included.
  std::string_view nombre;
  std::string_view explicacion;
  std::string (*texto)(const Ajustes&);
  // The reader must leave the settings untouched when it returns a problem; AjustesDeTexto relies
  // on that to keep the earlier value.
  const char* (*lee)(std::string_view valor, Ajustes&);
};

// The order here is the order in which missing settings are appended, and therefore the order of a
// new file. The explanation of reciente1 stands for the whole list, so the others have none.
constexpr Ajuste kAjustes[] = {
    {"mando", "# El mando: kempston, sinclair1 (teclas 6 a 0), sinclair2 (1 a 5) o cursores.",
     [](const Ajustes& a) { return std::string(NombreDeModoMando(a.mando)); },
     [](std::string_view valor, Ajustes& a) -> const char* {
       const auto modo = ModoMandoDeNombre(valor);
       if (!modo) return "el mando ha de ser kempston, sinclair1, sinclair2 o cursores";
       a.mando = *modo;
       return nullptr;
     }},
    {"carga-real",
     "# Las cintas, a su velocidad de verdad y con su sonido (sí) o tan deprisa como se pueda "
     "(no).",
     [](const Ajustes& a) { return std::string(a.cargareal ? "sí" : "no"); },
     [](std::string_view valor, Ajustes& a) -> const char* {
       return LeeSiNo(valor, a.cargareal) ? nullptr : "carga-real ha de ser «sí» o «no»";
     }},
    {"modelo",
     "# La máquina: velmora (la del juego, la de siempre) o 48k (el ZX Spectrum 48K tal como "
     "era).",
     [](const Ajustes& a) { return std::string(NombreModelo(a.modelo)); },
     [](std::string_view valor, Ajustes& a) -> const char* {
       // Static because the caller receives only a pointer to its characters, which must stay
       // valid after the lambda returns.
       static const std::string malo = "el modelo ha de ser " + NombresDeModelos();
       const auto modelo = ModeloDeNombre(valor);
       if (!modelo) return malo.c_str();
       a.modelo = *modelo;
       return nullptr;
     }},
    {"volumen", "# El volumen del sonido, de 0 a 100 (por ciento).",
     [](const Ajustes& a) { return std::to_string(a.volumen); },
     [](std::string_view valor, Ajustes& a) -> const char* {
       int v = 0;
       const auto [fin, fallo] = std::from_chars(valor.data(), valor.data() + valor.size(), v);
       // Requiring fin to reach the end rejects trailing text: "80%" parses as 80 but stops at
       // '%'. An empty value fails too, with no digits to read.
       if (fallo != std::errc{} || fin != valor.data() + valor.size() || v < 0 || v > 100) {
         return "el volumen ha de ser un número de 0 a 100";
       }
       a.volumen = v;
       return nullptr;
     }},
    {"silencio", "# Sin sonido (sí) o con él, al volumen de arriba (no).",
     [](const Ajustes& a) { return std::string(a.silencio ? "sí" : "no"); },
     [](std::string_view valor, Ajustes& a) -> const char* {
       return LeeSiNo(valor, a.silencio) ? nullptr : "silencio ha de ser «sí» o «no»";
     }},
    {"pantalla", "# Cómo empieza: a pantalla completa (completa) o en la ventana (ventana).",
     [](const Ajustes& a) { return std::string(a.ventana ? "ventana" : "completa"); },
     [](std::string_view valor, Ajustes& a) -> const char* {
       if (valor != "completa" && valor != "ventana") {
         return "pantalla ha de ser «completa» o «ventana»";
       }
       a.ventana = valor == "ventana";
       return nullptr;
     }},
    {"carpeta", "# La carpeta en que empieza el selector de ficheros (la del último elegido).",
     [](const Ajustes& a) { return CodificaRuta(a.carpeta); },
     [](std::string_view valor, Ajustes& a) { return LeeRuta(valor, a.carpeta); }},
    {"reciente1", "# Los últimos ficheros abiertos, el más nuevo primero.", TextoReciente<0>,
     LeeReciente<0>},
    {"reciente2", "", TextoReciente<1>, LeeReciente<1>},
    {"reciente3", "", TextoReciente<2>, LeeReciente<2>},
    {"reciente4", "", TextoReciente<3>, LeeReciente<3>},
    {"reciente5", "", TextoReciente<4>, LeeReciente<4>},
    {"reciente6", "", TextoReciente<5>, LeeReciente<5>},
    {"reciente7", "", TextoReciente<6>, LeeReciente<6>},
    {"reciente8", "", TextoReciente<7>, LeeReciente<7>},
    {"reciente9", "", TextoReciente<8>, LeeReciente<8>},
    {"reciente10", "", TextoReciente<9>, LeeReciente<9>},
};
// Adding a slot needs a new row in the table as well; this stops the build if only the constant
// changes.
static_assert(kRecientes == 10, "un reciente«N» por cada uno");

const Ajuste* AjusteLlamado(std::string_view nombre) {
  for (const Ajuste& a : kAjustes) {
    if (a.nombre == nombre) return &a;
  }
  return nullptr;
}

// Una línea del fichero (sin su salto): lo que hay antes de '#', partido por el primer '='.
// nombre y valor son trozos de la propia línea, sin blancos alrededor.
struct Linea {
  std::string_view nombre, valor;
  const char* igual = nullptr;  // el '=', o nullptr si no lo hay
  bool vacia = true;
};

Linea PartaLinea(std::string_view texto) {
  Linea l;
  // The comment is cut off before looking for '=', so an '=' inside a comment doesn't make a
  // setting. With no '#', find gives npos and substr keeps the whole line.
  const std::string_view util = texto.substr(0, texto.find('#'));
  l.vacia = SinBlancos(util).empty();
  const size_t igual = util.find('=');
  if (l.vacia || igual == std::string_view::npos) return l;
  // Kept as a pointer into the line so that ReescribeAjustes can work out where to insert a value
  // when there is none.
  l.igual = util.data() + igual;
  l.nombre = SinBlancos(util.substr(0, igual));
  l.valor = SinBlancos(util.substr(igual + 1));
  return l;
}

// Las líneas del texto, cada una con su salto (la última puede no tenerlo).
std::vector<std::string_view> LineasConSalto(std::string_view texto) {
  std::vector<std::string_view> lineas;
  while (!texto.empty()) {
    const size_t fin = texto.find('\n');
    // The newline stays in the piece, so joining all the pieces gives back the exact text.
    const size_t largo = fin == std::string_view::npos ? texto.size() : fin + 1;
    lineas.push_back(texto.substr(0, largo));
    texto.remove_prefix(largo);
  }
  return lineas;
}

std::string_view SinSalto(std::string_view linea) {
  if (linea.ends_with('\n')) linea.remove_suffix(1);
  return linea;
}

std::string_view SinMarcaDeOrden(std::string_view texto) {
  if (texto.starts_with(kMarcaDeOrden)) texto.remove_prefix(kMarcaDeOrden.size());
  return texto;
}

}  // namespace

// Moves a path to the front without duplicating it: with A, B, C, noting C gives C, A, B. A path
// not in the list takes over the last slot, which the rotation brings to the front to be
// overwritten.
void AnotaReciente(Ajustes& a, const std::string& ruta) {
  auto& r = a.recientes;
  auto donde = std::find(r.begin(), r.end(), ruta);
  if (donde == r.end()) donde = r.end() - 1;  // el más viejo se va
  std::rotate(r.begin(), donde, donde + 1);
  r[0] = ruta;
}

std::string FicheroDeAjustes() {
  const char* config = std::getenv("XDG_CONFIG_HOME");
  // A relative or empty XDG_CONFIG_HOME is ignored and HOME is used instead; without HOME the path
  // starts at the current directory.
  if (config != nullptr && config[0] == '/') return std::string(config) + "/velmora/ajustes.ini";
  const char* casa = std::getenv("HOME");
  return std::string(casa != nullptr ? casa : ".") + "/.config/velmora/ajustes.ini";
}

// A repeated name is applied line by line, so the last valid one wins. A rejected value leaves
// whatever the setting held by then, be it the default or an earlier line's value.
Ajustes AjustesDeTexto(std::string_view texto, std::string& aviso) {
  Ajustes a;
  aviso.clear();
  int numero = 0, malas = 0;
  for (const std::string_view linea : LineasConSalto(SinMarcaDeOrden(texto))) {
    // Blank and comment lines count too, so the number matches what a text editor shows.
    ++numero;
    const Linea l = PartaLinea(SinSalto(linea));
    if (l.vacia) continue;
    std::string problema;
    if (l.igual == nullptr) {
      problema = "no tiene la forma «nombre = valor»";
    } else if (const Ajuste* ajuste = AjusteLlamado(l.nombre)) {
      if (const char* mal = ajuste->lee(l.valor, a)) problema = mal;
    } else {
      problema = "no hay ningún ajuste que se llame «" +
                 plataforma::Imprimible(std::string(l.nombre), kLetrasDeNombreEnAviso) + "»";
    }
    if (problema.empty()) continue;
    // Bad lines beyond the limit are still counted, though not described, for the summary at the
    // end.
    if (++malas <= kLineasMalasEnAviso) {
      aviso += "Línea " + std::to_string(numero) + ": " + problema + ".\n";
    }
  }
  if (malas > kLineasMalasEnAviso) {
    const int mas = malas - kLineasMalasEnAviso;
    aviso += mas == 1 ? std::string("Y otra línea que tampoco se entiende.\n")
                      : "Y " + std::to_string(mas) + " líneas más que tampoco se entienden.\n";
  }
  return a;
}

std::string TextoDeAjustes(const Ajustes& a) {
  // A new file is a rewrite of one that has only this heading: nothing is found, so every setting
  // with a non-empty value is appended with its explanation.
  return ReescribeAjustes("# Los ajustes de Velmora. Se pueden cambiar aquí a mano.\n", a);
}

std::string ReescribeAjustes(std::string_view anterior, const Ajustes& nuevos) {
  std::vector<std::string_view> lineas = LineasConSalto(anterior);
  // Lo que se añade lleva los saltos del fichero (CR LF si su primera línea los lleva).
  const size_t primero = anterior.find('\n');
  // The primero > 0 test avoids reading before the start when the text begins with a newline.
  const std::string_view salto =
      primero != std::string_view::npos && primero > 0 && anterior[primero - 1] == '\r' ? "\r\n"
                                                                                       : "\n";
  // Edits go into this copy, while lineas keeps viewing the original text, so the offsets computed
  // below remain valid.
  std::vector<std::string> salida(lineas.begin(), lineas.end());
  std::string anadido;
  for (const Ajuste& ajuste : kAjustes) {
    const std::string valor = ajuste.texto(nuevos);
    // La línea que vale es la última con su nombre.
    size_t cual = lineas.size();
    Linea l;
    for (size_t i = 0; i < lineas.size(); ++i) {
      // Dropping the order mark only moves the start of the view. The pointers still fall inside
      // lineas[i], so offsets measured from its beginning include those three bytes and the mark
      // is preserved.
      const std::string_view t = SinSalto(i == 0 ? SinMarcaDeOrden(lineas[i]) : lineas[i]);
      const Linea esta = PartaLinea(t);
      if (esta.igual != nullptr && esta.nombre == ajuste.nombre) {
        cual = i;
        l = esta;
      }
    }
    // An index equal to the number of lines means the name wasn't found.
    if (cual == lineas.size()) {
      // Lo que no estaba y no hace falta (una ruta vacía) no se escribe.
      if (valor.empty()) continue;
      if (!ajuste.explicacion.empty()) anadido += std::string(ajuste.explicacion) + std::string(salto);
      anadido += std::string(ajuste.nombre) + " = " + valor + std::string(salto);
      continue;
    }
    Ajustes leidos = nuevos;
    // Compares meanings and not spelling: a hand-written "si" reads as the same value as "sí", so
    // the line stays as the user wrote it. A value that can't be read is replaced.
    if (ajuste.lee(l.valor, leidos) == nullptr && ajuste.texto(leidos) == valor) continue;
    // Se cambia sólo el valor: los blancos, el comentario y el salto quedan. Sin valor
    // («mando =»), va tras el '=' con un blanco.
    const std::string_view entera = lineas[cual];
    const size_t desde = l.valor.empty() ? static_cast<size_t>(l.igual - entera.data()) + 1
                                         : static_cast<size_t>(l.valor.data() - entera.data());
    // For "volumen = 50 # alto" and a new value of 80, desde is 10: the first ten characters are
    // kept, "80" goes in, and the rest resumes at 12 with " # alto".
    salida[cual] = std::string(entera.substr(0, desde)) + (l.valor.empty() ? " " : "") +
                   valor + std::string(entera.substr(desde + l.valor.size()));
  }
  std::string texto;
  for (const std::string& linea : salida) texto += linea;
  // If the last line has no newline, one is added first; otherwise the first appended line would
  // run on from it.
  if (!anadido.empty() && !texto.empty() && !texto.ends_with('\n')) texto += salto;
  return texto + anadido;
}

Ajustes LeeAjustes(const std::string& ruta, std::string& aviso) {
  aviso.clear();
  std::error_code error;
  // symlink_status doesn't follow links, so a broken link counts as present and goes on to
  // LeeFichero. When nothing is found there, the defaults are returned with no warning.
  if (!std::filesystem::exists(std::filesystem::symlink_status(ruta, error))) return {};
  std::vector<uint8_t> bytes;
  std::string motivo;
  if (!LeeFichero(ruta, kTopeAjustes, bytes, motivo)) {
    aviso = "No se pueden leer los ajustes de «" + ruta + "»: " + motivo +
            ". Valen los de siempre.";
    return {};
  }
  if (bytes.size() > kTopeAjustes) {
    aviso = "Los ajustes de «" + ruta + "» no son un fichero de ajustes: mide más de " +
            TextoBytes(kTopeAjustes) + ". Valen los de siempre.";
    return {};
  }
  std::string lineas;
  const Ajustes a =
      AjustesDeTexto(std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()),
                     lineas);
  // Problems in single lines don't discard the rest: the settings that could be read are still
  // returned along with the warning.
  if (!lineas.empty()) {
    aviso = "En los ajustes de «" + ruta + "» hay algo que no se entiende; para eso valen " +
            "los de siempre.\n" + lineas;
    // Each problem line ends in a newline; the last one is dropped so the message doesn't end with
    // an empty line.
    aviso.pop_back();
  }
  return a;
}

bool GrabaAjustes(const std::string& ruta, const Ajustes& ajustes, std::string& motivo) {
  const std::filesystem::path carpeta = std::filesystem::path(ruta).parent_path();
  std::error_code error;
  if (!carpeta.empty()) std::filesystem::create_directories(carpeta, error);
  // A folder that already exists is not an error for create_directories, so this branch means that
  // it really couldn't be created.
  if (error) {
    motivo = "no se puede crear la carpeta «" + carpeta.string() + "»: " +
             MotivoDelSistema(error.value());
    return false;
  }
  std::string texto;
  if (std::filesystem::exists(std::filesystem::symlink_status(ruta, error))) {
    std::vector<uint8_t> bytes;
    // Failing here, before anything is written, keeps a file whose contents couldn't be preserved
    // from being replaced by a fresh one.
    if (!LeeFichero(ruta, kTopeAjustes, bytes, motivo)) {
      motivo = "no se puede leer el que había para conservarlo: " + motivo;
      return false;
    }
    // The same limit as in LeeAjustes: a file too large to be read as settings isn't overwritten
    // either.
    if (bytes.size() > kTopeAjustes) {
      motivo = "el que había mide más de " + TextoBytes(kTopeAjustes) +
               " y no es un fichero de ajustes; se deja como está";
      return false;
    }
    // The file is read again at each save, so hand edits made since the settings were loaded keep
    // their comments and unknown lines; the values themselves come from ajustes.
    texto = ReescribeAjustes(
        std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()), ajustes);
  } else {
    texto = TextoDeAjustes(ajustes);
  }
  return GrabaFichero(
      ruta, std::span(reinterpret_cast<const uint8_t*>(texto.data()), texto.size()), motivo);
}

}  // namespace velmora
