// Texto llano tecleado en el teclado del Spectrum: «PRINT 100» o «LOAD ""» convertidos en los
// acordes de teclas del PC que lo escriben con la ROM que haya, para --teclea-texto y para
// quien tenga que teclear una orden él solo (la carga automática de una cinta).
//
// Los caracteres se escriben con el teclado del 48K: letras y cifras en su tecla, mayúsculas
// con CAPS SHIFT (VK_SHIFT), los signos con SYMBOL SHIFT (VK_CONTROL); ~ | \ { } [ ] © con la
// ROM estándar en el modo E (CAPS SHIFT + SYMBOL SHIFT y luego SYMBOL SHIFT con su tecla), con
// la que va letra a letra con SYMBOL SHIFT y su letra. Un salto de línea es INTRO.
//
// Dos maneras de escribir las palabras clave, según la ROM:
//  - letra a letra (OpenSE BASIC y cualquier ROM que no sea la estándar): todo se escribe tal
//    cual, carácter a carácter, y la ROM reconoce las palabras al entrar la línea;
//  - una palabra por tecla (la ROM estándar del 48K): en el modo K (al principio de la línea,
//    tras los dígitos del número de línea, tras «:» fuera de comillas y tras THEN) cada letra
//    es una orden (P es PRINT, J es LOAD), y en cualquier sitio SYMBOL SHIFT y el modo E dan
//    las demás (TO, STEP, AND, <=, CODE, LINE, INK...). Fuera de comillas las palabras se
//    reconocen en mayúsculas (en el modo K también en minúsculas, donde sólo caben órdenes),
//    enteras (TO no se toma dentro de TOTAL) y la más larga primero (INKEY$ antes que INK);
//    «GOTO» y «GOSUB» valen por GO TO y GO SUB. Los blancos junto a una palabra se omiten: la
//    ROM ya la pinta con los suyos.
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "ejecutor/guion_teclas.h"

namespace velmora {

enum class TipoRom {
  LetraALetra,     // las palabras clave se escriben letra a letra
  PalabraPorTecla  // la ROM estándar del 48K: cada palabra clave en su tecla
};

// El tipo de una ROM por sus 16 KB (la estándar se reconoce por su CRC-32).
TipoRom TipoDeRom(std::span<const uint8_t> rom);
// El de la ROM que lleva el programa.
TipoRom TipoDeRomIncrustada();

// Cuadro desde el que la ROM, arrancada en el cuadro 0, ya atiende al teclado (la estándar
// comprueba antes toda la memoria); un tecleo de texto sin cuadro no empieza antes.
inline constexpr int64_t kCuadroRomLista = 150;
// Cuadros de espera tras cada INTRO, para que la ROM acabe con la línea antes de la siguiente
// (lo que se teclea mientras tanto se pierde). La que escribe letra a letra busca además las
// palabras clave en cada tira de letras: más o menos un cuadro por letra, que se espera doble.
inline constexpr int64_t kCuadrosTrasIntro = 25;
inline constexpr int64_t kCuadrosPorLetraTrasIntro = 2;

// Los acordes que escriben el texto con esa ROM, en orden. Con un carácter que no se puede
// teclear (o, con la ROM estándar, una palabra que no es una orden donde tiene que ir una) lo
// explica en error y no añade nada.
bool AcordesDeTexto(std::string_view texto, TipoRom rom, std::vector<Acorde>& acordes,
                    std::string& error);

// Añade los eventos que teclean el texto a partir de cuadro (cada acorde pulsado
// kCuadrosPulsado cuadros y suelto kCuadrosSuelto, y la espera de cada INTRO);
// a la vuelta cuadro es el siguiente al último. Con error no añade nada.
bool TecleaTexto(std::string_view texto, TipoRom rom, int64_t& cuadro,
                 std::vector<EventoTecla>& eventos, std::string& error);

// Un --teclea-texto: «[CUADRO:]TEXTO», el texto y después INTRO. Sin CUADRO (cifras justo
// antes del primer «:») empieza en cuadro, y no antes de kCuadroRomLista. A la vuelta cuadro
// es el siguiente al último acorde. Con error no añade nada.
bool LeeTecleoTexto(std::string_view tecleo, TipoRom rom, int64_t& cuadro,
                    std::vector<EventoTecla>& eventos, std::string& error);

}  // namespace velmora
