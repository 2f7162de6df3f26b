#include "shell/nota.h"

#include "shell/programa.h"

namespace velmora {

void MuestraNota(Programa& p, const std::vector<std::string>& lineas) {
  const plataforma::Panel panel = PanelNota(lineas);
  p.maquina.plataforma->MuestraPanel(&panel);
  p.finnota = p.maquina.cinta.cuadro + kCuadrosDeNota;
}

void AtiendeNota(Programa& p) {
  if (p.finnota < 0 || p.maquina.cinta.cuadro < p.finnota) return;
  p.finnota = -1;
  p.maquina.plataforma->MuestraPanel(nullptr);
}

}  // namespace velmora
