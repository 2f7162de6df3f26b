// El diálogo de ficheros: el selector en un panel, manejado con el teclado y el ratón.
#pragma once

#include <string>
#include <vector>

#include "interfaz/selector.h"
#include "platform/plataforma.h"

namespace velmora {

// Lo que el diálogo sabe además: los ficheros abiertos hace poco (al abrir, delante en la
// lista) y el que está cargado.
struct ExtrasSelector {
  std::vector<std::string> recientes;
  std::string cargado;
};

// Muestra el selector hasta que se elige un fichero (Elegido, con su ruta completa), se
// cancela (Cancelado) o la plataforma pide terminar (Salir). Al grabar sobre un fichero que
// ya existe pregunta antes (si es el que está cargado, con «No» por omisión); si la respuesta
// es que no, el selector sigue abierto. Al abrir, si la plataforma tiene un diálogo propio (el
// del navegador), se usa ése.
Paso EligeFichero(plataforma::Plataforma& plataforma, ModoSelector modo,
                  const std::string& ofrecido, const ExtrasSelector& extras = {});

}  // namespace velmora
