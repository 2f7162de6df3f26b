// El selector de ficheros dibujado como un panel al estilo del menú, y lo que hace el ratón en él.
#pragma once

#include "interfaz/selector.h"
#include "platform/plataforma.h"

namespace velmora {

inline constexpr int kAnchoSelector = 520;
inline constexpr int kAltoSelector = 450;
inline constexpr const char* kFiltroAbrir =
    "Instantáneas y cintas (*.sna *.z80 *.szx *.tap *.tzx)";
inline constexpr const char* kFiltroGrabar = "Instantáneas (*.sna *.z80 *.szx)";

plataforma::Panel PanelSelector(const Selector& s);

// Un clic en el panel (coordenadas del panel): una fila, la barra de la lista, el botón de
// aceptar o el de cancelar.
Paso AtiendeClic(Selector& s, int x, int y);
// Lo que llega del ratón: un clic, el arrastre del pulgar de la barra o la rueda.
Paso AtiendeRaton(Selector& s, const plataforma::Pulsacion& pulsacion);
inline bool EsDelRaton(const plataforma::Pulsacion& p) {
  return !p.salir && (p.clic || p.arrastre || p.rueda != 0);
}

}  // namespace velmora
