// Cuánto sonido dejar en la cola del dispositivo: poco, que cada muestra en cola es latencia
// entre la tecla y el sonido, pero sin que se vacíe, que entonces se corta.
//
// El dispositivo se lleva la cola a bloques (kMuestrasBloqueDispositivo cada vez), así que lo
// que queda en ella justo antes de entregar un cuadro salta de un cuadro a otro aunque todo vaya
// a su ritmo; su media sí dice si la emulación va por delante o por detrás del dispositivo. Para
// llevar esa media a un objetivo bajo y fijo no se tiran ni se añaden cuadros enteros: cada
// bloque de un cuadro se estira o se encoge unas pocas muestras repartidas (menos del 2 %, no
// se oye). Sólo si la cola se ha vaciado (el anfitrión se paró) o ha crecido demasiado se
// empieza de nuevo, sin dejar un tramo de silencio.
// El dispositivo nunca toca un bloque que se esté reescribiendo: cada cuadro entrega su copia.
#pragma once

#include <algorithm>
#include <cstdint>

namespace velmora::plataforma {

inline constexpr int kMuestrasCuadroSonido = 441;  // 20 ms a 22.050 Hz, un byte por muestra
// Lo que el dispositivo toma de la cola cada vez (su propio búfer): 256 muestras, 11,6 ms.
inline constexpr int kMuestrasBloqueDispositivo = 256;
// La media de lo que queda en cola justo antes de entregar un cuadro: medio bloque del
// dispositivo (lo que salta la cola) y unos 4 ms de holgura para un cuadro que llegue tarde.
inline constexpr int kColaObjetivo = kMuestrasBloqueDispositivo / 2 + 96;
// Lo más que se estira o encoge un bloque a su ritmo: 8 de 441 muestras, un 1,8 %.
inline constexpr int kAjusteMaximo = 8;
// Con más que esto en cola (30 ms) la cola se vacía y empieza de nuevo.
inline constexpr int kColaMaxima = kColaObjetivo + kMuestrasCuadroSonido;

// La media de la cola se lleva en dieciseisavos de muestra; cada cuadro pesa 1/16 en ella, que
// basta para que los saltos de la cola no lleguen a los bloques.
inline constexpr int kFraccionMedia = 16;
inline constexpr int kPesoMedia = 16;
// Cada kGananciaCola muestras de más (o de menos) en la media quitan (o ponen) una del bloque.
inline constexpr int kGananciaCola = 24;

struct PasoCola {
  int media = -1;      // la media nueva, en dieciseisavos (-1: aún no hay ninguna)
  int salen = 0;       // cuántas muestras ocupa el bloque en el dispositivo
  bool vacia = false;  // antes de entregarlo, se quita lo que quede en la cola
};

// Un cuadro de muestras llega cuando en la cola quedan encola; media es la de los cuadros
// anteriores (-1 si es el primero).
constexpr PasoCola DecideBloque(int media, int encola, int muestras) {
  PasoCola paso;
  if (encola <= 0 || encola > kColaMaxima) {
    // Vacía (al arrancar, tras una pausa o un parón del anfitrión) o demasiado llena (el
    // dispositivo tardó en arrancar): se empieza de nuevo con el bloque estirado hasta dejar
    // la cola en su objetivo, sin un tramo de silencio.
    paso.media = kColaObjetivo * kFraccionMedia;
    paso.salen = muestras + std::min(kColaObjetivo, muestras);
    paso.vacia = encola > 0;
    return paso;
  }
  paso.media = media < 0 ? encola * kFraccionMedia
                         : media + (encola * kFraccionMedia - media) / kPesoMedia;
  const int sobra = (paso.media - kColaObjetivo * kFraccionMedia) / (kGananciaCola * kFraccionMedia);
  paso.salen = muestras - std::clamp(sobra, -kAjusteMaximo, kAjusteMaximo);
  return paso;
}

// Pone en destino (salen muestras) el bloque de origen (cuantas muestras) estirado o encogido a
// lo largo, repitiendo o saltando muestras repartidas por igual; los valores no cambian. Cada
// muestra lleva un byte por canal (en estéreo, izquierda y derecha).
inline void EstiraBloque(const uint8_t* origen, int cuantas, uint8_t* destino, int salen,
                         int canales = 1) {
  for (int i = 0; i < salen; ++i) {
    // La muestra de origen cuyo tramo cubre el centro de la de destino.
    const int64_t de = (2 * int64_t{i} + 1) * cuantas / (2 * int64_t{salen});
    for (int c = 0; c < canales; ++c) destino[canales * i + c] = origen[canales * de + c];
  }
}

// El volumen sobre muestras de 8 bits sin signo: cada una se acerca al centro (128) en esa
// parte; a 100 quedan como estaban y a 0, todas en el centro (silencio).
inline void AplicaVolumen(uint8_t* muestras, int cuantas, int volumen) {
  if (volumen >= 100) return;
  const int v = volumen < 0 ? 0 : volumen;
  for (int i = 0; i < cuantas; ++i) {
    muestras[i] = static_cast<uint8_t>(128 + (muestras[i] - 128) * v / 100);
  }
}

}  // namespace velmora::plataforma
