// Instrucciones de bloque. Las que se repiten hacen todas sus vueltas en una sola llamada y
// se cortan en el fin de cuadro, que cierra después el ciclo (ciclo.h).
#pragma once

#include <algorithm>
#include <cstdint>

#include "z80/banderas.h"

namespace velmora::z80 {

enum class Bloque { Carga, Compara, Entrada, Salida };  // op mod 4: LD, CP, IN, OUT

// B - 1 de INI y OUTI; devuelve si ha llegado a 0.
template <class Z>
inline bool DescuentaB(Z& z) {
  --z.B;
  z.fN = kBitN;
  PonCero(z, z.B == 0);
  BanderasCambiadas(z);
  return z.B == 0;
}

// Las banderas de LDI y LDD con bc, lo que queda por copiar: P/V dice si queda algo.
template <class Z>
inline void BanderasDeCarga(Z& z, uint16_t bc) {
  z.fPV = bc != 0 ? kBitPV : 0;
  PonMedioAcarreo(z, 0);
  z.fN = 0;
  BanderasCambiadas(z);
}

// Una vuelta con sus banderas (sin tiempo ni R). Devuelve si la forma que se repite acaba
// aquí: contador agotado o, al comparar, A encontrado.
template <class M>
bool DaUnaVuelta(M& m, Bloque tipo, int paso) {
  auto& z = m.cpu;
  const uint16_t hl = HL(z);
  PonHL(z, static_cast<uint16_t>(hl + paso));
  switch (tipo) {
    case Bloque::Carga: {
      const uint16_t de = DE(z);
      EscribeMemoria(m, de, m.memoria[hl]);
      PonDE(z, static_cast<uint16_t>(de + paso));
      const uint16_t bc = static_cast<uint16_t>(BC(z) - 1);
      PonBC(z, bc);
      BanderasDeCarga(z, bc);
      return bc == 0;
    }
    case Bloque::Compara: {
      const uint8_t v = m.memoria[hl];
      const uint16_t bc = static_cast<uint16_t>(BC(z) - 1);
      PonBC(z, bc);
      PonSigno(z, static_cast<uint8_t>(z.A - v));
      PonCero(z, z.A == v);
      PonMedioAcarreo(z, (z.A & 0x0F) < (v & 0x0F) ? kBitH : 0);
      z.fPV = bc != 0 ? kBitPV : 0;
      z.fN = kBitN;
      BanderasCambiadas(z);
      return z.A == v || bc == 0;
    }
    case Bloque::Entrada:
      z.altopuerto = 2;  // el puerto se lee con B antes de descontarlo
      EscribeMemoria(m, hl, LeePuerto(m, z.C));
      return DescuentaB(z);
    default: EscribePuerto(m, z.C, m.memoria[hl]); return DescuentaB(z);
  }
}

// Vueltas de 21 T-estados (16 la última); tras cada una tciclosprevios señala el comienzo de la
// siguiente, para que el altavoz sepa cuándo escribe OTIR en el puerto. Al agotar el cuadro la
// instrucción se corta con PC antes del prefijo y el ciclo cierra el cuadro: se vuelve a
// empezar con lo que quede, así cada fin de cuadro lo es también para el bucle principal, y la
// vuelta siguiente cuesta lo mismo leída de nuevo. Con interrupciones admitidas, la
// interrupción apila la dirección del prefijo.
template <class M>
void RepiteBloque(M& m, Bloque tipo, int paso) {
  auto& z = m.cpu;
  for (;;) {
    const bool acaba = DaUnaVuelta(m, tipo, paso);
    const int gastados = acaba ? 16 : 21;
    z.tciclos += gastados;
    z.R = static_cast<uint8_t>(z.R + (acaba ? 4 : 5));
    z.tciclosprevios = z.tciclos;
    if (acaba) break;
    if (z.tciclos >= z.tciclosporcuadro) {
      z.PC = static_cast<uint16_t>(z.PC - 2);
      break;
    }
    ++z.instrucciones;  // la vuelta siguiente cuenta como otra instrucción
  }
  // El ciclo no cuenta nada más: tiempo y R ya van hechos.
  z.tciclosprevios = z.tciclos;
}

// cuantos bytes de origen a destino en el orden de paso, uno a uno por EscribeMemoria: las
// vueltas de LDIR o LDDR. Una máquina con pantalla y ROM da su propia CopiaEnMemoria, que copia
// de una vez cuando puede.
template <class M>
void CopiaEnMemoria(M& m, uint16_t destino, uint16_t origen, int cuantos, int paso) {
  for (int i = 0; i < cuantos; ++i) {
    EscribeMemoria(m, static_cast<uint16_t>(destino + i * paso),
                   m.memoria[static_cast<uint16_t>(origen + i * paso)]);
  }
}

// LDIR y LDDR: todas las vueltas que caben en el cuadro de una vez. Entre dos vueltas nadie mira
// las banderas, R ni los T-estados (no hay puertos), así que se ponen al final, con los mismos
// valores que dejarían vuelta a vuelta. Cada vuelta cuesta 21 T-estados y la última 16; tras
// una vuelta que no es la última y llega al fin del cuadro, la instrucción se corta.
template <int paso, class M>
void RepiteCarga(M& m) {
  auto& z = m.cpu;
  const int quedan = BC(z) == 0 ? 65536 : BC(z);  // con BC = 0, 65536 vueltas
  // Las que caben, incluida la que corta; al menos una, como cada instrucción.
  const int caben = std::max(1, (z.tciclosporcuadro - z.tciclos + 20) / 21);
  const bool acaba = quedan <= caben;
  const int vueltas = acaba ? quedan : caben;
  CopiaEnMemoria(m, DE(z), HL(z), vueltas, paso);
  PonHL(z, static_cast<uint16_t>(HL(z) + paso * vueltas));
  PonDE(z, static_cast<uint16_t>(DE(z) + paso * vueltas));
  const auto bc = static_cast<uint16_t>(quedan - vueltas);
  PonBC(z, bc);
  BanderasDeCarga(z, bc);
  z.tciclos += 21 * vueltas - (acaba ? 5 : 0);
  z.R = static_cast<uint8_t>(z.R + 5 * vueltas - (acaba ? 1 : 0));
  if (!acaba) z.PC = static_cast<uint16_t>(z.PC - 2);
  z.instrucciones += static_cast<uint64_t>(vueltas - 1);  // cada vuelta más cuenta como otra
  z.tciclosprevios = z.tciclos;  // el ciclo no cuenta nada más: tiempo y R ya van hechos
}

// op es el segundo byte (A0-A3, A8-AB, B0-B3, B8-BB), fijo; PC señala ese byte.
template <uint8_t op, class M>
void EjecutaBloque(M& m) {
  constexpr auto tipo = static_cast<Bloque>(op & 3);
  constexpr int paso = (op & 0x08) ? -1 : 1;
  if constexpr ((op & 0x10) && tipo == Bloque::Carga) {
    RepiteCarga<paso>(m);
  } else if constexpr (op & 0x10) {
    RepiteBloque(m, tipo, paso);
  } else {
    DaUnaVuelta(m, tipo, paso);
    m.cpu.tciclos += 16;
    --m.cpu.R;  // el ciclo suma luego las 4 de 16 T-estados
  }
}

// Salta al caso de op, uno de los dieciséis de bloque.
template <class M>
void EjecutaBloque(M& m, uint8_t op) {
#define VELMORA_BLOQUE(n) \
  case (n): EjecutaBloque<(n)>(m); return;
#define VELMORA_BLOQUES(fila)                      \
  VELMORA_BLOQUE(fila) VELMORA_BLOQUE((fila) + 1) \
  VELMORA_BLOQUE((fila) + 2) VELMORA_BLOQUE((fila) + 3)
  switch (op) {
    VELMORA_BLOQUES(0xA0)
    VELMORA_BLOQUES(0xA8)
    VELMORA_BLOQUES(0xB0)
    VELMORA_BLOQUES(0xB8)
    default: break;
  }
#undef VELMORA_BLOQUES
#undef VELMORA_BLOQUE
}

}  // namespace velmora::z80
