/*
 * Translates a browser key code into the one-byte virtual code the program uses. TeclaVirtualWeb
 * tries the regular families first (letters, digits, numeric pad, function keys) and then a table
 * of named keys; a code that fits nowhere gives 0.
 */
#include "platform/web/teclas_web.h"

#include <array>

#include "io/teclas_virtuales.h"

namespace velmora::plataforma {

namespace {

struct Nombrada {
  std::string_view codigo;
  uint8_t tecla;
};

// Left and right Shift or Control share one code, and so do both Enter keys, so the program can't
// tell them apart.
constexpr std::array<Nombrada, 21> kNombradas{{
    {"Backspace", VK_BACK},      {"Tab", VK_TAB},           {"Enter", VK_RETURN},
    {"NumpadEnter", VK_RETURN},  {"ShiftLeft", VK_SHIFT},   {"ShiftRight", VK_SHIFT},
    {"ControlLeft", VK_CONTROL}, {"ControlRight", VK_CONTROL}, {"Escape", VK_ESCAPE},
    {"Space", VK_SPACE},         {"ArrowLeft", VK_LEFT},    {"ArrowUp", VK_UP},
    {"ArrowRight", VK_RIGHT},    {"ArrowDown", VK_DOWN},    {"PageUp", VK_PRIOR},
    {"PageDown", VK_NEXT},       {"End", VK_END},           {"Home", VK_HOME},
    {"Comma", VK_OEM_COMMA},     {"Period", VK_OEM_PERIOD}, {"Pause", VK_PAUSE},
}};

// La cifra de «Digit7», «Numpad7» o «F7» tras su prefijo; -1 si no lo es.
int Numero(std::string_view codigo, std::string_view prefijo) {
  if (codigo.substr(0, prefijo.size()) != prefijo) return -1;
  // The prefix has already matched, so this start position is within the string.
  const std::string_view resto = codigo.substr(prefijo.size());
  // Two digits at most keep n within 99; "NumpadEnter" leaves "Enter", is rejected here and
  // reaches the table.
  if (resto.empty() || resto.size() > 2) return -1;
  int n = 0;
  for (const char c : resto) {
    if (c < '0' || c > '9') return -1;
    n = n * 10 + (c - '0');
  }
  return n;
}

}  // namespace

uint8_t TeclaVirtualWeb(std::string_view codigo) {
  if (codigo.size() == 4 && codigo.substr(0, 3) == "Key" && codigo[3] >= 'A' && codigo[3] <= 'Z') {
    return static_cast<uint8_t>(codigo[3]);
  }
  if (const int n = Numero(codigo, "Digit"); n >= 0 && n <= 9) return static_cast<uint8_t>('0' + n);
  if (const int n = Numero(codigo, "Numpad"); n >= 0 && n <= 9) {
    return static_cast<uint8_t>(VK_NUMPAD0 + n);
  }
  // "F10" gives VK_F1 + 9; "F13" fails the range and ends as 0.
  if (const int n = Numero(codigo, "F"); n >= 1 && n <= 12) {
    return static_cast<uint8_t>(VK_F1 + n - 1);
  }
  for (const Nombrada& k : kNombradas) {
    if (k.codigo == codigo) return k.tecla;
  }
  return 0;
}

}  // namespace velmora::plataforma
