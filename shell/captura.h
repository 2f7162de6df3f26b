// Guarda una captura de la pantalla como PNG, por el camino seguro de todos los ficheros.
#pragma once

#include <string>

#include "platform/imagen.h"

namespace velmora {

bool GuardaCapturaPNG(const plataforma::Imagen& captura, const std::string& ruta,
                      std::string& error);

}  // namespace velmora
