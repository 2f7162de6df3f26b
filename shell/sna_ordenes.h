// Cargar y grabar un fichero .sna ya elegido, con sus avisos: lo usan el menú (por la
// terminación, véase carga_fichero.h), el arranque y «grabar al terminar».
#pragma once

#include <string>

namespace velmora {

struct Programa;

// Cargan o graban ese fichero: con éxito dejan ficherosna y el título de la ventana; si
// falla, muestran el motivo en un aviso, devuelven false y nada cambia (ni la máquina ni el
// fichero que hubiera).
bool CargaSNADesde(Programa& programa, const std::string& ruta);
bool GrabaSNAEn(Programa& programa, const std::string& ruta);

}  // namespace velmora
