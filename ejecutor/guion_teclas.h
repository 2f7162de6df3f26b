// Guiones de teclas para el programa sin ventana: teclas del PC pulsadas y soltadas en
// cuadros dados, con los nombres de tecla virtual de siempre (VK_SHIFT, A, 0, VK_NUMPAD2...).
//
// Forma larga (un fichero): una orden por línea, «CUADRO pulsa|suelta TECLA [TECLA...]»;
// lo que sigue a '#' es comentario.
// Forma corta (--teclea): «[CUADRO:]ACORDE ACORDE...», cada acorde una o más teclas unidas
// con '+' (VK_SHIFT+A), pulsado kCuadrosPulsado cuadros y suelto kCuadrosSuelto antes del
// siguiente.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace velmora {

struct EventoTecla {
  int64_t cuadro = 0;
  uint8_t tecla = 0;  // código virtual
  bool pulsa = true;  // false: suelta
};

// La ROM lee el teclado una vez por cuadro y, soltada una tecla, la sigue dando por pulsada
// cinco cuadros más (si vuelve antes, es la misma pulsación y no cuenta): cada acorde se
// pulsa 4 cuadros y se suelta 8, y una tecla repetida («100») se lee dos veces.
inline constexpr int64_t kCuadrosPulsado = 4;
inline constexpr int64_t kCuadrosSuelto = 8;

// Las teclas del PC que se pulsan y se sueltan a la vez (VK_SHIFT+A).
using Acorde = std::vector<uint8_t>;

// Añade los eventos del acorde en cuadro (pulsado kCuadrosPulsado cuadros) y deja cuadro donde
// puede empezar el siguiente (kCuadrosSuelto después de soltarlo).
void PulsaAcorde(const Acorde& acorde, int64_t& cuadro, std::vector<EventoTecla>& eventos);

// El código virtual de un nombre de tecla (sin distinguir mayúsculas); 0 si no existe.
uint8_t CodigoDeTecla(std::string_view nombre);
// El texto que escribe la tecla (en un panel): letras, dígitos, espacio, coma y punto.
std::string TextoDeTecla(uint8_t tecla, bool mayusculas);

// Añade a eventos las órdenes del texto de un guion; si hay un error, lo explica en error
// (con su línea) y no añade nada.
bool LeeGuion(std::string_view texto, std::vector<EventoTecla>& eventos, std::string& error);

// Añade los acordes de un tecleo. cuadro es donde empieza si el texto no lo dice, y a la
// vuelta el cuadro siguiente al último acorde. Con error no añade nada.
bool LeeTecleo(std::string_view texto, int64_t& cuadro, std::vector<EventoTecla>& eventos,
               std::string& error);

}  // namespace velmora
