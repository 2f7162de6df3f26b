// Cargar y grabar un fichero .z80 o .szx ya elegido, con sus avisos, como los de .sna.
#pragma once

#include <string>

namespace velmora {

struct Programa;

// Con éxito dejan ficherosna y el título de la ventana (y, si la instantánea trae algo que esta
// máquina no tiene, una nota que lo dice); si falla, muestran el motivo en un aviso, devuelven
// false y nada cambia (ni la máquina ni el fichero que hubiera). Grabar se niega, diciendo que
// se use .sna, cuando la memoria entera se puede escribir (el cartucho).
bool CargaZ80Desde(Programa& programa, const std::string& ruta);
bool GrabaZ80En(Programa& programa, const std::string& ruta);
bool CargaSzxDesde(Programa& programa, const std::string& ruta);
bool GrabaSzxEn(Programa& programa, const std::string& ruta);

}  // namespace velmora
