// El haz del modelo exacto: la imagen sale como la lee el circuito de imagen, no como queda la
// memoria al acabar el cuadro. En cada una de las 192 líneas lee, en 16 grupos de 8 T, el mapa y
// el atributo de una columna, los de la siguiente, y descansa 4 T. Una escritura en un byte de
// pantalla por el que el haz ya pasó en este cuadro se ve en el siguiente; en uno por el que aún
// no pasó, en éste; de 8 en 8 píxeles. Quien escribe la pantalla en el T t llama antes a
// AdelantaHaz, que pinta con la memoria de antes lo que el haz ha leído hasta t.
//
// Lo apuntado (Pantalla::pendiente) dice qué pintar: un byte de mapa apuntado se pinta cuando el
// haz pasa por él; en un atributo, cada bit es una línea de su celda que aún ha de pintarse con
// él, y el haz lo borra al pasar por esa línea.
#pragma once

#include <cstdint>

#include "display/pantalla.h"

namespace velmora {

inline constexpr int kLineasImagen = 192;
inline constexpr int32_t kTImagenPorLinea = 128;  // 256 píxeles, dos por T
inline constexpr int32_t kTGrupoHaz = 8;          // lo que tarda en leer dos columnas
// La primera lectura del cuadro llega tantos T después del primer T contenido.
inline constexpr int32_t kTLecturaTrasContencion = 3;
inline constexpr int kColumnasImagen = 32;
inline constexpr int kPosicionesHaz = kLineasImagen * kColumnasImagen;

// Lo que lee el circuito c T después de la primera lectura de una línea: la columna (-1: nada)
// y si es su atributo o su mapa.
struct LecturaHaz {
  int columna;
  bool atributo;
};
constexpr LecturaHaz LecturaEnLinea(int32_t c) {
  if (c < 0 || c >= kTImagenPorLinea || c % kTGrupoHaz >= 4) return {-1, false};
  return {2 * (c / kTGrupoHaz) + (c % kTGrupoHaz) / 2, c % 2 == 1};
}
// Las columnas de una línea cuyo mapa ya se ha leído en el T c de la línea (incluido).
constexpr int ColumnasLeidas(int32_t c) {
  if (c < 0) return 0;
  if (c >= kTImagenPorLinea) return kColumnasImagen;
  const int columnas = 2 * (c / kTGrupoHaz) + (c % kTGrupoHaz >= 2 ? 2 : 1);
  return columnas < kColumnasImagen ? columnas : kColumnasImagen;
}

// El haz de un modelo: el T de su primera lectura y el de cada línea. Empieza un cuadro.
void PonTiemposHaz(Pantalla& pantalla, int32_t tprimera, int32_t tporlinea);
// Un cuadro nuevo: el haz aún no ha leído nada.
void EmpiezaCuadroHaz(Pantalla& pantalla);

// Pinta lo apuntado por lo que el haz lee hasta el T t incluido.
void PintaHazHasta(Pantalla& pantalla, const uint8_t* memoria, int32_t t);
// Antes de escribir la pantalla en el T t: casi siempre, una comparación.
inline void AdelantaHaz(Pantalla& pantalla, const uint8_t* memoria, int32_t t) {
  if (t >= pantalla.haz.tsiguiente) [[unlikely]] PintaHazHasta(pantalla, memoria, t);
}
// El haz acaba la imagen del cuadro con la memoria de ahora.
inline void CompletaHaz(Pantalla& pantalla, const uint8_t* memoria) {
  PintaHazHasta(pantalla, memoria, INT32_MAX);
}

}  // namespace velmora
