// El chip de sonido del 128K, un AY-3-8912: dieciséis registros, tres canales de tono, un
// generador de ruido, el mezclador, la envolvente y el conversor de volumen logarítmico.
//
// El chip va a la mitad del reloj del procesador (1,7734 MHz en el 128K) y sus contadores
// avanzan cada 8 de sus ciclos: un paso cada 16 T-estados. Todo cambia en un paso, así que la
// salida de cada canal es constante entre dos pasos; el chip corre a saltos, de un cambio que se
// oiga al siguiente, y suma lo que da cada canal en cada muestra del cuadro: la media de cada
// muestra es la salida del chip filtrada (nada de silbidos de los tonos agudos).
#pragma once

#include <array>
#include <cstdint>

#include "sound/altavoz.h"

namespace velmora {

inline constexpr int kRegistrosAY = 16;
inline constexpr int kCanalesAY = 3;
inline constexpr int32_t kTporPasoAY = 16;

// Los registros por su número.
enum RegistroAY : uint8_t {
  kTonoFinoA = 0,  // el periodo del tono de cada canal: 12 bits, fino y grueso
  kTonoGruesoA = 1,
  kPeriodoRuido = 6,  // 5 bits
  kMezclador = 7,     // bits 0-2: sin tono en A, B, C; 3-5: sin ruido; 6-7: E/S de salida
  kVolumenA = 8,      // bits 0-3 el volumen; bit 4: el de la envolvente
  kEnvolventeFino = 11,
  kEnvolventeGrueso = 12,
  kFormaEnvolvente = 13,  // bit 0 retiene, 1 alterna, 2 ataque (sube), 3 sigue
  kPuertoA = 14,
  kPuertoB = 15,
};

// Los bits que existen en cada registro; los demás se leen a 0.
inline constexpr std::array<uint8_t, kRegistrosAY> kBitsRegistroAY = {
    0xFF, 0x0F, 0xFF, 0x0F, 0xFF, 0x0F, 0x1F, 0xFF, 0x1F, 0x1F, 0x1F, 0xFF, 0xFF, 0x0F, 0xFF, 0xFF};

// La salida del conversor para cada volumen, en milésimas del máximo: la tabla de la hoja del
// chip, 3 dB por escalón (el 0 es silencio).
inline constexpr std::array<uint16_t, 16> kVolumenAY = {0,  8,   11,  16,  22,  31,  44,  63,
                                                        88, 125, 177, 250, 354, 500, 707, 1000};

struct AY {
  std::array<uint8_t, kRegistrosAY> registros{};
  uint8_t seleccionado = 0;  // el registro elegido; 16 o más: ninguno (el chip no contesta)

  // Cada generador cuenta los pasos desde su último cambio; cambia al llegar a su periodo.
  std::array<uint32_t, kCanalesAY> cuentatono{};
  uint8_t tonos = 0;  // bit i: la salida del tono del canal i
  uint32_t cuentaruido = 0;
  uint32_t ruido = 1;  // el registro de 17 bits del ruido; su bit 0 es la salida
  uint32_t cuentaenvolvente = 0;
  uint8_t pasoenvolvente = 0;  // 0-15 dentro de la rampa
  bool envolventesube = false;
  bool envolventeparada = false;  // retenida en su último nivel

  // Hasta qué T-estado del cuadro ha corrido el chip, y en cuál da su próximo paso.
  int32_t t = 0;
  int32_t tpaso = kTporPasoAY;
  int32_t tporcuadro = 70908;

  // La muestra en curso, el T-estado en que acaba, y lo que suma cada canal en cada muestra del
  // cuadro (milésimas del máximo por T-estado).
  int muestra = 0;
  int32_t finmuestra = 0;
  std::array<std::array<uint32_t, kCanalesAY>, kMuestrasPorCuadro> sumas{};
};

// El chip recién encendido, en un cuadro de tporcuadro T-estados.
void ReiniciaAY(AY& ay, int32_t tporcuadro);

// El puerto de selección (0xFFFD al escribir): elige el registro.
inline void SeleccionaRegistroAY(AY& ay, uint8_t registro) { ay.seleccionado = registro; }
// La lectura del registro elegido (0xFFFD al leer); sin registro elegido, el bus suelto: 0xFF.
uint8_t LeeRegistroAY(const AY& ay);
// La escritura del registro elegido (0xBFFD) en el T-estado t del cuadro.
void EscribeRegistroAY(AY& ay, int32_t t, uint8_t valor);

// Hace correr el chip hasta el T-estado t del cuadro (como mucho, hasta su final).
void CorreAY(AY& ay, int32_t t);
// Fin de cuadro: el chip corre hasta el final y sumas queda completa.
inline void AcabaCuadroAY(AY& ay) { CorreAY(ay, ay.tporcuadro); }
// Tras leer sumas: empieza el cuadro siguiente.
void EmpiezaCuadroAY(AY& ay);

// Lo que se oye ahora: el volumen de la envolvente (0-15) y la salida de cada canal en milésimas.
uint8_t NivelEnvolvente(const AY& ay);
uint16_t SalidaCanal(const AY& ay, int canal);
// El T-estado del cuadro en que empieza la muestra k (la 441: el final del cuadro).
inline int32_t LimiteMuestra(int32_t tporcuadro, int k) {
  return static_cast<int32_t>(int64_t{k} * tporcuadro / kMuestrasPorCuadro);
}

}  // namespace velmora
