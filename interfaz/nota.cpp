/*
 * Builds the small panels for notes. PartaEnLineas breaks a long text at its spaces, PanelNota
 * stacks lines and makes the panel as tall as they need, and PanelPista fits a single line to a
 * width already measured.
 */
#include "interfaz/nota.h"

#include <cstdint>

namespace velmora {

namespace {

constexpr int kAnchoNota = 600, kAltoLinea = 20, kMargen = 12;
constexpr size_t kLetrasPorLinea = 80;

// Recorta por delante sin partir un carácter UTF-8.
std::string Recorta(const std::string& texto) {
  if (texto.size() <= kLetrasPorLinea) return texto;
  // Leaves room for the ellipsis: from 100 ASCII letters it starts at 21 and keeps the last 79.
  size_t desde = texto.size() - (kLetrasPorLinea - 1);
  while (desde < texto.size() && (static_cast<uint8_t>(texto[desde]) & 0xC0) == 0x80) ++desde;
  return "…" + texto.substr(desde);
}

}  // namespace

plataforma::Panel PanelNota(const std::vector<std::string>& lineas) {
  plataforma::Panel panel;
  panel.ancho = kAnchoNota;
  panel.alto = 2 * kMargen + kAltoLinea * static_cast<int>(lineas.size());
  panel.fondo = 0x202020;
  int y = kMargen;
  for (const std::string& l : lineas) {
    panel.etiquetas.push_back({Recorta(l), kMargen, y, 0xFFFFFF, plataforma::Letra::Pequena});
    y += kAltoLinea;
  }
  return panel;
}

std::vector<std::string> PartaEnLineas(const std::string& texto) {
  // Las letras se cuentan sin los bytes de continuación de UTF-8.
  auto letras = [](const std::string& t) {
    size_t n = 0;
    for (unsigned char c : t) n += (c & 0xC0) != 0x80;
    return n;
  };
  std::vector<std::string> lineas;
  std::string linea;
  size_t desde = 0;
  while (desde < texto.size()) {
    size_t fin = texto.find(' ', desde);
    if (fin == std::string::npos) fin = texto.size();
    const std::string palabra = texto.substr(desde, fin - desde);
    desde = fin + 1;
    // The 1 is the joining space: 75 letters plus a word of 4 make 80 and fit, a word of 5 does
    // not. An empty line takes a word of whatever length, so no blank line is pushed before it.
    if (!linea.empty() && letras(linea) + 1 + letras(palabra) > kLetrasPorLinea) {
      lineas.push_back(linea);
      linea.clear();
    }
    linea += (linea.empty() ? "" : " ") + palabra;
  }
  if (!linea.empty()) lineas.push_back(linea);
  return lineas;
}

plataforma::Panel PanelPista(const std::string& texto, int ancho) {
  plataforma::Panel nota;
  // 16 pixels on each side of the text.
  nota.ancho = ancho + 32;
  nota.alto = 28;
  nota.etiquetas.push_back({texto, 16, 7, 0xFFFFFF, plataforma::Letra::Pequena});
  return nota;
}

}  // namespace velmora
