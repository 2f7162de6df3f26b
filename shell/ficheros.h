// Leer y grabar ficheros enteros, sin excepciones.
//
// Leer sólo abre ficheros normales: una tubería, un socket o un dispositivo se rechazan en el
// acto (nunca se queda esperando a que alguien escriba).
//
// Grabar nunca pierde el fichero que había: los bytes van a un temporal en la misma carpeta
// que, completo y llevado al disco, se pone en su sitio de una vez. Un enlace simbólico se
// sigue (se graba el fichero al que apunta, en su carpeta, y el enlace queda); lo que no es un
// fichero normal o no se puede escribir se rechaza sin tocarlo; el fichero nuevo conserva los
// permisos del viejo. Los temporales que dejaron grabaciones muertas (de cualquier fichero de
// la carpeta, con más de un minuto) los borra la siguiente grabación en esa carpeta.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "formatos/texto_bytes.h"

namespace velmora {

// Lee el fichero entero, hasta tope + 1 bytes (así se sabe si es más largo que tope). Si no
// puede, devuelve false y deja en motivo por qué, en español («no existe», «es una carpeta»…).
bool LeeFichero(const std::string& ruta, size_t tope, std::vector<uint8_t>& bytes,
                std::string& motivo);

// Graba los bytes como fichero entero en ruta. Si algo falla devuelve false con el motivo y el
// fichero que había sigue igual. Dos grabaciones del mismo fichero a la vez dejan una entera,
// y el temporal que deje una grabación interrumpida lo borra la siguiente del mismo fichero.
bool GrabaFichero(const std::string& ruta, std::span<const uint8_t> bytes, std::string& motivo);

// El motivo en español de un error del sistema (errno); el número sólo si no lo conoce.
std::string MotivoDelSistema(int numero);

// La carpeta de datos del programa: $XDG_DATA_HOME/velmora (si es una ruta absoluta) o
// ~/.local/share/velmora.
std::string CarpetaDeDatos();

}  // namespace velmora
