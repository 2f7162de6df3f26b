// Carga la capa de ventana (platform/ventana.h), que va con el programa en un sitio fijo junto
// a él: al lado del ejecutable en la carpeta de compilación, o instalada en la carpeta de
// bibliotecas del programa. Nunca se busca por una variable de entorno ni por la carpeta actual.
#pragma once

#include <string>

#include "platform/ventana.h"

namespace velmora::plataforma {

// La capa, cargada la primera vez y ya para todo el proceso; nullptr y el motivo en español
// (con el texto del cargador del sistema) si falta o no carga.
const CapaDeVentana* CargaCapaDeVentana(std::string& error);

}  // namespace velmora::plataforma
