// Las notas de la ventana, al pie de la forma y sin parar la máquina ni quitarle las teclas: las
// de unos segundos (dónde ha ido una cinta grabada o una captura) y la que dura lo que dura algo
// (la pausa, el avance rápido), que se ve cuando no hay otra.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "interfaz/nota.h"

namespace velmora {

struct Programa;

inline constexpr int64_t kPasosDeNota = 200;  // cuatro segundos

void MuestraNota(Programa& programa, const std::vector<std::string>& lineas);
// La nota que se queda mientras dura algo (la pausa, el avance rápido), debajo de las de
// antes: se ve cuando no hay otra. Sin líneas, ninguna. Con encima (lo que dura acaba de
// empezar), quita la de unos segundos que hubiera y se ve en el acto.
void PonNotaFija(Programa& programa, const std::vector<std::string>& lineas, bool encima = false);
// Lo que hay que saber de un fichero recién abierto (lo que trae y no se usa, la opción que se
// sigue): cada frase a la salida de errores tras su título, y todas en una nota con el nombre
// del fichero encima, partidas en líneas. Sin frases, nada.
void MuestraNotasDeFichero(Programa& programa, const std::string& ruta,
                           const std::vector<std::string>& frases, const char* titulo);
// Tras cada paso del bucle: quita la nota cuando ha pasado su tiempo (y deja la fija).
void AtiendeNota(Programa& programa);

}  // namespace velmora
