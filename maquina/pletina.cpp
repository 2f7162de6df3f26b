#include "maquina/pletina.h"

#include <algorithm>
#include <utility>

namespace velmora {

namespace {

uint8_t NivelDe(uint32_t tramo) { return (tramo & kNivelTramo) ? kBitOreja : 0; }

}  // namespace

void PonCinta(Pletina& p, SenalCinta cinta) {
  p = Pletina{};
  p.cinta = std::move(cinta);
  p.puesta = true;
  if (!p.cinta.tramos.empty()) p.oreja = NivelDe(p.cinta.tramos[0]);
}

void QuitaCinta(Pletina& p) { p = Pletina{}; }

void AvanzaPletina(Pletina& p, int64_t ahora) {
  if (!p.enmarcha) return;
  // Un segundo sin lecturas de un cargador: la cinta se paró entonces.
  const int64_t parada = p.ultimalectura + kTciclosPorSegundo;
  const int64_t fin = std::min(ahora, parada);
  int64_t falta = fin - p.hasta;
  p.hasta = fin;
  const std::vector<uint32_t>& tramos = p.cinta.tramos;
  while (falta > 0 && p.indice < tramos.size()) {
    const uint32_t tramo = tramos[p.indice];
    if (tramo & kParadaTramo) {
      ++p.indice;
      p.sonado = 0;
      p.enmarcha = false;
      break;
    }
    const uint32_t queda = (tramo & kDuracionTramo) - p.sonado;
    if (falta < queda) {
      p.sonado += static_cast<uint32_t>(falta);
      break;
    }
    falta -= queda;
    p.sonado = 0;
    ++p.indice;
  }
  // Una parada que llega justo al acabar el tramo anterior se respeta aunque no sobre tiempo.
  if (p.indice < tramos.size() && (tramos[p.indice] & kParadaTramo) && p.sonado == 0 &&
      p.enmarcha) {
    ++p.indice;
    p.enmarcha = false;
  }
  if (p.indice < tramos.size() && !(tramos[p.indice] & kParadaTramo)) {
    p.oreja = NivelDe(tramos[p.indice]);
  }
  if (p.indice >= tramos.size() || fin < ahora) p.enmarcha = false;
}

}  // namespace velmora
