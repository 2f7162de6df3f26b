// --compara-pantalla: la captura del final comparada con una de referencia (un PNG hecho antes
// con --guarda-pantalla), y el mapa de lo que difiere grabado junto a la referencia.
#pragma once

#include <cstdint>
#include <string>

#include "platform/imagen.h"

namespace velmora {

// El PNG de las diferencias, junto a la referencia: «ref.png» da «ref-diferencias.png».
std::string RutaDeDiferencias(const std::string& referencia);

enum class Comparacion { Igual, Distinta, SinReferencia };

// Compara y lo dice en la salida de errores si difiere (más de tolerancia píxeles del
// Spectrum), con el mapa grabado, o si la referencia no se puede leer.
Comparacion ComparaConReferencia(const plataforma::Imagen& captura, bool pantallacompleta,
                                 const std::string& referencia, int64_t tolerancia);

}  // namespace velmora
