#include "platform/web/inflador_web.h"

#include <emscripten.h>

namespace velmora::plataforma {

namespace {

// Lo que mide lo descomprimido (que queda en la página hasta tomarlo), o -1 si está mal y -2 si
// pasa del tope. Cede al navegador mientras descomprime.
EM_ASYNC_JS(double, velmora_infla, (const uint8_t* datos, double cuantos, double tope), {
  return await Module.velmora.infla(HEAPU8.slice(datos, datos + cuantos), tope);
});
EM_JS(void, velmora_toma_inflado, (uint8_t* destino), {
  HEAPU8.set(Module.velmora.inflado, destino);
  Module.velmora.inflado = null;
});

}  // namespace

Inflado InflaEnElNavegador(std::span<const uint8_t> datos, size_t tope,
                           std::vector<uint8_t>& salida) {
  const double largo = velmora_infla(datos.data(), static_cast<double>(datos.size()),
                                     static_cast<double>(tope));
  if (largo == -2) return Inflado::Tope;
  if (largo < 0) return Inflado::Mal;
  salida.resize(static_cast<size_t>(largo));
  velmora_toma_inflado(salida.data());
  return Inflado::Entero;
}

}  // namespace velmora::plataforma
