// Lo que enseña el menú (Form2) y qué entrada elige cada pulsación; lo que hace cada entrada
// está en shell/menu.h.
#pragma once

#include <string>

#include "platform/plataforma.h"

namespace velmora {

inline constexpr int kAnchoMenu = 250;
inline constexpr int kAltoMenu = 450;

// El panel del menú tal como se abre ahora (Form_Load): las siete entradas (la tercera con la
// etiqueta del cartucho), la «6» en verde o en gris según se pueda cambiar de forma, y la
// versión.
plataforma::Panel PanelDelMenu(const std::string& etiquetacartucho, bool pantallacompleta,
                               bool ventanaposible);

// La entrada que elige una pulsación ('0' a '6'), o '\0' si ninguna: el carácter escrito, un
// clic en la franja de una entrada, o Escape, que vuelve como el «5».
char EntradaDelMenu(const plataforma::Pulsacion& pulsacion);

}  // namespace velmora
