// Qué se hace con un fichero según su terminación: el menú («1» y «2»), el fichero de la
// línea de órdenes y «grabar al terminar» pasan por aquí.
#pragma once

#include <string>

namespace velmora {

struct Programa;

// La terminación, sin distinguir mayúsculas: .sna, .z80 y .szx son instantáneas; .tap y .tzx,
// cintas; cualquier otra (o ninguna), desconocida.
enum class TipoFichero { SNA, Z80, SZX, Cinta, Desconocido };
TipoFichero TipoDeFichero(const std::string& ruta);

// ¿Se sabe abrir (por su terminación)? Si no, motivo dice por qué y cuáles se abren («no sé
// abrir ficheros .rzx: …»).
bool SeSabeAbrir(const std::string& ruta, std::string& motivo);
// ¿Se sabe grabar una instantánea con ese nombre? Sin terminación, sí (una .sna).
bool SeSabeGrabar(const std::string& ruta, std::string& motivo);

// Cargan o graban el fichero con el formato de su terminación (una cinta se abre: véase
// cinta_abierta.h). Con éxito dejan ficherosna y el título; si falla, avisan del motivo,
// devuelven false y no cambia nada. Una instantánea no se graba con nombre de cinta: no se
// podría volver a cargar.
bool CargaFicheroDesde(Programa& programa, const std::string& ruta);
bool GrabaFicheroEn(Programa& programa, const std::string& ruta);

// Las entradas «1» y «2» del menú: eligen el fichero con el selector y lo cargan o graban; si
// no se puede, el aviso lo dice y el selector vuelve a abrirse en la misma carpeta. Al abrir se
// ofrece ficherosna (nombresna la primera vez) y se listan antes los ficheros recientes; al
// grabar, el nombre empieza vacío (con nombresna si corre el cartucho). Cancelar no cambia
// nada; si la plataforma pide salir, dejan programa.terminar.
void CargaConSelector(Programa& programa);
void GrabaConSelector(Programa& programa);

}  // namespace velmora
