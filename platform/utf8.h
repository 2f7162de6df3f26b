// Textos UTF-8 que pueden venir mal formados (nombres de ficheros del disco): sus letras una a
// una, con «�» (U+FFFD) en lugar de cada byte que no forma una letra válida.
#pragma once

#include <string>
#include <vector>

namespace velmora::plataforma {

inline constexpr char32_t kSustituta = 0xFFFD;

// Los puntos de código del texto; cada byte que no empieza una secuencia válida (larga de más,
// sustituta, más allá de U+10FFFF o cortada) da un U+FFFD.
std::vector<char32_t> PuntosUTF8(const std::string& texto);
// Un punto de código en UTF-8.
std::string EnUTF8(char32_t punto);
// Las letras del texto, cada una en UTF-8 válido.
std::vector<std::string> LetrasUTF8(const std::string& texto);
// El texto con cada byte mal formado cambiado por «�».
std::string UTF8Valido(const std::string& texto);
// El texto para enseñarlo en un aviso: las letras válidas tal cual y cada byte que no es una
// letra que se vea (de control, o mal formado) como \xNN; como mucho tope letras, y «…» si
// había más.
std::string Imprimible(const std::string& texto, size_t tope);

}  // namespace velmora::plataforma
