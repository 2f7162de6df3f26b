// Las notas breves al pie de la forma: un panel pequeño que no para la máquina ni le quita las
// teclas (dónde ha ido una cinta grabada; cómo se sale, si se intenta cerrar la ventana).
#pragma once

#include <string>
#include <vector>

#include "platform/plataforma.h"

namespace velmora {

// El panel de una nota: una línea por texto; la que no cabe pierde su principio («…/final»).
plataforma::Panel PanelNota(const std::vector<std::string>& lineas);

// Un texto largo partido en líneas de la nota por sus blancos (una palabra más larga que una
// línea queda sola, y se recorta).
std::vector<std::string> PartaEnLineas(const std::string& texto);

// Una nota de una línea tan ancha como su texto, que mide ancho píxeles del diseño.
plataforma::Panel PanelPista(const std::string& texto, int ancho);

}  // namespace velmora
