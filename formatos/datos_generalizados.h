// El bloque 0x19 de un .tzx (datos generalizados): una tabla de símbolos para la guía y la
// sincronía y otra para los datos, cada símbolo unos pulsos con su nivel de partida; luego la
// guía como símbolos repetidos y los datos como un flujo de símbolos de los bits justos.
#pragma once

#include <cstdint>
#include <span>
#include <string>

#include "formatos/constructor_senal.h"

namespace velmora {

// El cuerpo del bloque, tras su largo de cuatro bytes: añade su señal y su pausa. Si no vale,
// false y el motivo (sin punto).
bool SuenaDatosGeneralizados(std::span<const uint8_t> cuerpo, ConstructorSenal& senal,
                             std::string& error);

}  // namespace velmora
