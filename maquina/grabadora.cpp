#include "maquina/grabadora.h"

namespace velmora {

namespace {

// Márgenes de cada pulso, en T-estados (los de la ROM: guía 2168, sincronía 667 y 735, bits
// de 855 y 1710 por mitad).
bool EsGuia(int64_t d) { return d >= 1950 && d <= 2600; }
bool EsSincronia(int64_t d) { return d >= 400 && d < 1100; }
bool EsMitadDeBit(int64_t d) { return d >= 400 && d <= 2300; }
// Un bit con sus dos mitades; a mitad de camino entre 2 × 855 y 2 × 1710.
constexpr int64_t kUmbralBit = 2565;

void AnadeBit(Grabadora& g, bool uno) {
  g.byte = static_cast<uint8_t>(g.byte << 1 | (uno ? 1 : 0));
  if (++g.bits == 8) {
    g.bloque.push_back(g.byte);
    g.bits = 0;
    g.byte = 0;
  }
}

void CierraBloque(Grabadora& g, int64_t fin) {
  // Sin el flanco que cierra el último bit queda su primera mitad: basta para saber cuál era.
  if (g.mitad != 0) AnadeBit(g, 2 * int64_t{g.mitad} > kUmbralBit);
  if (!g.bloque.empty()) g.grabados.push_back(BloqueGrabado{std::move(g.bloque), fin});
  g.bloque.clear();
  g.fase = Grabadora::Fase::Guia;
  g.pulsosguia = 0;
  g.mitad = 0;
  g.bits = 0;
  g.byte = 0;
}

void Pulso(Grabadora& g, int64_t d, int64_t ahora) {
  switch (g.fase) {
    case Grabadora::Fase::Guia:
      if (EsGuia(d)) {
        ++g.pulsosguia;
      } else if (g.pulsosguia >= kGuiaMinima && EsSincronia(d)) {
        g.fase = Grabadora::Fase::Sincronia;
      } else {
        g.pulsosguia = 0;
      }
      return;
    case Grabadora::Fase::Sincronia:
      if (EsSincronia(d)) {
        g.fase = Grabadora::Fase::Datos;
      } else {
        g.fase = Grabadora::Fase::Guia;
        g.pulsosguia = EsGuia(d) ? 1 : 0;
      }
      return;
    case Grabadora::Fase::Datos:
      if (!EsMitadDeBit(d)) {
        CierraBloque(g, ahora);
        if (EsGuia(d)) g.pulsosguia = 1;
        return;
      }
      if (g.mitad == 0) {
        g.mitad = static_cast<uint32_t>(d);
      } else {
        AnadeBit(g, g.mitad + d > kUmbralBit);
        g.mitad = 0;
      }
      return;
  }
}

}  // namespace

void FlancoMic(Grabadora& g, int64_t ahora) {
  g.mic = !g.mic;
  Pulso(g, ahora - g.ultimoflanco, ahora);
  g.ultimoflanco = ahora;
}

void MiraSilencio(Grabadora& g, int64_t ahora) {
  if (g.fase == Grabadora::Fase::Datos && ahora - g.ultimoflanco > kSilencioFinBloque) {
    CierraBloque(g, ahora);
  }
}

}  // namespace velmora
