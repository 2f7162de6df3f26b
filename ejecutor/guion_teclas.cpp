/*
 * Turns text into key press and release events, each stamped with the frame it happens in. There
 * are two notations: a script with one order per line (frame, pulsa or suelta, keys), and a
 * compact string of chords whose frames are worked out from a running counter. Both split their
 * text into words, resolve every key through the same name lookup and cap the frames they read.
 * Both gather events in a local list and append it to the caller's only once the whole text has
 * been accepted, so a failure leaves the caller's events as they were and an explanation in error.
 */
#include "ejecutor/guion_teclas.h"

#include <array>
#include <cctype>
#include <charconv>

#include "io/teclas_virtuales.h"

namespace velmora {

namespace {

struct NombreTecla {
  std::string_view nombre;
  uint8_t codigo;
};

// The names must be in capitals, because the lookup compares them with text already converted to
// capitals.
constexpr std::array<NombreTecla, 34> nombresvk{{
    {"VK_BACK", VK_BACK},
    {"VK_RETURN", VK_RETURN},
    {"VK_SHIFT", VK_SHIFT},
    {"VK_CONTROL", VK_CONTROL},
    {"VK_ESCAPE", VK_ESCAPE},
    {"VK_PAUSE", VK_PAUSE},
    {"VK_SPACE", VK_SPACE},
    {"VK_LEFT", VK_LEFT},
    {"VK_UP", VK_UP},
    {"VK_RIGHT", VK_RIGHT},
    {"VK_DOWN", VK_DOWN},
    {"VK_OEM_COMMA", VK_OEM_COMMA},
    {"VK_OEM_PERIOD", VK_OEM_PERIOD},
    {"VK_NUMPAD0", VK_NUMPAD0},
    {"VK_NUMPAD1", VK_NUMPAD1},
    {"VK_NUMPAD2", VK_NUMPAD2},
    {"VK_NUMPAD3", VK_NUMPAD3},
    {"VK_NUMPAD4", VK_NUMPAD4},
    {"VK_F1", VK_F1},
    {"VK_F2", VK_F2},
    {"VK_F5", VK_F5},
    {"VK_F6", VK_F6},
    {"VK_PRIOR", VK_PRIOR},
    {"VK_NEXT", VK_NEXT},
    {"VK_END", VK_END},
    {"VK_HOME", VK_HOME},
    // El mando: lo que pulsa llega según su modo (Kempston, Sinclair o cursores).
    {"VK_GAMEPAD_A", VK_GAMEPAD_A},
    {"VK_GAMEPAD_B", VK_GAMEPAD_B},
    {"VK_GAMEPAD_X", VK_GAMEPAD_X},
    {"VK_GAMEPAD_Y", VK_GAMEPAD_Y},
    {"VK_GAMEPAD_DPAD_UP", VK_GAMEPAD_DPAD_UP},
    {"VK_GAMEPAD_DPAD_DOWN", VK_GAMEPAD_DPAD_DOWN},
    {"VK_GAMEPAD_DPAD_LEFT", VK_GAMEPAD_DPAD_LEFT},
    {"VK_GAMEPAD_DPAD_RIGHT", VK_GAMEPAD_DPAD_RIGHT},
}};

std::string Mayusculas(std::string_view s) {
  std::string t(s);
  for (char& c : t) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  return t;
}

// El último cuadro que se puede nombrar: más de 600 años de máquina, y lejos del límite de
// int64_t, así que contar a partir de él nunca se desborda.
constexpr int64_t kUltimoCuadro = 1'000'000'000'000;

// The limit itself is accepted. error is written only when the answer is true.
bool CuadroDemasiadoGrande(int64_t cuadro, std::string& error) {
  if (cuadro <= kUltimoCuadro) return false;
  error = "el cuadro " + std::to_string(cuadro) + " es demasiado grande (como mucho " +
          std::to_string(kUltimoCuadro) + ").";
  return true;
}

// Un número que ocupa todo el texto.
bool LeeNumero(std::string_view s, int64_t& valor) {
  // from_chars takes a minus sign but no plus or leading spaces, hence the check for negatives.
  // Empty text, trailing characters such as "12x" and values beyond int64_t also give false.
  const auto [fin, fallo] = std::from_chars(s.data(), s.data() + s.size(), valor);
  return fallo == std::errc{} && fin == s.data() + s.size() && valor >= 0;
}

// The words are views into s, not copies, so they are valid only while the text behind s lives.
std::vector<std::string_view> Palabras(std::string_view s) {
  std::vector<std::string_view> palabras;
  size_t i = 0;
  while (i < s.size()) {
    while (i < s.size() && std::isspace(static_cast<unsigned char>(s[i]))) ++i;
    size_t j = i;
    while (j < s.size() && !std::isspace(static_cast<unsigned char>(s[j]))) ++j;
    if (j > i) palabras.push_back(s.substr(i, j - i));
    i = j;
  }
  return palabras;
}

}  // namespace

// Capitals and lower case are the same here. 0 means an unknown name, and callers treat it as an
// error; an empty name ends there too.
uint8_t CodigoDeTecla(std::string_view nombre) {
  const std::string n = Mayusculas(nombre);
  // The code of a letter or digit is its own ASCII character, so "a" gives 0x41.
  if (n.size() == 1 && ((n[0] >= 'A' && n[0] <= 'Z') || (n[0] >= '0' && n[0] <= '9'))) {
    return static_cast<uint8_t>(n[0]);
  }
  for (const NombreTecla& t : nombresvk) {
    if (t.nombre == n) return t.codigo;
  }
  // Las demás del teclado numérico y de función, aunque el teclado no las use.
  int64_t k = 0;
  if (n.rfind("VK_NUMPAD", 0) == 0 && LeeNumero(std::string_view(n).substr(9), k) && k <= 9) {
    return static_cast<uint8_t>(VK_NUMPAD0 + k);
  }
  // "VK_F10" is not in the table: k is 10 and the code is VK_F1 + 9.
  if (n.rfind("VK_F", 0) == 0 && LeeNumero(std::string_view(n).substr(4), k) && k >= 1 && k <= 12) {
    return static_cast<uint8_t>(VK_F1 + k - 1);
  }
  return 0;
}

// mayusculas affects only letters: 0x41 gives "A" or, without it, "a". A key with no text of its
// own gives an empty string.
std::string TextoDeTecla(uint8_t tecla, bool mayusculas) {
  if (tecla >= 'A' && tecla <= 'Z') {
    return std::string(1, static_cast<char>(mayusculas ? tecla : tecla - 'A' + 'a'));
  }
  if (tecla >= '0' && tecla <= '9') return std::string(1, static_cast<char>(tecla));
  if (tecla == VK_SPACE) return " ";
  if (tecla == VK_OEM_COMMA) return ",";
  if (tecla == VK_OEM_PERIOD) return ".";
  return "";
}

bool LeeGuion(std::string_view texto, std::vector<EventoTecla>& eventos, std::string& error) {
  std::vector<EventoTecla> nuevos;
  int numero = 0;
  size_t inicio = 0;
  // The <= lets the last line through when it has no line break; inicio then becomes size + 1 and
  // the loop ends.
  while (inicio <= texto.size()) {
    size_t fin = texto.find('\n', inicio);
    if (fin == std::string_view::npos) fin = texto.size();
    std::string_view linea = texto.substr(inicio, fin - inicio);
    inicio = fin + 1;
    ++numero;
    // Without a '#', find gives npos and substr keeps the whole line. Blank or comment-only lines
    // are skipped below but already counted, so error messages carry the real line number.
    linea = linea.substr(0, linea.find('#'));
    const std::vector<std::string_view> p = Palabras(linea);
    if (p.empty()) continue;
    const std::string donde = "línea " + std::to_string(numero) + ": ";
    int64_t cuadro = 0;
    if (!LeeNumero(p[0], cuadro)) {
      error = donde + "se esperaba el número de cuadro y hay «" + std::string(p[0]) + "».";
      return false;
    }
    if (CuadroDemasiadoGrande(cuadro, error)) {
      error = donde + error;
      return false;
    }
    const std::string orden = p.size() > 1 ? Mayusculas(p[1]) : "";
    if (orden != "PULSA" && orden != "SUELTA") {
      error = donde + "se esperaba «pulsa» o «suelta» tras el cuadro.";
      return false;
    }
    if (p.size() < 3) {
      error = donde + "falta la tecla.";
      return false;
    }
    for (size_t i = 2; i < p.size(); ++i) {
      const uint8_t tecla = CodigoDeTecla(p[i]);
      if (tecla == 0) {
        error = donde + "tecla desconocida «" + std::string(p[i]) + "».";
        return false;
      }
      // All the keys of a line share its frame. Events stay in the order of the text, not sorted
      // by frame.
      nuevos.push_back({cuadro, tecla, orden == "PULSA"});
    }
  }
  eventos.insert(eventos.end(), nuevos.begin(), nuevos.end());
  return true;
}

// The keys of a chord go down together and come up together kCuadrosPulsado frames later. cuadro
// is left kCuadrosSuelto frames after the release, where the next chord may start.
void PulsaAcorde(const Acorde& acorde, int64_t& cuadro, std::vector<EventoTecla>& eventos) {
  for (uint8_t tecla : acorde) eventos.push_back({cuadro, tecla, true});
  for (uint8_t tecla : acorde) eventos.push_back({cuadro + kCuadrosPulsado, tecla, false});
  cuadro += kCuadrosPulsado + kCuadrosSuelto;
}

bool LeeTecleo(std::string_view texto, int64_t& cuadro, std::vector<EventoTecla>& eventos,
               std::string& error) {
  // Works on a copy, so cuadro does not move if the text is rejected.
  int64_t t = cuadro;
  const size_t dospuntos = texto.find(':');
  // In "100:VK_SHIFT+A B" the first chord starts at frame 100; without a colon it starts at the
  // cuadro received.
  if (dospuntos != std::string_view::npos) {
    if (!LeeNumero(texto.substr(0, dospuntos), t)) {
      error = "el cuadro de «" + std::string(texto) + "» no es un número.";
      return false;
    }
    if (CuadroDemasiadoGrande(t, error)) return false;
    texto = texto.substr(dospuntos + 1);
  }
  std::vector<EventoTecla> nuevos;
  const std::vector<std::string_view> acordes = Palabras(texto);
  if (acordes.empty()) {
    error = "no hay ninguna tecla que teclear.";
    return false;
  }
  for (std::string_view acorde : acordes) {
    Acorde teclas;
    size_t i = 0;
    // The <= makes a trailing '+', as in "A+", yield an empty name, which is rejected as an
    // unknown key.
    while (i <= acorde.size()) {
      size_t j = acorde.find('+', i);
      if (j == std::string_view::npos) j = acorde.size();
      const std::string_view nombre = acorde.substr(i, j - i);
      const uint8_t tecla = CodigoDeTecla(nombre);
      if (tecla == 0) {
        error = "tecla desconocida «" + std::string(nombre) + "».";
        return false;
      }
      teclas.push_back(tecla);
      i = j + 1;
    }
    PulsaAcorde(teclas, t, nuevos);
  }
  eventos.insert(eventos.end(), nuevos.begin(), nuevos.end());
  // Hands back the first frame free after the last chord, so another call without a frame of its
  // own carries on from there.
  cuadro = t;
  return true;
}

}  // namespace velmora
