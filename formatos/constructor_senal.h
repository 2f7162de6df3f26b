// La señal de una cinta hecha pulso a pulso por los lectores de .tap y .tzx, con el trabajo
// acotado: ningún fichero, por muchos bucles, saltos o pulsos de duración 0 que tenga, hace
// que leerlo cueste más que kTopeTrabajo pasos.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <span>
#include <string>
#include <vector>

#include "maquina/senal_cinta.h"

namespace velmora {

// Una cinta tiene como mucho tantos tramos (unos 64 MB): una cinta de verdad llena de
// programas de 48K no pasa de unos pocos millones, y así un bucle sin fin no agota la memoria.
inline constexpr size_t kMaximoTramos = size_t{1} << 24;
// Los pasos que puede costar hacer la señal: cada pulso, bit, racha de muestras iguales, byte
// de grabación directa o bloque recorrido cuenta uno, aunque no deje nada (un pulso de
// duración 0, un texto que se salta). Una cinta que llene kMaximoTramos cuesta poco más que
// un paso por tramo; el doble de eso se lee en unas décimas de segundo.
inline constexpr uint64_t kTopeTrabajo = uint64_t{2} * kMaximoTramos;
// Cada tantos pasos se pregunta si se sigue (una señal que pide acabar corta la lectura).
inline constexpr uint64_t kPasosEntrePreguntas = uint64_t{1} << 18;

// Duraciones de un bloque de datos: las del cargador de la ROM, o las de un bloque turbo.
struct TiemposBloque {
  uint32_t guia = 2168, pulsosguia = 3223;
  uint32_t sincro1 = 667, sincro2 = 735;
  uint32_t cero = 855, uno = 1710;
};

// Los pulsos de guía de un bloque normal: más para una cabecera (marca < 128) que para datos.
inline constexpr uint32_t kPulsosGuiaCabecera = 8063;
inline constexpr uint32_t kPulsosGuiaDatos = 3223;

// Por qué una señal no vale.
enum class Exceso {
  Ninguno,
  Tramos,      // más de kMaximoTramos tramos
  Trabajo,     // más de kTopeTrabajo pasos
  Interrumpida,  // quien lee pidió dejarlo
};

// El motivo en español (sin punto) de una señal que no vale: «pasa de … tramos».
std::string MotivoDeExceso(Exceso exceso);

// Construye la señal pulso a pulso. Un pulso cambia el nivel y lo mantiene su duración.
// Pasado un tope, lo que se pida ya no hace nada: exceso() dice cuál.
class ConstructorSenal {
 public:
  ConstructorSenal() = default;
  // sigue se pregunta cada kPasosEntrePreguntas pasos; si dice que no, se deja.
  explicit ConstructorSenal(std::function<bool()> sigue) : sigue_(std::move(sigue)) {}

  void Pulso(uint64_t duracion) { Tramo(!nivel_, duracion); }
  // Tantos pulsos iguales (un tono); los de duración 0 sólo cambian el nivel, sin coste.
  void Pulsos(uint32_t duracion, uint32_t cuantos);
  // Un tramo del nivel dado (grabación directa, cambio de nivel).
  void Tramo(bool nivel, uint64_t duracion);
  // Silencio de ms milisegundos: el último pulso acaba con un flanco que dura 1 ms y luego
  // el nivel queda bajo (0 ms: nada).
  void Pausa(uint32_t ms);
  // La cinta se detiene aquí hasta que el programa vuelva a leerla.
  void Parada();
  // Los datos con sus tiempos: dos pulsos por bit, el bit 7 primero; del último byte sólo
  // cuentan bitsultimo bits.
  void Datos(std::span<const uint8_t> datos, int bitsultimo, uint32_t cero, uint32_t uno);
  // Guía, dos de sincronía, los datos y la pausa.
  void BloqueCompleto(std::span<const uint8_t> datos, const TiemposBloque& t, int bitsultimo,
                      uint32_t pausams);
  // Un bloque como los de la ROM, con su pausa.
  void BloqueNormal(std::span<const uint8_t> datos, uint32_t pausams);
  // Grabación directa: un bit por muestra (1 nivel alto), el bit 7 primero; del último byte,
  // bitsultimo. Las rachas de muestras iguales cuestan un paso.
  void Muestras(std::span<const uint8_t> datos, int bitsultimo, uint32_t tpormuestra);

  // Cuenta pasos hechos fuera (un bloque recorrido); false si ya no se sigue.
  bool Trabaja(uint64_t pasos);
  // Lo que sigue es del bloque número bloque del fichero (desde 1).
  void EmpiezaBloque(uint32_t bloque) {
    if (exceso_ == Exceso::Ninguno) inicios_.push_back({tramos_.size(), bloque});
  }

  bool nivel() const { return nivel_; }
  Exceso exceso() const { return exceso_; }
  bool Desbordada() const { return exceso_ != Exceso::Ninguno; }
  // La señal, con los bloquesfichero bloques que tiene el fichero.
  SenalCinta Toma(uint32_t bloquesfichero = 0) {
    return SenalCinta{std::move(tramos_), std::move(inicios_), bloquesfichero};
  }

 private:
  bool Guarda(uint32_t tramo);

  std::vector<uint32_t> tramos_;
  std::vector<InicioBloque> inicios_;
  bool nivel_ = false;
  Exceso exceso_ = Exceso::Ninguno;
  uint64_t trabajo_ = 0;
  uint64_t proximapregunta_ = kPasosEntrePreguntas;
  std::function<bool()> sigue_;
};

}  // namespace velmora
