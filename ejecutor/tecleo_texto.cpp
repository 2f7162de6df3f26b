#include "ejecutor/tecleo_texto.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <optional>

#include "io/teclas_virtuales.h"
#include "memory/imagenes.h"
#include "memory/textos_imagen.h"

namespace velmora {

namespace {

constexpr uint32_t kCrcRomEstandar = 0xDDEE531F;
// Más de 700 años de cuadros: con él los cuadros de un tecleo no se desbordan.
constexpr int64_t kCuadroMaximo = int64_t{1} << 40;
constexpr uint8_t kCaps = VK_SHIFT;      // CAPS SHIFT
constexpr uint8_t kSymbol = VK_CONTROL;  // SYMBOL SHIFT

// Una tecla del Spectrum con su mayúscula, y si antes hay que pasar al modo E.
enum class Con : uint8_t { Sola, Caps, Symbol };
struct Pulso {
  bool modoe;
  Con con;
  uint8_t tecla;
};

constexpr Pulso Sym(uint8_t tecla) { return {false, Con::Symbol, tecla}; }
constexpr Pulso ModoE(uint8_t tecla) { return {true, Con::Sola, tecla}; }
constexpr Pulso ModoESym(uint8_t tecla) { return {true, Con::Symbol, tecla}; }

struct Escritura {
  std::string_view texto;  // UTF-8
  Pulso pulso;
};

// Los signos rojos de las teclas, con SYMBOL SHIFT, los mismos en las dos maneras.
constexpr auto signos = std::to_array<Escritura>({
    {"!", Sym('1')},      {"@", Sym('2')}, {"#", Sym('3')}, {"$", Sym('4')},      {"%", Sym('5')},
    {"&", Sym('6')},      {"'", Sym('7')}, {"(", Sym('8')}, {")", Sym('9')},      {"_", Sym('0')},
    {"<", Sym('R')},      {">", Sym('T')}, {";", Sym('O')}, {"\"", Sym('P')},     {"=", Sym('L')},
    {"+", Sym('K')},      {"-", Sym('J')}, {"^", Sym('H')}, {"\u2191", Sym('H')}, {":", Sym('Z')},
    {"\u00A3", Sym('X')}, {"`", Sym('X')}, {"?", Sym('C')}, {"/", Sym('V')},      {"*", Sym('B')},
    {",", Sym('N')},      {".", Sym('M')},
});
// Los que la ROM estándar tiene en el modo E con SYMBOL SHIFT...
constexpr auto signosmodoe = std::to_array<Escritura>({
    {"~", ModoESym('A')},
    {"|", ModoESym('S')},
    {"\\", ModoESym('D')},
    {"{", ModoESym('F')},
    {"}", ModoESym('G')},
    {"[", ModoESym('Y')},
    {"]", ModoESym('U')},
    {"\u00A9", ModoESym('P')},
});
// ...y la que escribe letra a letra, sin palabras en las teclas, con SYMBOL SHIFT y la letra
// (su modo E deja las cifras siguientes en colores).
constexpr auto signosletraaletra = std::to_array<Escritura>({
    {"~", Sym('A')},
    {"|", Sym('S')},
    {"\\", Sym('D')},
    {"{", Sym('F')},
    {"}", Sym('G')},
    {"[", Sym('Y')},
    {"]", Sym('U')},
    {"\u00A9", Sym('I')},
});

// Las palabras clave de la ROM estándar. Las órdenes del modo K sólo se escriben en él.
struct Palabra {
  std::string_view texto;
  Pulso pulso;
  bool soloenmodok = false;
};
constexpr Pulso Orden(uint8_t tecla) { return {false, Con::Sola, tecla}; }

constexpr auto palabras = std::to_array<Palabra>({
    // Las órdenes del modo K, una por letra.
    {"NEW", Orden('A'), true},
    {"BORDER", Orden('B'), true},
    {"CONTINUE", Orden('C'), true},
    {"DIM", Orden('D'), true},
    {"REM", Orden('E'), true},
    {"FOR", Orden('F'), true},
    {"GO TO", Orden('G'), true},
    {"GOTO", Orden('G'), true},
    {"GO SUB", Orden('H'), true},
    {"GOSUB", Orden('H'), true},
    {"INPUT", Orden('I'), true},
    {"LOAD", Orden('J'), true},
    {"LIST", Orden('K'), true},
    {"LET", Orden('L'), true},
    {"PAUSE", Orden('M'), true},
    {"NEXT", Orden('N'), true},
    {"POKE", Orden('O'), true},
    {"PRINT", Orden('P'), true},
    {"PLOT", Orden('Q'), true},
    {"RUN", Orden('R'), true},
    {"SAVE", Orden('S'), true},
    {"RANDOMIZE", Orden('T'), true},
    {"IF", Orden('U'), true},
    {"CLS", Orden('V'), true},
    {"DRAW", Orden('W'), true},
    {"CLEAR", Orden('X'), true},
    {"RETURN", Orden('Y'), true},
    {"COPY", Orden('Z'), true},
    // Con SYMBOL SHIFT, en los modos K y L.
    {"STOP", Sym('A')},
    {"STEP", Sym('D')},
    {">=", Sym('E')},
    {"TO", Sym('F')},
    {"THEN", Sym('G')},
    {"AT", Sym('I')},
    {"<=", Sym('Q')},
    {"NOT", Sym('S')},
    {"OR", Sym('U')},
    {"<>", Sym('W')},
    {"AND", Sym('Y')},
    // Modo E, la letra sola.
    {"READ", ModoE('A')},
    {"BIN", ModoE('B')},
    {"LPRINT", ModoE('C')},
    {"DATA", ModoE('D')},
    {"TAN", ModoE('E')},
    {"SGN", ModoE('F')},
    {"ABS", ModoE('G')},
    {"SQR", ModoE('H')},
    {"CODE", ModoE('I')},
    {"VAL", ModoE('J')},
    {"LEN", ModoE('K')},
    {"USR", ModoE('L')},
    {"PI", ModoE('M')},
    {"INKEY$", ModoE('N')},
    {"PEEK", ModoE('O')},
    {"TAB", ModoE('P')},
    {"SIN", ModoE('Q')},
    {"INT", ModoE('R')},
    {"RESTORE", ModoE('S')},
    {"RND", ModoE('T')},
    {"CHR$", ModoE('U')},
    {"LLIST", ModoE('V')},
    {"COS", ModoE('W')},
    {"EXP", ModoE('X')},
    {"STR$", ModoE('Y')},
    {"LN", ModoE('Z')},
    // Modo E con SYMBOL SHIFT.
    {"BRIGHT", ModoESym('B')},
    {"PAPER", ModoESym('C')},
    {"ATN", ModoESym('E')},
    {"CIRCLE", ModoESym('H')},
    {"IN", ModoESym('I')},
    {"VAL$", ModoESym('J')},
    {"SCREEN$", ModoESym('K')},
    {"ATTR", ModoESym('L')},
    {"INVERSE", ModoESym('M')},
    {"OVER", ModoESym('N')},
    {"OUT", ModoESym('O')},
    {"ASN", ModoESym('Q')},
    {"VERIFY", ModoESym('R')},
    {"MERGE", ModoESym('T')},
    {"FLASH", ModoESym('V')},
    {"ACS", ModoESym('W')},
    {"INK", ModoESym('X')},
    {"BEEP", ModoESym('Z')},
    {"DEF FN", ModoESym('1')},
    {"FN", ModoESym('2')},
    {"LINE", ModoESym('3')},
    {"OPEN #", ModoESym('4')},
    {"CLOSE #", ModoESym('5')},
    {"MOVE", ModoESym('6')},
    {"ERASE", ModoESym('7')},
    {"POINT", ModoESym('8')},
    {"CAT", ModoESym('9')},
    {"FORMAT", ModoESym('0')},
});
static_assert(palabras.size() == 91 + 2);  // todas las de la ROM, más GOTO y GOSUB

bool EsLetra(char c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'); }
bool EsCifra(char c) { return c >= '0' && c <= '9'; }
char Mayuscula(char c) { return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c; }

// ¿Empieza texto[i] por palabra, entera? Con mayusculasiguales, las minúsculas del texto
// valen como mayúsculas.
bool EmpiezaPor(std::string_view texto, size_t i, std::string_view palabra,
                bool mayusculasiguales) {
  if (texto.size() - i < palabra.size()) return false;
  for (size_t k = 0; k < palabra.size(); ++k) {
    const char c = mayusculasiguales ? Mayuscula(texto[i + k]) : texto[i + k];
    if (c != palabra[k]) return false;
  }
  if (EsLetra(palabra.front()) && i > 0 && EsLetra(texto[i - 1])) return false;
  const size_t fin = i + palabra.size();
  return !(EsLetra(palabra.back()) && fin < texto.size() &&
           (EsLetra(texto[fin]) || EsCifra(texto[fin])));
}

// La palabra clave más larga que empieza en texto[i], si hay.
const Palabra* PalabraEn(std::string_view texto, size_t i, bool modok) {
  const Palabra* mejor = nullptr;
  for (const Palabra& p : palabras) {
    if (p.soloenmodok && !modok) continue;
    if (mejor != nullptr && p.texto.size() <= mejor->texto.size()) continue;
    if (EmpiezaPor(texto, i, p.texto, modok)) mejor = &p;
  }
  return mejor;
}

void Anade(const Pulso& p, std::vector<Acorde>& acordes) {
  if (p.modoe) acordes.push_back({kCaps, kSymbol});
  Acorde a;
  if (p.con == Con::Caps) a.push_back(kCaps);
  if (p.con == Con::Symbol) a.push_back(kSymbol);
  a.push_back(p.tecla);
  acordes.push_back(std::move(a));
}

// Cómo se escribe el carácter que empieza en texto[i] (y cuántos bytes ocupa).
std::optional<Pulso> PulsoDeCaracter(std::string_view texto, size_t i, TipoRom rom, size_t& largo) {
  const char c = texto[i];
  largo = 1;
  if (c >= 'a' && c <= 'z') return Pulso{false, Con::Sola, static_cast<uint8_t>(Mayuscula(c))};
  if (c >= 'A' && c <= 'Z') return Pulso{false, Con::Caps, static_cast<uint8_t>(c)};
  if (EsCifra(c)) return Pulso{false, Con::Sola, static_cast<uint8_t>(c)};
  if (c == ' ') return Pulso{false, Con::Sola, VK_SPACE};
  if (c == '\n' || c == '\r') return Pulso{false, Con::Sola, VK_RETURN};
  const std::span<const Escritura> propios = rom == TipoRom::PalabraPorTecla
                                                 ? std::span<const Escritura>(signosmodoe)
                                                 : std::span<const Escritura>(signosletraaletra);
  for (std::span<const Escritura> tabla : {std::span<const Escritura>(signos), propios}) {
    for (const Escritura& e : tabla) {
      if (texto.substr(i).starts_with(e.texto)) {
        largo = e.texto.size();
        return e.pulso;
      }
    }
  }
  return std::nullopt;
}

// El carácter UTF-8 que empieza en texto[i], entero, para los mensajes.
std::string CaracterEn(std::string_view texto, size_t i) {
  const auto primero = static_cast<unsigned char>(texto[i]);
  size_t largo = primero >= 0xF0 ? 4 : primero >= 0xE0 ? 3 : primero >= 0xC0 ? 2 : 1;
  return std::string(texto.substr(i, largo));
}

std::string Nombre(std::string_view texto, size_t i) {
  const char c = texto[i];
  if (c == '\t') return "el tabulador";
  if (static_cast<unsigned char>(c) < 0x20) return "el carácter de control " + std::to_string(c);
  return "«" + CaracterEn(texto, i) + "»";
}

// El cuadro de un tecleo: un número que no pase de kCuadroMaximo.
bool LeeCuadro(std::string_view cifras, int64_t& cuadro, std::string& error) {
  const auto [fin, fallo] = std::from_chars(cifras.data(), cifras.data() + cifras.size(), cuadro);
  if (fallo == std::errc{} && fin == cifras.data() + cifras.size() && cuadro <= kCuadroMaximo) {
    return true;
  }
  error = "el cuadro " + std::string(cifras) + " es demasiado grande.";
  return false;
}

}  // namespace

TipoRom TipoDeRom(std::span<const uint8_t> rom) {
  if (rom.size() < 0x4000) return TipoRom::LetraALetra;
  return Crc32(rom.first(0x4000)) == kCrcRomEstandar ? TipoRom::PalabraPorTecla
                                                     : TipoRom::LetraALetra;
}

TipoRom TipoDeRomIncrustada() {
  static const TipoRom tipo = [] {
    std::array<uint8_t, 0x4000> rom{};
    LeeImagen(TextoRom(), rom);
    return TipoDeRom(rom);
  }();
  return tipo;
}

bool AcordesDeTexto(std::string_view texto, TipoRom rom, std::vector<Acorde>& acordes,
                    std::string& error) {
  const bool con_palabras = rom == TipoRom::PalabraPorTecla;
  std::vector<Acorde> nuevos;
  // El modo del cursor de la ROM estándar como lo deja lo ya escrito: K al empezar la línea,
  // tras «:» fuera de comillas y tras THEN; las cifras y los blancos no lo cambian.
  bool modok = true, encomillas = false, trasPalabra = false;
  size_t i = 0;
  while (i < texto.size()) {
    const char c = texto[i];
    if (c == '\r' && i + 1 < texto.size() && texto[i + 1] == '\n') {  // CR LF, como LF
      ++i;
      continue;
    }
    if (con_palabras && !encomillas) {
      if (c == ' ') {
        size_t j = i;
        while (j < texto.size() && texto[j] == ' ') ++j;
        if (trasPalabra || (j < texto.size() && PalabraEn(texto, j, modok) != nullptr)) {
          i = j;
          continue;
        }
      } else if (const Palabra* p = PalabraEn(texto, i, modok)) {
        Anade(p->pulso, nuevos);
        modok = p->texto == "THEN";
        trasPalabra = true;
        i += p->texto.size();
        continue;
      } else if (modok && EsLetra(c)) {
        size_t j = i;
        while (j < texto.size() && (EsLetra(texto[j]) || texto[j] == '$')) ++j;
        error = "con la ROM del 48K cada orden empieza por su palabra clave, y «" +
                std::string(texto.substr(i, j - i)) + "» no lo es.";
        return false;
      }
    }
    size_t largo = 1;
    const std::optional<Pulso> pulso = PulsoDeCaracter(texto, i, rom, largo);
    if (!pulso) {
      error = "no se puede teclear " + Nombre(texto, i) + " en el Spectrum.";
      return false;
    }
    Anade(*pulso, nuevos);
    trasPalabra = false;
    if (c == '\n' || c == '\r') {
      modok = true;
      encomillas = false;
    } else if (c == '"') {
      encomillas = !encomillas;
      modok = false;
    } else if (c == ':' && !encomillas) {
      modok = true;
    } else if (c != ' ' && !EsCifra(c)) {
      modok = false;
    }
    i += largo;
  }
  acordes.insert(acordes.end(), nuevos.begin(), nuevos.end());
  return true;
}

bool TecleaTexto(std::string_view texto, TipoRom rom, int64_t& cuadro,
                 std::vector<EventoTecla>& eventos, std::string& error) {
  std::vector<Acorde> acordes;
  if (!AcordesDeTexto(texto, rom, acordes, error)) return false;
  int64_t letras = 0;  // las de la línea en curso
  for (const Acorde& acorde : acordes) {
    PulsaAcorde(acorde, cuadro, eventos);
    const uint8_t tecla = acorde.back();
    if (tecla >= 'A' && tecla <= 'Z') ++letras;
    if (tecla != VK_RETURN) continue;
    cuadro += kCuadrosTrasIntro;
    if (rom == TipoRom::LetraALetra) cuadro += kCuadrosPorLetraTrasIntro * letras;
    letras = 0;
  }
  return true;
}

bool LeeTecleoTexto(std::string_view tecleo, TipoRom rom, int64_t& cuadro,
                    std::vector<EventoTecla>& eventos, std::string& error) {
  int64_t desde = std::max(cuadro, kCuadroRomLista);
  const size_t dospuntos = tecleo.find(':');
  if (dospuntos != std::string_view::npos && dospuntos > 0 &&
      std::all_of(tecleo.begin(), tecleo.begin() + dospuntos, EsCifra)) {
    if (!LeeCuadro(tecleo.substr(0, dospuntos), desde, error)) return false;
    tecleo.remove_prefix(dospuntos + 1);
  }
  if (!TecleaTexto(std::string(tecleo) + "\n", rom, desde, eventos, error)) return false;
  cuadro = desde;
  return true;
}

}  // namespace velmora
