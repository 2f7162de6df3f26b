// Abrir una cinta (.tap, .tzx) desde el menú, la línea de órdenes o un fichero soltado en la
// ventana: se arranca la ROM, se teclea la orden de carga y la pletina la hace sonar en
// cuanto la ROM la lee.
#pragma once

#include <string>

#include "formatos/cinta_leida.h"

namespace velmora {

struct Programa;

// ¿Acaba en .tap o .tzx (sin distinguir mayúsculas)?
bool EsFicheroDeCinta(const std::string& ruta);

// Lee y convierte el fichero; si no vale, false y el motivo (en español, sin punto final).
bool LeeFicheroDeCinta(const std::string& ruta, CintaLeida& cinta, std::string& motivo,
                       const ComoLeerCinta& como = {});

// Todo el camino. Si el fichero no vale lo dice en un aviso, devuelve false y nada cambia. Si
// la plataforma pide acabar mientras se lee, se deja sin aviso.
bool AbreCinta(Programa& programa, const std::string& ruta);

}  // namespace velmora
