// La pantalla de una corrida comparada con una captura de referencia (--compara-pantalla): las
// dos son la forma entera compuesta (borde, imagen y, si lo había, el panel), y se cuentan los
// píxeles del Spectrum que difieren: cada cuadrado de k x k píxeles de la captura con algún
// píxel distinto cuenta uno, en la imagen o en el borde.
#pragma once

#include <cstdint>
#include <string>

#include "platform/imagen.h"

namespace velmora {

// Dónde va la imagen en la captura y a cuántas veces (como la compone interfaz/composicion).
struct RejillaSpectrum {
  int k = 3;
  int ximagen = 0, yimagen = 0;
};

struct Diferencias {
  int64_t pixeles = 0;       // del Spectrum
  plataforma::Imagen mapa;   // la captura apagada, con los píxeles que difieren en rojo
};

// Compara; si las dos no miden lo mismo, false y el motivo (no se pueden comparar).
bool ComparaPantallas(const plataforma::Imagen& hecha, const plataforma::Imagen& referencia,
                      const RejillaSpectrum& rejilla, Diferencias& d, std::string& motivo);

}  // namespace velmora
