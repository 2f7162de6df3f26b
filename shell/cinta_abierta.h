// Abrir una cinta (.tap, .tzx) desde el menú, la línea de órdenes o un fichero soltado en la
// ventana: se arranca la ROM, se teclea la orden de carga y la pletina la hace sonar en
// cuanto la ROM la lee.
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "formatos/cinta_leida.h"

namespace velmora {

struct Programa;

// ¿Acaba en .tap o .tzx (sin distinguir mayúsculas)?
bool EsFicheroDeCinta(const std::string& ruta);

// Los bytes del fichero (como mucho 64 MB); si no se puede, false y el motivo.
bool LeeBytesDeCinta(const std::string& ruta, std::vector<uint8_t>& bytes, std::string& motivo);
// Los bytes en su señal, según la terminación (.tzx o .tap); si no valen, false y el motivo.
bool ConvierteCinta(const std::string& ruta, std::span<const uint8_t> bytes, CintaLeida& cinta,
                    std::string& motivo, const ComoLeerCinta& como);
// Lee y convierte el fichero; si no vale, false y el motivo (en español, sin punto final).
bool LeeFicheroDeCinta(const std::string& ruta, CintaLeida& cinta, std::string& motivo,
                       const ComoLeerCinta& como = {});

// Todo el camino. Si el fichero no vale lo dice en un aviso, devuelve false y nada cambia. Si
// la plataforma pide acabar mientras se lee, se deja sin aviso. De una cinta con bloques de
// elegir se sigue la opción programa.eleccioncinta (--bloque) o, si es 0, la que se elija en
// un panel (con programa.preguntaeleccion; si se cancela, nada cambia) o la primera.
bool AbreCinta(Programa& programa, const std::string& ruta);

}  // namespace velmora
