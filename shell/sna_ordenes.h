// Las órdenes de instantáneas: las entradas «1» y «2» del menú y las mismas operaciones con un
// fichero ya elegido, para el arranque (un .sna en la línea de órdenes o «cargar al empezar»)
// y para «grabar al terminar» del ejecutor sin ventana.
#pragma once

#include <string>

namespace velmora {

struct Programa;

// Eligen el fichero con el selector (ofrece ficherosna, o nombresna la primera vez) y lo cargan
// o graban. Cancelar no cambia nada; si la plataforma pide salir, dejan programa.terminar.
void CargaSNA(Programa& programa);
void GrabaSNA(Programa& programa);

// Cargan o graban ese fichero como el menú tras elegirlo: con éxito dejan ficherosna y el
// título de la ventana; si falla, muestran el motivo en un aviso, devuelven false y nada cambia
// (ni la máquina ni el fichero que hubiera).
bool CargaSNADesde(Programa& programa, const std::string& ruta);
bool GrabaSNAEn(Programa& programa, const std::string& ruta);

}  // namespace velmora
