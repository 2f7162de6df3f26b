// El formato de las instantáneas .z80 del 48K: una cabecera de 30 bytes con los registros y,
// en la versión 1, la memoria desde 0x4000 (comprimida o no); en las versiones 2 y 3, una
// cabecera adicional con el PC y el modelo de máquina, y la memoria en páginas de 16 KB.
// Aquí sólo se pasa de la máquina a bytes y de bytes a la máquina.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <vector>

namespace velmora {

struct Maquina;

inline constexpr size_t kCabeceraZ80 = 30;
// Lo más que se lee de un fichero: sobra para un 48K y deja leer la cabecera de los demás
// modelos para decir cuál son.
inline constexpr size_t kTopeZ80 = 1 << 20;

// Pone la instantánea en la máquina: registros, R con su bit 7, IFF, modo de interrupción,
// borde, la memoria con la ROM debajo (limiterom = 0x4000; si el fichero trae la página de
// la ROM, ésa), los T-estados del cuadro si los lleva (versión 3) y la pantalla repintada.
// Si no vale, deja en motivo por qué (en español, sin punto final) y no toca nada.
bool PonInstantaneaZ80(Maquina& m, std::span<const uint8_t> fichero, std::string& motivo);

// ¿Se puede guardar la máquina en un .z80? Sólo con la ROM debajo: el fichero no guarda
// 0x0000-0x3FFF, y con los 64 KB escribibles (el cartucho) se perderían.
bool CabeEnZ80(const Maquina& m);

// Compone la versión 3 con las páginas comprimidas. Si no cabe, devuelve false.
bool ComponInstantaneaZ80(const Maquina& m, std::vector<uint8_t>& fichero);

}  // namespace velmora
