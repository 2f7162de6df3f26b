// Lo común a las órdenes que cargan y graban ficheros de la máquina (desde el menú o el
// arranque): los avisos, leer y grabar con su motivo, y lo que queda anotado al acabar bien.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <vector>

namespace velmora {

struct Programa;

inline constexpr const char* kTituloCargar = "Cargar instantánea";
inline constexpr const char* kTituloGrabar = "Grabar instantánea";

// Un aviso con el icono de aviso.
void Avisa(Programa& programa, const std::string& texto, const char* titulo);

// Lee el fichero (hasta tope + 1 bytes, para saber si pasa de tope). Si no puede, avisa con
// el motivo y devuelve false.
bool LeeOAvisa(Programa& programa, const std::string& ruta, size_t tope,
               std::vector<uint8_t>& bytes, const char* titulo = kTituloCargar);

// Graba los bytes sin perder el fichero que hubiera. Si no puede, avisa y devuelve false.
bool GrabaOAvisa(Programa& programa, const std::string& ruta, std::span<const uint8_t> bytes,
                 const char* titulo = kTituloGrabar);

// Lo que corre ahora sale de ese fichero (una instantánea, una cinta, una memoria): su nombre
// es el de la ranura rápida, y lo de antes ya no se rebobina.
void AnotaPrograma(Programa& programa, const std::string& ruta);
// Un fichero abierto (una instantánea, una cinta) va el primero de los recientes, que se graban.
void AnotaAbierto(Programa& programa, const std::string& ruta);
// Tras cargar: el fichero queda como el último elegido y en el título (y es lo que corre), y
// la pantalla recién puesta y su borde van a la ventana.
void AnotaCargado(Programa& programa, const std::string& ruta);
// Tras grabar: el fichero queda como el último elegido y en el título.
void AnotaGrabado(Programa& programa, const std::string& ruta);

}  // namespace velmora
