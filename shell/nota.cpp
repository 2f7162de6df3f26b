#include "shell/nota.h"

#include "shell/programa.h"

namespace velmora {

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
