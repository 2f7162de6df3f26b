#include "display/haz.h"

#include <bit>
#include <cstring>

#include "display/pinta_ocho.h"
#include "display/tablas.h"

namespace velmora {

namespace {

// Los ocho píxeles del byte de mapa (0..6143), con la memoria de ahora, si no están ya así.
inline void PintaByte(Pantalla& p, const uint8_t* memoria, unsigned byte) {
  const uint8_t valor = memoria[0x4000 + byte], atributo = memoria[tablaatributo[byte]];
  uint32_t& sabido = p.haz.sabido[LineaDeByte(byte)];
  const uint32_t bit = 1u << (byte % 32);
  if (valor == p.haz.valor[byte] && atributo == p.haz.atributo[byte] && (sabido & bit)) return;
  p.haz.valor[byte] = valor;
  p.haz.atributo[byte] = atributo;
  sabido |= bit;
  const uint16_t sitio = tabladib[byte];
  Pinta(&p.pixeles[sitio], &p.pixelesflash[sitio], colorescelda[atributo], valor);
}

// El byte de mapa, ya leído por el haz, va a cambiar (él o su atributo): si estaba por pintar
// en este cuadro, se pinta con lo de antes. bit es el de su línea en el atributo apuntado.
inline void CambiaLeido(Pantalla& p, const uint8_t* memoria, unsigned byte, uint8_t& atributo,
                        uint8_t bit) {
  if ((p.pendiente[byte] | (atributo & bit)) == 0) return;
  PintaByte(p, memoria, byte);
  p.pendiente[byte] = 0;
  atributo &= static_cast<uint8_t>(~bit);
}

// Pinta lo apuntado para este cuadro en la línea y y lo borra: cada byte de mapa apuntado, y
// cada uno cuyo atributo tiene apuntada esta línea; de ellos, sólo los que no están pintados ya
// con su valor y su atributo, mirando los 32 de ocho en ocho.
void PintaLinea(Pantalla& p, const uint8_t* memoria, int y) {
  const unsigned primero = PrimeroDeLinea(y);
  uint8_t* mapa = &p.pendiente[primero];
  uint8_t* atributos = &p.pendiente[tablaatributo[primero] - 0x4000u];
  const uint8_t bit = static_cast<uint8_t>(1 << (y % 8));
  const uint64_t bits8 = bit * 0x0101010101010101u;
  const uint8_t* valores = memoria + 0x4000 + primero;
  const uint8_t* colores = memoria + tablaatributo[primero];
  uint8_t* valorpintado = &p.haz.valor[primero];
  uint8_t* atributopintado = &p.haz.atributo[primero];
  uint32_t apuntados = 0, cambiados = 0;
  for (unsigned k = 0; k < kColumnasImagen; k += 8) {
    apuntados |= NoNulos(Ocho(mapa + k) | (Ocho(atributos + k) & bits8)) << k;
  }
  if (apuntados == 0) return;
  for (unsigned k = 0; k < kColumnasImagen; k += 8) {
    cambiados |= NoNulos((Ocho(valores + k) ^ Ocho(valorpintado + k)) |
                         (Ocho(colores + k) ^ Ocho(atributopintado + k))) << k;
  }
  for (uint32_t b = apuntados; b != 0; b &= b - 1) {
    const unsigned x = static_cast<unsigned>(std::countr_zero(b));
    mapa[x] = 0;
    atributos[x] &= static_cast<uint8_t>(~bit);
  }
  uint8_t* normal = &p.pixeles[tabladib[primero]];
  uint8_t* cambiado = &p.pixelesflash[tabladib[primero]];
  uint32_t& sabido = p.haz.sabido[y];
  const uint32_t pinta = apuntados & (cambiados | ~sabido);
  sabido |= pinta;
  for (uint32_t b = pinta; b != 0; b &= b - 1) {
    const unsigned x = static_cast<unsigned>(std::countr_zero(b));
    valorpintado[x] = valores[x];
    atributopintado[x] = colores[x];
    Pinta(normal + 4 * x, cambiado + 4 * x, colorescelda[colores[x]], valores[x]);
  }
}

}  // namespace

void PonTiemposHaz(Pantalla& pantalla, int32_t tprimera, int32_t tporlinea) {
  pantalla.haz.tprimera = tprimera;
  pantalla.haz.tporlinea = tporlinea;
}

[[gnu::noinline]] void ApuntaLeidoConHaz(Pantalla& pantalla, const uint8_t* memoria,
                                         unsigned byte) {
  uint8_t& atributo = pantalla.pendiente[tablaatributo[byte] - 0x4000u];
  CambiaLeido(pantalla, memoria, byte, atributo, static_cast<uint8_t>(1 << (byte >> 8 & 7)));
  pantalla.siguiente[byte] = 1;
  pantalla.haz.haysiguiente = true;
}

[[gnu::noinline]] void ApuntaAtributoConHaz(Pantalla& pantalla, const uint8_t* memoria,
                                            unsigned celda, int32_t t) {
  const Haz& h = pantalla.haz;
  const int fila = static_cast<int>(celda / kColumnasImagen);
  const int x = static_cast<int>(celda % kColumnasImagen);
  // Las líneas de la celda que el haz ya leyó en t: las primeras (contadas sin dividir).
  const int32_t desde = h.tprimera + 8 * fila * h.tporlinea + TDeColumna(x);
  int leidas = 0;
  while (leidas < 8 && t >= desde + leidas * h.tporlinea) ++leidas;
  uint8_t& atributo = pantalla.pendiente[kBytesMapaSpectrum + celda];
  // El primer byte de mapa de la celda (el tercio y la fila en él); los demás, de 256 en 256.
  const unsigned primero = (celda / 256) * 0x800 + celda % 256;
  for (int j = 0; j < leidas; ++j) {
    CambiaLeido(pantalla, memoria, primero + 256u * j, atributo, static_cast<uint8_t>(1 << j));
  }
  const auto yaleidas = static_cast<uint8_t>((1 << leidas) - 1);
  atributo |= static_cast<uint8_t>(~yaleidas);
  if (yaleidas != 0) {
    pantalla.siguiente[kBytesMapaSpectrum + celda] |= yaleidas;
    pantalla.haz.haysiguiente = true;
  }
}

void CompletaHaz(Pantalla& pantalla, const uint8_t* memoria) {
  for (int y = 0; y < kLineasImagen; ++y) PintaLinea(pantalla, memoria, y);
}

void EmpiezaCuadroHaz(Pantalla& pantalla) {
  if (!pantalla.haz.haysiguiente) return;
  static_assert(kBytesPantallaSpectrum % 8 == 0);
  for (size_t i = 0; i < kBytesPantallaSpectrum; i += 8) {
    const uint64_t junto = Ocho(&pantalla.pendiente[i]) | Ocho(&pantalla.siguiente[i]);
    std::memcpy(&pantalla.pendiente[i], &junto, 8);
  }
  pantalla.siguiente.fill(0);
  pantalla.haz.haysiguiente = false;
}

}  // namespace velmora
