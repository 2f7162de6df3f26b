// La composición sin ventana: la misma que en pantalla, con un pintor de software sobre una
// superficie del tamaño de la forma.
#pragma once

#include <cstdint>
#include <string>

#include "display/borde.h"
#include "platform/imagen.h"
#include "platform/plataforma.h"

namespace velmora::plataforma {

// La forma entera (borde, imagen y panel, si lo hay); si SDL falla, false y su motivo.
bool ComponSinVentana(const uint8_t* mapa, const MapaBorde& borde, const Panel* panel,
                      bool pantallacompleta, Imagen& imagen, std::string& error);

}  // namespace velmora::plataforma
