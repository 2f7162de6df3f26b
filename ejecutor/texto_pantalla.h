// El texto que enseña la pantalla del Spectrum, reconocido en su mapa de bits con el juego de
// caracteres del programa: el de la ROM, o el que señala la variable CHARS (23606). Cada celda
// de 8 x 8 que es uno de sus caracteres, en claro o en inverso, es ese carácter (£, ↑ y © con
// los suyos de Unicode); una vacía o llena, un blanco; un gráfico de bloques, sus cuadrantes
// (▘ ▝ ▀…); cualquier otra cosa, «▒».
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace velmora {

struct Maquina;

inline constexpr const char* kCeldaDesconocida = "▒";

// Las 24 líneas de la pantalla, en UTF-8 y sin los blancos del final.
std::vector<std::string> TextoDePantalla(const Maquina& m);

// ¿Está el texto en la pantalla? En una línea, o partido donde la ROM parte las líneas largas
// (de la columna 32 a la siguiente); un «\n» del texto es un salto de línea de la pantalla.
bool TextoEnPantalla(const std::vector<std::string>& lineas, std::string_view texto);

}  // namespace velmora
