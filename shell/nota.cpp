#include "shell/nota.h"

#include "shell/programa.h"

namespace velmora {

namespace {

constexpr int kAnchoNota = 600, kAltoLinea = 20, kMargen = 12;
constexpr size_t kLetrasPorLinea = 80;

// Recorta por delante sin partir un carácter UTF-8.
std::string Recorta(const std::string& texto) {
  if (texto.size() <= kLetrasPorLinea) return texto;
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

namespace {

void MuestraLaFija(Programa& p) {
  if (p.notafija.empty()) {
    p.maquina.plataforma->MuestraNota(nullptr);
    return;
  }
  const plataforma::Panel panel = PanelNota(p.notafija);
  p.maquina.plataforma->MuestraNota(&panel);
}

}  // namespace

void MuestraNota(Programa& p, const std::vector<std::string>& lineas) {
  const plataforma::Panel panel = PanelNota(lineas);
  p.maquina.plataforma->MuestraNota(&panel);
  p.finnota = p.pasos + kPasosDeNota;
}

void PonNotaFija(Programa& p, const std::vector<std::string>& lineas) {
  if (lineas == p.notafija) return;
  p.notafija = lineas;
  if (p.finnota < 0) MuestraLaFija(p);
}

void AtiendeNota(Programa& p) {
  if (p.finnota < 0 || p.pasos < p.finnota) return;
  p.finnota = -1;
  MuestraLaFija(p);
}

}  // namespace velmora
