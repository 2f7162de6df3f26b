/*
 * Turns the tape's position into the fraction, block number and notches of the progress bar.
 * PreparaBarraCinta walks the signal once and stores running totals per chunk; ProgresoDe then
 * moves a cursor kept in BarraCinta, so that each step of the loop adds only the newly played
 * stretches. AtiendeBarraCinta runs after every step and calls the platform only when something
 * visible changes.
 */
#include "shell/barra_cinta.h"

#include <algorithm>

#include "shell/programa.h"

namespace velmora {

namespace {

uint64_t Duracion(uint32_t tramo) { return tramo & kDuracionTramo; }

// Los T-estados de la señal antes del tramo, desde el principio de su trozo.
uint64_t AntesDe(const BarraCinta& barra, const std::vector<uint32_t>& tramos, size_t tramo) {
  // With chunks of 4096, stretch 5000 lies in chunk 1: it starts from acumulado[1] and adds
  // stretches 4096 to 4999, never more than 4095 sums.
  const size_t trozo = tramo / kTramosPorTrozo;
  uint64_t t = barra.acumulado[trozo];
  for (size_t i = trozo * kTramosPorTrozo; i < tramo; ++i) t += Duracion(tramos[i]);
  return t;
}

}  // namespace

void PreparaBarraCinta(BarraCinta& barra, const SenalCinta& senal) {
  barra = BarraCinta{};
  const std::vector<uint32_t>& tramos = senal.tramos;
  uint64_t t = 0;
  for (size_t i = 0; i < tramos.size(); ++i) {
    if (i % kTramosPorTrozo == 0) barra.acumulado.push_back(t);
    t += Duracion(tramos[i]);
  }
  // One entry more than the chunks, so that AntesDe also works for the index just past the last
  // stretch when the count is a multiple of 4096, or zero.
  barra.acumulado.push_back(t);
  barra.total = t;
  // An empty signal would divide by zero below. In both cases inicios stays empty, but the totals
  // are already in place.
  if (t == 0 || senal.bloques.size() > kMuescasDeBloque) return;
  for (const InicioBloque& b : senal.bloques) {
    const size_t tramo = std::min(b.tramo, tramos.size());
    // Fractions of the whole: a block starting at T-state 250 of 1000 gets its notch at 0.25.
    barra.inicios.push_back(static_cast<double>(AntesDe(barra, tramos, tramo)) /
                            static_cast<double>(t));
  }
}

plataforma::ProgresoCinta ProgresoDe(BarraCinta& barra, const Pletina& p) {
  const SenalCinta& senal = p.cinta;
  const size_t indice = std::min(p.indice, senal.tramos.size());
  // Hacia delante, desde lo último; hacia atrás (rebobinando, al cargar una ranura), desde el
  // principio del trozo.
  if (indice < barra.tramo) {
    barra.tramo = indice;
    barra.antesdeltramo = AntesDe(barra, senal.tramos, indice);
  }
  for (; barra.tramo < indice; ++barra.tramo) {
    barra.antesdeltramo += Duracion(senal.tramos[barra.tramo]);
  }
  plataforma::ProgresoCinta progreso;
  if (barra.total > 0) {
    // sonado adds what has already played of the current stretch, which antesdeltramo leaves out.
    progreso.parte = static_cast<double>(barra.antesdeltramo + p.sonado) /
                     static_cast<double>(barra.total);
  }
  progreso.bloques = senal.bloquesfichero;
  // Needs the blocks sorted by stretch. With starts at 0, 10 and 25 and indice 10, it finds 25,
  // and the one before it, 10, is the block playing. Before the first start bloque keeps its
  // default.
  const auto siguiente =
      std::upper_bound(senal.bloques.begin(), senal.bloques.end(), indice,
                       [](size_t tramo, const InicioBloque& b) { return tramo < b.tramo; });
  if (siguiente != senal.bloques.begin()) progreso.bloque = std::prev(siguiente)->bloque;
  progreso.inicios = barra.inicios;
  return progreso;
}

void AtiendeBarraCinta(Programa& p) {
  BarraCinta& barra = p.barracinta;
  const Pletina& pletina = p.maquina.cinta.pletina;
  plataforma::Plataforma& pl = *p.maquina.plataforma;
  if (!pletina.puesta || !pletina.enmarcha || barra.total == 0) {
    // Only if it was on show, so a stopped tape does not ask for the removal at every step.
    if (barra.vista) pl.MuestraProgresoCinta(nullptr);
    barra.vista = false;
    return;
  }
  const plataforma::ProgresoCinta progreso = ProgresoDe(barra, pletina);
  const int milesimas = static_cast<int>(progreso.parte * 1000);
  // Thousandths are fine enough for the bar: going from 0.4561 to 0.4568 gives 456 both times and
  // nothing is sent. A change of block is sent even within the same thousandth.
  if (barra.vista && milesimas == barra.milesimas && progreso.bloque == barra.bloque) return;
  barra.vista = true;
  barra.milesimas = milesimas;
  barra.bloque = progreso.bloque;
  pl.MuestraProgresoCinta(&progreso);
}

}  // namespace velmora
