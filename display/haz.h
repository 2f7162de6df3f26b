// El haz del modelo exacto: la imagen sale como la lee el circuito de imagen, no como queda la
// memoria al acabar el cuadro. En cada una de las 192 líneas lee, en 16 grupos de 8 T, el mapa y
// el atributo de una columna, los de la siguiente, y descansa 4 T. Una escritura en un byte de
// pantalla por el que el haz ya pasó en este cuadro se ve en el siguiente; en uno por el que aún
// no pasó, en éste; de 8 en 8 píxeles.
//
// Sin recorrer nada en cada escritura: lo apuntado para este cuadro (Pantalla::pendiente) se
// pinta al acabarlo, con la memoria de entonces, que para lo ya leído por el haz es la de cuando
// lo leyó: quien cambia un byte ya leído y aún por pintar lo pinta antes (ApuntaConHaz). Lo
// escrito tras el paso del haz va a lo apuntado para el siguiente (Pantalla::siguiente). En un
// atributo, cada bit es una línea de su celda.
#pragma once

#include <cstdint>

#include "display/pantalla.h"
#include "display/tablas.h"

namespace velmora {

inline constexpr int kLineasImagen = 192;
inline constexpr int32_t kTImagenPorLinea = 128;  // 256 píxeles, dos por T
inline constexpr int32_t kTGrupoHaz = 8;          // lo que tarda en leer dos columnas
// La primera lectura del cuadro llega tantos T después del primer T contenido.
inline constexpr int32_t kTLecturaTrasContencion = 3;
inline constexpr int kColumnasImagen = 32;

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
// Cuántos T después de la primera lectura de su línea lee el haz el mapa de la columna x.
constexpr int32_t TDeColumna(int x) { return kTGrupoHaz * (x / 2) + 2 * (x % 2); }

// El haz de un modelo: el T de su primera lectura y el de cada línea. Empieza un cuadro.
void PonTiemposHaz(Pantalla& pantalla, int32_t tprimera, int32_t tporlinea);

// Antes de escribir el byte de pantalla direccion (0x4000-0x5AFF) en el T t del cuadro: lo
// apunta para este cuadro o para el siguiente, según haya pasado ya el haz.
void ApuntaAtributoConHaz(Pantalla& pantalla, const uint8_t* memoria, unsigned celda, int32_t t);
void ApuntaLeidoConHaz(Pantalla& pantalla, const uint8_t* memoria, unsigned byte);
inline void ApuntaConHaz(Pantalla& pantalla, const uint8_t* memoria, uint16_t direccion,
                         int32_t t) {
  const unsigned i = direccion - 0x4000u;
  if (i >= kBytesMapaSpectrum) {
    ApuntaAtributoConHaz(pantalla, memoria, i - kBytesMapaSpectrum, t);
    return;
  }
  const auto y = static_cast<int32_t>(LineaDeByte(i));
  const Haz& h = pantalla.haz;
  if (t < h.tprimera + y * h.tporlinea + TDeColumna(static_cast<int>(i % 32))) [[likely]] {
    pantalla.pendiente[i] = 1;  // aún no lo ha leído: sale en este cuadro
    return;
  }
  ApuntaLeidoConHaz(pantalla, memoria, i);
}

// El haz acaba la imagen del cuadro: pinta lo apuntado para él con la memoria de ahora.
void CompletaHaz(Pantalla& pantalla, const uint8_t* memoria);
// Un cuadro nuevo: lo apuntado para el siguiente pasa a ser de éste.
void EmpiezaCuadroHaz(Pantalla& pantalla);

}  // namespace velmora
