/*
 * Decodes UTF-8 one letter at a time and builds the other text functions on that step. The decoder
 * reports both the code point and the bytes used, and callers advance by that length; a malformed
 * sequence uses up one byte, so reading resumes at the very next one. Cleaning a text is decoding
 * it and encoding it again, while the version for notices copies good letters and spells out the
 * rest in hexadecimal.
 */
#include "platform/utf8.h"

#include <cstdint>
#include <cstdio>

namespace velmora::plataforma {

namespace {

// Lee la letra que empieza en i; deja en largo los bytes que ocupa (1 si no es válida).
char32_t LeePunto(const std::string& texto, size_t i, size_t& largo) {
  const auto byte = [&](size_t k) { return static_cast<uint8_t>(texto[k]); };
  const uint8_t c = byte(i);
  largo = 1;
  if (c < 0x80) return c;
  size_t n = 0;
  char32_t punto = 0, minimo = 0;
  // 0xC0 and 0xC1 are left out because they could only begin overlong forms of ASCII.
  if (c >= 0xC2 && c <= 0xDF) {
    n = 2, punto = c & 0x1F, minimo = 0x80;
  } else if ((c & 0xF0) == 0xE0) {
    n = 3, punto = c & 0x0F, minimo = 0x800;
  } else if (c >= 0xF0 && c <= 0xF4) {
    n = 4, punto = c & 0x07, minimo = 0x10000;
  } else {
    return kSustituta;
  }
  // largo is still 1 here and in the failures below; it becomes n only once the whole sequence has
  // passed.
  if (i + n > texto.size()) return kSustituta;
  for (size_t k = 1; k < n; ++k) {
    if ((byte(i + k) & 0xC0) != 0x80) return kSustituta;
    // Each continuation byte adds six bits: for «ñ», C3 B1, 0x03 << 6 | 0x31 gives 0xF1.
    punto = punto << 6 | (byte(i + k) & 0x3F);
  }
  // The minimum rejects overlong forms: E0 80 80 decodes to 0, below 0x800.
  if (punto < minimo || punto > 0x10FFFF || (punto >= 0xD800 && punto <= 0xDFFF)) {
    return kSustituta;
  }
  largo = n;
  return punto;
}

}  // namespace

std::vector<char32_t> PuntosUTF8(const std::string& texto) {
  std::vector<char32_t> puntos;
  for (size_t i = 0, largo = 0; i < texto.size(); i += largo) {
    puntos.push_back(LeePunto(texto, i, largo));
  }
  return puntos;
}

std::string EnUTF8(char32_t p) {
  std::string s;
  if (p < 0x80) {
    s += static_cast<char>(p);
  } else if (p < 0x800) {
    s += static_cast<char>(0xC0 | p >> 6);
    s += static_cast<char>(0x80 | (p & 0x3F));
  } else if (p < 0x10000) {
    s += static_cast<char>(0xE0 | p >> 12);
    s += static_cast<char>(0x80 | (p >> 6 & 0x3F));
    s += static_cast<char>(0x80 | (p & 0x3F));
  } else {
    s += static_cast<char>(0xF0 | p >> 18);
    s += static_cast<char>(0x80 | (p >> 12 & 0x3F));
    s += static_cast<char>(0x80 | (p >> 6 & 0x3F));
    s += static_cast<char>(0x80 | (p & 0x3F));
  }
  return s;
}

std::vector<std::string> LetrasUTF8(const std::string& texto) {
  std::vector<std::string> letras;
  for (char32_t p : PuntosUTF8(texto)) letras.push_back(EnUTF8(p));
  return letras;
}

std::string UTF8Valido(const std::string& texto) {
  std::string valido;
  for (char32_t p : PuntosUTF8(texto)) valido += EnUTF8(p);
  return valido;
}

std::string Imprimible(const std::string& texto, size_t tope) {
  std::string visto;
  size_t letras = 0;
  for (size_t i = 0, largo = 0; i < texto.size(); i += largo, ++letras) {
    // Checked before reading another letter, so a text of exactly tope letters gets no «…».
    if (letras == tope) return visto + "…";
    const char32_t p = LeePunto(texto, i, largo);
    // A genuine U+FFFD in the text takes three bytes, so largo == 1 singles out the malformed
    // byte.
    if ((p == kSustituta && largo == 1) || p < 0x20 || p == 0x7F || (p >= 0x80 && p < 0xA0)) {
      char hex[8];
      std::snprintf(hex, sizeof hex, "\\x%02X", static_cast<uint8_t>(texto[i]));
      visto += hex;
      // A control such as C2 85 takes two bytes: only C2 is written now, and 85, read alone next,
      // comes out as \x85. Each counts towards tope.
      largo = 1;
    } else {
      visto.append(texto, i, largo);
    }
  }
  return visto;
}

}  // namespace velmora::plataforma
