// Instrucciones de bloque. En el modelo del programa las que se repiten hacen todas sus vueltas
// en una sola llamada y se cortan en el fin de cuadro, que cierra después el ciclo (ciclo.h).
// En el chip exacto cada vuelta es una instrucción: tras ella, si queda algo, PC vuelve al
// prefijo y el código se busca otra vez (21 T-estados, 16 la última), así que una copia que
// pisa su propio código se para como en la máquina de verdad y la interrupción entra entre
// vueltas.
#pragma once

#include <algorithm>
#include <cstdint>

#include "z80/banderas.h"
#include "z80/ciclos.h"
#include "z80/pila.h"

namespace velmora::z80 {

enum class Bloque { Carga, Compara, Entrada, Salida };  // op mod 4: LD, CP, IN, OUT

// Los bits 3 y 5 de LDI y CPI salen de n (A + byte, o A - byte - H): el 3 del 3, el 5 del 1.
template <class Z>
inline void Bits35DeBloque(Z& z, unsigned n) {
  PonBits35(z, (n & 0x08) | ((n << 4) & 0x20));
}

// Las banderas de LDI y LDD con bc, lo que queda por copiar: P/V dice si queda algo.
template <class Z>
inline void BanderasDeCarga(Z& z, uint16_t bc) {
  z.fPV = bc != 0 ? kBitPV : 0;
  PonMedioAcarreo(z, 0);
  z.fN = 0;
  BanderasCambiadas(z);
}

// B - 1 de INI y OUTI con el byte v que pasó y k, la suma de v con C ± 1 (INI) o con el L
// nuevo (OUTI): en el chip todas las banderas salen de ahí; en el modelo del programa sólo
// N y Z.
template <class Z>
inline bool DescuentaB(Z& z, uint8_t v, unsigned k) {
  --z.B;
  if constexpr (RegistrosExactos<Z>) {
    PonSignoCero(z, z.B);
    PonBits35(z, z.B);
    z.fN = (v & 0x80) ? kBitN : 0;
    PonMedioAcarreo(z, k > 0xFF ? kBitH : 0);
    PonAcarreo(z, k > 0xFF ? 0x100 : 0);
    z.fPV = tablaparidad[((k & 7) ^ z.B) & 0xFF];
  } else {
    z.fN = kBitN;
    PonCero(z, z.B == 0);
  }
  BanderasCambiadas(z);
  return z.B == 0;
}

// Una vuelta con sus ciclos y banderas, sin las dos búsquedas ni los internos de repetir. Da
// si la forma que se repite acaba aquí (contador agotado o, al comparar, A encontrado) y en
// espera la dirección que queda en el bus si se repite.
template <Bloque tipo, int paso, class M>
bool DaUnaVuelta(M& m, uint16_t& espera) {
  auto& z = m.cpu;
  const uint16_t hl = HL(z);
  PonHL(z, static_cast<uint16_t>(hl + paso));
  if constexpr (tipo == Bloque::Carga) {
    const uint16_t de = DE(z);
    const uint8_t v = LeeCiclo(m, hl);
    EscribeCiclo(m, de, v);
    Internos(m, de, 2);
    espera = de;
    PonDE(z, static_cast<uint16_t>(de + paso));
    const uint16_t bc = static_cast<uint16_t>(BC(z) - 1);
    PonBC(z, bc);
    BanderasDeCarga(z, bc);
    Bits35DeBloque(z, unsigned{z.A} + v);
    return bc == 0;
  } else if constexpr (tipo == Bloque::Compara) {
    const uint8_t v = LeeCiclo(m, hl);
    Internos(m, hl, 5);
    espera = hl;
    const uint16_t bc = static_cast<uint16_t>(BC(z) - 1);
    PonBC(z, bc);
    const auto r = static_cast<uint8_t>(z.A - v);
    PonSigno(z, r);
    PonCero(z, z.A == v);
    const bool medio = (z.A & 0x0F) < (v & 0x0F);
    PonMedioAcarreo(z, medio ? kBitH : 0);
    z.fPV = bc != 0 ? kBitPV : 0;
    z.fN = kBitN;
    Bits35DeBloque(z, static_cast<unsigned>(r - (medio ? 1 : 0)));
    PonWZ(m, z.WZ + paso);
    BanderasCambiadas(z);
    return z.A == v || bc == 0;
  } else if constexpr (tipo == Bloque::Entrada) {
    InternosIR(m, 1);
    z.altopuerto = 2;  // el puerto se lee con B antes de descontarlo
    const uint16_t bc = BC(z);
    const uint8_t v = EntradaCiclo(m, bc);
    EscribeCiclo(m, hl, v);
    espera = hl;
    PonWZ(m, bc + paso);
    return DescuentaB(z, v, v + static_cast<unsigned>(static_cast<uint8_t>(z.C + paso)));
  } else {
    InternosIR(m, 1);
    const uint8_t v = LeeCiclo(m, hl);
    const bool acaba = DescuentaB(z, v, unsigned{v} + z.L);  // el puerto sale con B ya descontado
    const uint16_t bc = BC(z);
    SalidaCiclo(m, bc, v);
    espera = bc;
    PonWZ(m, bc + paso);
    return acaba;
  }
}

// Modelo del programa: vueltas de 21 T-estados (16 la última); tras cada una tciclosprevios
// señala el comienzo de la siguiente, para que el altavoz sepa cuándo escribe OTIR en el
// puerto. Al agotar el cuadro la instrucción se corta con PC antes del prefijo y el ciclo
// cierra el cuadro: se vuelve a empezar con lo que quede, así cada fin de cuadro lo es también
// para el bucle principal, y la vuelta siguiente cuesta lo mismo leída de nuevo. Con
// interrupciones admitidas, la interrupción apila la dirección del prefijo.
template <Bloque tipo, int paso, class M>
void RepiteBloque(M& m) {
  auto& z = m.cpu;
  uint16_t espera = 0;
  for (;;) {
    const bool acaba = DaUnaVuelta<tipo, paso>(m, espera);
    if (!acaba) z.tciclos += 5;
    z.R = static_cast<uint8_t>(z.R + (acaba ? 4 : 5));
    z.tciclosprevios = z.tciclos;
    if (acaba) break;
    if (z.tciclos >= z.tciclosporcuadro) {
      z.PC = static_cast<uint16_t>(z.PC - 2);
      break;
    }
    ++z.instrucciones;  // la vuelta siguiente cuenta como otra instrucción
    z.tciclos += 8;     // con sus dos búsquedas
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

// Modelo del programa, LDIR y LDDR: todas las vueltas que caben en el cuadro de una vez. Entre
// dos vueltas nadie mira las banderas, R ni los T-estados (no hay puertos), así que se ponen al
// final, con los mismos valores que dejarían vuelta a vuelta. Cada vuelta cuesta 21 T-estados
// y la última 16, contados desde el comienzo de la instrucción (tciclosprevios; sus dos
// búsquedas ya van en tciclos); tras una vuelta que no es la última y llega al fin del cuadro,
// la instrucción se corta.
template <int paso, class M>
void RepiteCarga(M& m) {
  auto& z = m.cpu;
  const int32_t inicio = z.tciclosprevios;
  const int quedan = BC(z) == 0 ? 65536 : BC(z);  // con BC = 0, 65536 vueltas
  // Las que caben, incluida la que corta; al menos una, como cada instrucción.
  const int caben = std::max(1, (z.tciclosporcuadro - inicio + 20) / 21);
  const bool acaba = quedan <= caben;
  const int vueltas = acaba ? quedan : caben;
  CopiaEnMemoria(m, DE(z), HL(z), vueltas, paso);
  PonHL(z, static_cast<uint16_t>(HL(z) + paso * vueltas));
  PonDE(z, static_cast<uint16_t>(DE(z) + paso * vueltas));
  const auto bc = static_cast<uint16_t>(quedan - vueltas);
  PonBC(z, bc);
  BanderasDeCarga(z, bc);
  z.tciclos = inicio + 21 * vueltas - (acaba ? 5 : 0);
  z.R = static_cast<uint8_t>(z.R + 5 * vueltas - (acaba ? 1 : 0));
  if (!acaba) z.PC = static_cast<uint16_t>(z.PC - 2);
  z.instrucciones += static_cast<uint64_t>(vueltas - 1);  // cada vuelta más cuenta como otra
  z.tciclosprevios = z.tciclos;  // el ciclo no cuenta nada más: tiempo y R ya van hechos
}

// El chip exacto, una vuelta de la forma que se repite: si no acaba, cinco T-estados internos
// con espera en el bus, PC vuelve al prefijo y los bits 3 y 5 de F salen de los bits 13 y 11
// de la dirección de la instrucción. INIR, INDR, OTIR y OTDR cambian además H y P/V.
template <Bloque tipo, int paso, class M>
void VueltaDelChip(M& m) {
  auto& z = m.cpu;
  uint16_t espera = 0;
  if (DaUnaVuelta<tipo, paso>(m, espera)) return;
  Internos(m, espera, 5);
  z.PC = static_cast<uint16_t>(z.PC - 2);
  const auto direccion = static_cast<uint16_t>(z.PC + 1);
  PonBits35(z, direccion >> 8);
  if constexpr (tipo == Bloque::Carga || tipo == Bloque::Compara) {
    PonWZ(m, direccion + 1);
  } else {
    unsigned y = z.B & 7;
    if (BanderaC(z)) {
      const bool resta = z.fN != 0;
      y = static_cast<unsigned>(resta ? z.B - 1 : z.B + 1) & 7;
      PonMedioAcarreo(z, (z.B & 0x0F) == (resta ? 0x00 : 0x0F) ? kBitH : 0);
    }
    z.fPV = z.fPV == (tablaparidad[y] != 0 ? kBitPV : 0) ? kBitPV : 0;
  }
}

// op es el segundo byte (A0-A3, A8-AB, B0-B3, B8-BB), fijo; PC señala ese byte.
template <uint8_t op, class M>
void EjecutaBloque(M& m) {
  constexpr auto tipo = static_cast<Bloque>(op & 3);
  constexpr int paso = (op & 0x08) ? -1 : 1;
  if constexpr ((op & 0x10) && VistaExacta<M>) {
    VueltaDelChip<tipo, paso>(m);
  } else if constexpr ((op & 0x10) && tipo == Bloque::Carga) {
    RepiteCarga<paso>(m);
  } else if constexpr (op & 0x10) {
    RepiteBloque<tipo, paso>(m);
  } else {
    uint16_t espera = 0;
    DaUnaVuelta<tipo, paso>(m, espera);
    if constexpr (!VistaExacta<M>) --m.cpu.R;  // el ciclo suma luego las 4 de 16 T-estados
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
