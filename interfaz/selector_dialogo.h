// El diálogo de ficheros: el selector en un panel, manejado con el teclado y el ratón.
#pragma once

#include <string>

#include "interfaz/selector.h"
#include "platform/plataforma.h"

namespace velmora {

// Muestra el selector hasta que se elige un fichero (Elegido, con su ruta completa), se
// cancela (Cancelado) o la plataforma pide terminar (Salir). Al grabar sobre un fichero que
// ya existe pregunta antes; si la respuesta es que no, el selector sigue abierto. Al abrir, si
// la plataforma tiene un diálogo propio (el del navegador), se usa ése.
Paso EligeFichero(plataforma::Plataforma& plataforma, ModoSelector modo,
                  const std::string& ofrecido);

}  // namespace velmora
