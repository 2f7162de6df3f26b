// El selector de ficheros dibujado como un panel al estilo del menú, y sus clics.
#pragma once

#include "platform/plataforma.h"
#include "shell/selector.h"

namespace velmora {

inline constexpr int kAnchoSelector = 520;
inline constexpr int kAltoSelector = 450;
inline constexpr const char* kFiltroSNA = "Ficheros SNA (*.sna)";

plataforma::Panel PanelSelector(const Selector& s);

// Un clic en el panel (coordenadas del panel): una fila, el botón de aceptar o el de cancelar.
Paso AtiendeClic(Selector& s, int x, int y);

}  // namespace velmora
