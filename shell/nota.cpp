/*
 * Shows notes through the platform, a timed one covering a lasting one. MuestraNota puts the step
 * where the timed note ends in finnota; until then PonNotaFija only stores its lines, unless
 * encima is set, and AtiendeNota brings them back.
 */
#include "shell/nota.h"

#include <cstdio>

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

void MuestraNotasDeFichero(Programa& p, const std::string& ruta,
                           const std::vector<std::string>& frases, const char* titulo) {
  if (frases.empty()) return;
  std::vector<std::string> lineas = {"«" + ruta + "»:"};
  for (const std::string& f : frases) {
    std::fprintf(stderr, "%s: %s\n", titulo, f.c_str());
    for (std::string& l : PartaEnLineas(f)) lineas.push_back(std::move(l));
  }
  MuestraNota(p, lineas);
}

void PonNotaFija(Programa& p, const std::vector<std::string>& lineas, bool encima) {
  // With encima even equal lines go on, since a timed note may be covering them.
  if (lineas == p.notafija && !encima) return;
  p.notafija = lineas;
  if (encima) p.finnota = -1;
  if (p.finnota < 0) MuestraLaFija(p);
}

void AtiendeNota(Programa& p) {
  // Shown at step 1000, a note has finnota 1200: step 1199 leaves it, 1200 removes it.
  if (p.finnota < 0 || p.pasos < p.finnota) return;
  p.finnota = -1;
  MuestraLaFija(p);
}

}  // namespace velmora
