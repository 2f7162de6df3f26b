#include "display/haz.h"

#include <bit>

#include "display/pinta_ocho.h"
#include "display/tablas.h"

namespace velmora {

namespace {

// El T en que el haz lee el mapa de la posición (línea · 32 + columna).
int32_t TDePosicion(const Haz& h, int posicion) {
  const int linea = posicion / kColumnasImagen, columna = posicion % kColumnasImagen;
  return h.tprimera + linea * h.tporlinea + kTGrupoHaz * (columna / 2) + 2 * (columna % 2);
}

// Pinta lo apuntado de las columnas [desde, hasta) de la línea y: cada byte de mapa apuntado, y
// cada uno cuyo atributo tiene apuntada esta línea, con la memoria de ahora.
void PintaLinea(Pantalla& p, const uint8_t* memoria, int y, int desde, int hasta) {
  const unsigned primero = PrimeroDeLinea(y);
  const unsigned celda = static_cast<unsigned>(y / 8) * kColumnasImagen;
  uint8_t* mapa = &p.pendiente[primero];
  uint8_t* atributos = &p.pendiente[kBytesMapaSpectrum + celda];
  const uint8_t bit = static_cast<uint8_t>(1 << (y % 8));
  const uint64_t bits8 = bit * 0x0101010101010101u;
  uint32_t apuntados = 0;
  for (unsigned k = 0; k < kColumnasImagen; k += 8) {
    apuntados |= NoNulos(Ocho(mapa + k) | (Ocho(atributos + k) & bits8)) << k;
  }
  // Sólo las columnas [desde, hasta).
  const uint64_t columnas = ((uint64_t{1} << hasta) - 1) & ~((uint64_t{1} << desde) - 1);
  apuntados &= static_cast<uint32_t>(columnas);
  const uint8_t* valores = memoria + 0x4000 + primero;
  const uint8_t* color = memoria + 0x5800 + celda;
  for (; apuntados != 0; apuntados &= apuntados - 1) {
    const unsigned x = static_cast<unsigned>(std::countr_zero(apuntados));
    const uint16_t sitio = tabladib[primero + x];
    Pinta(&p.pixeles[sitio], &p.pixelesflash[sitio], colorescelda[color[x]], valores[x]);
    mapa[x] = 0;
    atributos[x] &= static_cast<uint8_t>(~bit);
  }
}

}  // namespace

void PonTiemposHaz(Pantalla& pantalla, int32_t tprimera, int32_t tporlinea) {
  pantalla.haz.tprimera = tprimera;
  pantalla.haz.tporlinea = tporlinea;
  EmpiezaCuadroHaz(pantalla);
}

void EmpiezaCuadroHaz(Pantalla& pantalla) {
  Haz& h = pantalla.haz;
  h.posicion = 0;
  h.tsiguiente = h.tporlinea == 0 ? INT32_MAX : h.tprimera;
}

void PintaHazHasta(Pantalla& pantalla, const uint8_t* memoria, int32_t t) {
  Haz& h = pantalla.haz;
  if (h.tporlinea == 0) return;
  int posicion = h.posicion;
  while (posicion < kPosicionesHaz) {
    const int linea = posicion / kColumnasImagen, desde = posicion % kColumnasImagen;
    const int64_t enlinea = int64_t{t} - (h.tprimera + int64_t{linea} * h.tporlinea);
    const int hasta = enlinea >= kTImagenPorLinea ? kColumnasImagen
                                                  : ColumnasLeidas(static_cast<int32_t>(enlinea));
    if (hasta <= desde) break;
    PintaLinea(pantalla, memoria, linea, desde, hasta);
    posicion = linea * kColumnasImagen + hasta;
    if (hasta < kColumnasImagen) break;
  }
  h.posicion = posicion;
  h.tsiguiente = posicion < kPosicionesHaz ? TDePosicion(h, posicion) : INT32_MAX;
}

}  // namespace velmora
