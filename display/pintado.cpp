// Pintado de la pantalla del Spectrum en los dos mapas, byte a byte y celda a celda, por
// tablas: los ocho píxeles de un byte salen de una máscara de nibbles y los colores de la celda
// de su atributo, sin mirar píxel a píxel. Lo apuntado se recorre por tramos de 32 bytes, ocho
// de una vez, y lo que ya está pintado con el mismo valor y atributo no se vuelve a pintar.
#include <bit>
#include <cstring>

#include "display/pantalla.h"
#include "display/pinta_ocho.h"
#include "display/tablas.h"

namespace velmora {

namespace {

// Primer byte de mapa (0..6143) de la celda del atributo n (0..767): tercio de pantalla y fila
// de celdas dentro de él; los otros siete, de 256 en 256.
constexpr unsigned PrimeroDeCelda(unsigned n) { return (n / 256) * 0x800 + (n % 256); }

// Un bit por cada uno de los 32 bytes desde a que no es igual al de b, o (si hay c) cuyo byte
// en c no es 0.
inline uint32_t Distintos(const uint8_t* a, const uint8_t* b, const uint8_t* c = nullptr) {
  uint32_t bits = 0;
  for (unsigned k = 0; k < kBytesTramo; k += 8) {
    bits |= NoNulos((Ocho(a + k) ^ Ocho(b + k)) | (c ? Ocho(c + k) : 0)) << k;
  }
  return bits;
}

// Pinta desde la memoria los bytes bits (un bit por byte) del tramo de mapa que empieza en
// inicio, y los apunta en lo pintado: son los de 32 celdas seguidas, de cuatro en cuatro bytes
// en los mapas.
[[gnu::always_inline]] inline void PintaBytesDelTramo(Pantalla& pantalla, const uint8_t* memoria,
                                                     unsigned inicio, uint32_t bits) {
  const uint8_t* valores = memoria + 0x4000 + inicio;
  const uint8_t* atributos = memoria + tablaatributo[inicio];
  uint8_t* pintado = &pantalla.valorpintado[inicio];
  uint8_t* normal = &pantalla.pixeles[tabladib[inicio]];
  uint8_t* cambiado = &pantalla.pixelesflash[tabladib[inicio]];
  for (; bits != 0; bits &= bits - 1) {
    const size_t k = static_cast<unsigned>(std::countr_zero(bits));
    const uint8_t valor = valores[k];
    pintado[k] = valor;
    Pinta(normal + 4 * k, cambiado + 4 * k, colorescelda[atributos[k]], valor);
  }
}

// Las ocho líneas de una celda con los colores c: fila, sus valores en la memoria y pintado, en
// valorpintado, de 256 en 256; normal y cambiado, el sitio de la línea de arriba en los dos
// mapas (una línea más abajo en la pantalla es una menos en el mapa).
template <bool kFlash>
void PintaLineas(const ColoresCelda& c, const uint8_t* fila, uint8_t* pintado, uint8_t* normal,
                 uint8_t* cambiado) {
  for (int j = 0; j < 8; ++j) {
    const uint8_t valor = fila[256 * j];
    pintado[256 * j] = valor;
    Pinta<kFlash>(normal - 128 * j, cambiado - 128 * j, c, valor);
  }
}

// Pinta las ocho líneas de la celda n (0..767) con su atributo de la memoria y la apunta como
// pintada con él.
void PintaCelda(Pantalla& pantalla, const uint8_t* memoria, unsigned n) {
  const unsigned primero = PrimeroDeCelda(n);
  const uint8_t atributo = memoria[0x5800 + n];
  const ColoresCelda& c = colorescelda[atributo];
  const uint8_t* fila = memoria + 0x4000 + primero;
  uint8_t* pintado = &pantalla.valorpintado[primero];
  uint8_t* normal = &pantalla.pixeles[tabladib[primero]];
  uint8_t* cambiado = &pantalla.pixelesflash[tabladib[primero]];
  pantalla.atributopintado[n] = atributo;
  pantalla.celdamezclada[n] = 0;
  if (atributo & 0x80) {
    PintaLineas<true>(c, fila, pintado, normal, cambiado);
  } else {
    PintaLineas<false>(c, fila, pintado, normal, cambiado);
  }
}

// Llama a haz(inicio, bits) con cada tramo de [desde, hasta) (múltiplos de 64) que tiene algo
// apuntado: inicio, su primer byte, y bits, sus apuntados, un bit por byte. Lo borra todo. Los
// tramos sin nada se saltan de dos en dos, de una mirada.
template <class Haz>
void RecorreTramos(Pantalla& pantalla, unsigned desde, unsigned hasta, Haz haz) {
  for (unsigned par = desde; par < hasta; par += 2 * kBytesTramo) {
    uint64_t algo = 0;
    for (unsigned k = 0; k < 2 * kBytesTramo; k += 8) algo |= Ocho(&pantalla.pendiente[par + k]);
    if (algo == 0) continue;
    for (unsigned inicio = par; inicio < par + 2 * kBytesTramo; inicio += kBytesTramo) {
      uint8_t* apuntados = &pantalla.pendiente[inicio];
      const uint64_t a = Ocho(apuntados), b = Ocho(apuntados + 8), c = Ocho(apuntados + 16),
                     d = Ocho(apuntados + 24);
      if ((a | b | c | d) == 0) continue;
      std::memset(apuntados, 0, kBytesTramo);
      haz(inicio, NoNulos(a) | NoNulos(b) << 8 | NoNulos(c) << 16 | NoNulos(d) << 24);
    }
  }
}

// Pinta las celdas apuntadas (un bit por celda) de las 32 de una fila que empiezan en primera.
// Las que no están pintadas con su atributo, enteras; de las otras, sólo las líneas que cambiaron
// de valor, mirando cada línea de las 32 de una vez. Sus bytes de mapa apuntados quedan como
// pintados: el recorrido del mapa los verá iguales a lo pintado.
[[gnu::noinline]] void PintaCeldasDelTramo(Pantalla& pantalla, const uint8_t* memoria,
                                           unsigned primera, uint32_t apuntadas) {
  const uint32_t enteras =
      apuntadas & Distintos(memoria + 0x5800 + primera, &pantalla.atributopintado[primera],
                            &pantalla.celdamezclada[primera]);
  for (uint32_t bits = enteras; bits != 0; bits &= bits - 1) {
    PintaCelda(pantalla, memoria, primera + std::countr_zero(bits));
  }
  const uint32_t otras = apuntadas & ~enteras;
  if (otras == 0) return;
  for (unsigned linea = PrimeroDeCelda(primera), j = 0; j < 8; ++j, linea += 256) {
    PintaBytesDelTramo(pantalla, memoria, linea,
                       otras & Distintos(memoria + 0x4000 + linea, &pantalla.valorpintado[linea]));
  }
}

// Pinta desde la memoria los bytes apuntados (un bit por byte) del tramo de mapa que empieza
// en inicio, salvo los que ya están pintados con su valor y el atributo de su celda. Si el
// atributo no es el pintado (se puso en la memoria sin apuntarlo), la celda queda mezclada.
[[gnu::noinline]] void PintaTramoDeMapa(Pantalla& pantalla, const uint8_t* memoria, unsigned inicio,
                                        uint32_t apuntados) {
  const unsigned celda = tablaatributo[inicio] - 0x5800u;
  const uint8_t* atributos = memoria + 0x5800 + celda;
  const uint8_t* atributopintado = &pantalla.atributopintado[celda];
  const uint8_t* valores = memoria + 0x4000 + inicio;
  const uint8_t* pintado = &pantalla.valorpintado[inicio];
  uint8_t* mezclada = &pantalla.celdamezclada[celda];
  uint32_t cambiados = 0;
  uint64_t otroatributo = 0;
  for (unsigned k = 0; k < kBytesTramo; k += 8) {
    const uint64_t atributo =
        (Ocho(atributos + k) ^ Ocho(atributopintado + k)) | Ocho(mezclada + k);
    otroatributo |= atributo;
    cambiados |= NoNulos((Ocho(valores + k) ^ Ocho(pintado + k)) | atributo) << k;
  }
  const uint32_t bits = apuntados & cambiados;
  if (otroatributo != 0) {
    for (uint32_t b = bits; b != 0; b &= b - 1) {
      const unsigned k = std::countr_zero(b);
      mezclada[k] |= atributopintado[k] != atributos[k];
    }
  }
  PintaBytesDelTramo(pantalla, memoria, inicio, bits);
}

}  // namespace

void OlvidaLoPintado(Pantalla& pantalla) {
  pantalla.celdamezclada.fill(1);
  pantalla.haz.sabido.fill(0);
}

void monitorpintaelbytezx(Pantalla& pantalla, const uint8_t* memoria, uint16_t direccion,
                          uint8_t valor) {
  const unsigned i = direccion - 0x4000u;
  const unsigned celda = tablaatributo[i] - 0x5800u;
  const uint8_t atributo = memoria[tablaatributo[i]];
  pantalla.celdamezclada[celda] |= pantalla.atributopintado[celda] != atributo;
  pantalla.valorpintado[i] = valor;
  Pinta(&pantalla.pixeles[tabladib[i]], &pantalla.pixelesflash[tabladib[i]],
        colorescelda[atributo], valor);
}

void monitorpintaelatributozx(Pantalla& pantalla, const uint8_t* memoria, uint16_t direccion) {
  PintaCelda(pantalla, memoria, direccion - 0x5800u);
}

void PintaPendiente(Pantalla& pantalla, const uint8_t* memoria) {
  // Primero las celdas de atributo escrito, que pintan sus ocho bytes de mapa; después los bytes
  // de mapa que quedan, salvo los que ya están pintados así.
  RecorreTramos(pantalla, kBytesMapaSpectrum, kBytesPantallaSpectrum,
                [&](unsigned inicio, uint32_t bits) {
                  PintaCeldasDelTramo(pantalla, memoria, inicio - kBytesMapaSpectrum, bits);
                });
  RecorreTramos(pantalla, 0, kBytesMapaSpectrum, [&](unsigned inicio, uint32_t bits) {
    PintaTramoDeMapa(pantalla, memoria, inicio, bits);
  });
}

}  // namespace velmora
