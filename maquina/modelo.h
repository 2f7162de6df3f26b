// Los modelos de la máquina: el propio del programa («velmora», el de siempre) y el ZX Spectrum
// 48K tal como era («48k»), con las cifras de su trama. Lo que cambia de un modelo a otro sale de
// aquí y no de cifras escritas en otros sitios.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace velmora {

struct Maquina;

enum class Modelo : uint8_t { Velmora, Exacto48 };
inline constexpr std::array<Modelo, 2> kModelos = {Modelo::Velmora, Modelo::Exacto48};

struct TiemposModelo {
  int32_t tporlinea;      // T-estados de una línea de la trama
  int32_t lineas;         // líneas de la trama en un cuadro
  int32_t tporcuadro;     // T-estados de un cuadro
  int32_t tinterrupcion;  // lo que dura la señal de interrupción (0: se toma en el fin de cuadro)
  int32_t tcontencion;    // el primer T contenido de la imagen; el circuito lee 3 T después
};

// El 48K: 312 líneas de 224 T, la interrupción sostenida 32 T y la contención desde 14.335.
// Velmora tiene su cuadro de 70.000 T (112 más que sus líneas), sin contención: su imagen y su
// borde están donde los del 48K.
constexpr TiemposModelo TiemposDe(Modelo modelo) {
  TiemposModelo t{224, 312, 0, 32, 14335};
  t.tporcuadro = t.lineas * t.tporlinea;
  if (modelo == Modelo::Velmora) {
    t.tporcuadro = 70000;
    t.tinterrupcion = 0;
  }
  return t;
}

// El cuadro del modelo de siempre: el de una máquina recién hecha, hasta que PonModelo diga otro.
inline constexpr int32_t kTciclosPorCuadro = TiemposDe(Modelo::Velmora).tporcuadro;

// «velmora», «48k»: los de la línea de órdenes y los ajustes.
const char* NombreModelo(Modelo modelo);
// El modelo de ese nombre, sin distinguir mayúsculas.
std::optional<Modelo> ModeloDeNombre(std::string_view nombre);
// Los nombres de todos, para los mensajes: «velmora o 48k».
std::string NombresDeModelos();

// Pone la máquina en el modelo: el procesador, la pantalla, el altavoz y la cinta con las
// cifras de su cuadro. Lo demás sigue como estaba.
void PonModelo(Maquina& m, Modelo modelo);

}  // namespace velmora
