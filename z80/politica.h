// Lo que cambia de un modelo a otro en el mismo procesador, elegido al compilar: la vista de la
// máquina lleva unos registros que dicen si son los del chip exacto (kExacto). Con ellos, cada
// acceso a memoria y a puerto va en su T-estado dentro de la instrucción, con la espera que le
// ponga la máquina; R cuenta cada búsqueda de código; y las banderas son las del Z80 NMOS de
// verdad (bits 3 y 5, MEMPTR, Q). Sin ellos, el procesador del modelo propio del programa.
#pragma once

#include <type_traits>
#include <utility>

namespace velmora::z80 {

template <class Z>
concept RegistrosExactos = requires { requires Z::kExacto; };

template <class M>
concept VistaExacta = RegistrosExactos<std::remove_cvref_t<decltype(std::declval<M&>().cpu)>>;

}  // namespace velmora::z80
