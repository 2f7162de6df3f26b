// La señal de una cinta preparada para sonar: tramos de nivel fijo con su duración en
// T-estados, hechos una vez al cargar la cinta para que la pletina sólo tenga que avanzar.
#pragma once

#include <cstdint>
#include <span>
#include <vector>

namespace velmora {

// Cada tramo en 32 bits: el nivel en el bit 31, una marca de parada en el 30 (un tramo de
// duración 0 donde la cinta se detiene) y la duración en los 30 de abajo.
inline constexpr uint32_t kNivelTramo = 1u << 31;
inline constexpr uint32_t kParadaTramo = 1u << 30;
inline constexpr uint32_t kDuracionTramo = kParadaTramo - 1;

inline constexpr uint32_t kTciclosPorMs = 3500;

// Una cinta tiene como mucho tantos tramos (unos 64 MB): una cinta de verdad llena de
// programas de 48K no pasa de unos pocos millones, y así un bucle sin fin no agota la memoria.
inline constexpr size_t kMaximoTramos = size_t{1} << 24;

// Duraciones de un bloque de datos: las del cargador de la ROM, o las de un bloque turbo.
struct TiemposBloque {
  uint32_t guia = 2168, pulsosguia = 3223;
  uint32_t sincro1 = 667, sincro2 = 735;
  uint32_t cero = 855, uno = 1710;
};

// Los pulsos de guía de un bloque normal: más para una cabecera (marca < 128) que para datos.
inline constexpr uint32_t kPulsosGuiaCabecera = 8063;
inline constexpr uint32_t kPulsosGuiaDatos = 3223;

struct SenalCinta {
  std::vector<uint32_t> tramos;
};

// Construye la señal pulso a pulso. Un pulso cambia el nivel y lo mantiene su duración.
class ConstructorSenal {
 public:
  void Pulso(uint32_t duracion) { Tramo(!nivel_, duracion); }
  // Un tramo del nivel dado (grabación directa, cambio de nivel).
  void Tramo(bool nivel, uint32_t duracion);
  // Silencio de ms milisegundos: el último pulso acaba con un flanco que dura 1 ms y luego
  // el nivel queda bajo (0 ms: nada).
  void Pausa(uint32_t ms);
  // La cinta se detiene aquí hasta que el programa vuelva a leerla.
  void Parada();
  // Los datos con sus tiempos: guía, dos de sincronía y dos pulsos por bit, el bit 7 primero;
  // del último byte sólo cuentan bitsultimo bits. Sin la pausa.
  void Datos(std::span<const uint8_t> datos, int bitsultimo, uint32_t cero, uint32_t uno);
  void BloqueCompleto(std::span<const uint8_t> datos, const TiemposBloque& t, int bitsultimo,
                      uint32_t pausams);
  // Un bloque como los de la ROM, con su pausa.
  void BloqueNormal(std::span<const uint8_t> datos, uint32_t pausams);

  bool nivel() const { return nivel_; }
  // Más tramos que kMaximoTramos: la señal no vale.
  bool Desbordada() const { return desbordada_; }
  SenalCinta Toma() { return SenalCinta{std::move(tramos_)}; }

 private:
  std::vector<uint32_t> tramos_;
  bool nivel_ = false;
  bool desbordada_ = false;
};

}  // namespace velmora
