// El orden de los nombres de ficheros como lo espera un lector español: sin distinguir
// mayúsculas ni acentos («Ágata» va con las aes), la ñ entre la n y la o, las cifras antes
// que las letras y los números por su valor («partida 2» antes que «partida 10»); a
// igualdad, sin acento antes que con acento y minúscula antes que mayúscula.
#pragma once

#include <string>

namespace velmora {

bool VaAntes(const std::string& a, const std::string& b);

}  // namespace velmora
