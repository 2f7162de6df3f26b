// La pletina: hace sonar una cinta preparada (SenalCinta) al ritmo de la máquina. Cada
// lectura del puerto 0xFE la hace avanzar hasta el T-estado de la lectura y devuelve su
// nivel en el bit 6. Sin reservar memoria ni llamadas virtuales: un índice y una resta.
//
// La cinta corre mientras el programa la lee como lo hace un cargador (muchas lecturas
// seguidas; las del teclado, unas pocas por cuadro, no cuentan); se para sola cuando lleva un
// segundo sin que nadie la lea y en las marcas de parada, y vuelve a andar desde ahí en cuanto
// un cargador la lee otra vez. Así cargan también los programas que se cargan por partes.
#pragma once

#include <cstddef>
#include <cstdint>

#include "maquina/senal_cinta.h"

namespace velmora {

inline constexpr uint8_t kBitOreja = 0x40;
// Un segundo de la máquina en T-estados.
inline constexpr int64_t kTciclosPorSegundo = 3'500'000;
// Un cargador lee el puerto al menos tantas veces en tantos T-estados.
inline constexpr int kLecturasDeCargador = 48;
inline constexpr int64_t kVentanaLecturas = 10'000;

// La señal va la primera y tras ella la posición, toda de tipos simples: el rebobinado y las
// ranuras la copian byte a byte (maquina/estado_maquina.cpp).
struct Pletina {
  SenalCinta cinta;
  bool puesta = false;    // hay una cinta en la pletina
  bool enmarcha = false;  // está sonando
  uint8_t oreja = kBitOreja;  // el nivel del tramo que suena, en el bit 6
  size_t indice = 0;      // el tramo que suena
  uint32_t sonado = 0;    // T-estados ya sonados de ese tramo
  int64_t hasta = 0;      // el momento de la máquina hasta el que ha corrido la cinta
  int64_t ultimalectura = 0;  // la última vez que un cargador la leyó
  int64_t ventana = 0;        // dónde empezó la cuenta de lecturas
  int lecturas = 0;
};

// Pone una cinta, parada al principio (echa la que hubiera).
void PonCinta(Pletina& p, SenalCinta cinta);
void QuitaCinta(Pletina& p);
// ¿Queda algo de cinta por sonar?
inline bool CintaPorAcabar(const Pletina& p) { return p.puesta && p.indice < p.cinta.tramos.size(); }

// Hace correr la cinta hasta ahora (si está en marcha), parándola si toca.
void AvanzaPletina(Pletina& p, int64_t ahora);

// Una lectura del puerto 0xFE en el momento ahora: su bit 6 (0 o 0x40). Parada da 0x40, lo
// mismo que sin cinta.
inline uint8_t LeeOreja(Pletina& p, int64_t ahora) {
  if (ahora - p.ventana >= kVentanaLecturas) {
    p.ventana = ahora;
    p.lecturas = 0;
  }
  if (++p.lecturas >= kLecturasDeCargador) {
    p.ultimalectura = ahora;
    if (!p.enmarcha && CintaPorAcabar(p)) {
      p.enmarcha = true;
      p.hasta = ahora;
    }
  }
  if (!p.enmarcha) return kBitOreja;  // parada, el puerto da lo mismo que sin cinta
  AvanzaPletina(p, ahora);
  return p.enmarcha ? p.oreja : kBitOreja;
}

}  // namespace velmora
