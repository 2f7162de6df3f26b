// Los modelos de máquina y sus cifras: «velmora», la del programa, y «48k», el ZX Spectrum 48K
// tal como era.
#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

namespace velmora {

enum class Modelo : uint8_t { Velmora, Exacto48 };

struct TiemposModelo {
  int32_t tporlinea;      // T-estados de una línea del haz
  int32_t lineas;         // líneas por cuadro
  int32_t tporcuadro;     // el cuadro entero
  int32_t tinterrupcion;  // cuánto dura la señal de interrupción al empezar el cuadro
  int32_t tcontencion;    // primer T-estado que espera por la pantalla (0: ninguno)
};

// El modelo del programa tiene su cifra propia de 70.000 T-estados por cuadro; el 48K, 312
// líneas de 224.
constexpr TiemposModelo TiemposDe(Modelo modelo) {
  if (modelo == Modelo::Exacto48) return {224, 312, 224 * 312, 32, 14335};
  return {224, 312, 70000, 0, 0};
}

// El cuadro del modelo de siempre, para lo que aún no mira el modelo.
inline constexpr int32_t kTciclosPorCuadro = TiemposDe(Modelo::Velmora).tporcuadro;

inline const char* NombreModelo(Modelo modelo) {
  return modelo == Modelo::Exacto48 ? "48k" : "velmora";
}

inline std::optional<Modelo> ModeloDeNombre(std::string_view nombre) {
  if (nombre == "velmora") return Modelo::Velmora;
  if (nombre == "48k") return Modelo::Exacto48;
  return std::nullopt;
}

}  // namespace velmora
