/*
 * Keeps the history as one full state, the newest, plus a queue of differences leading back from
 * it. Guarda compares the machine with that state, and the same pass brings it up to date; Atras
 * undoes the newest difference and copies the result into the machine. Exclusive or undoes itself,
 * so one AplicaDiferencia is enough, but differences must be undone from newest to oldest.
 */
#include "shell/rebobinado.h"

#include <algorithm>
#include <cstring>

#include "maquina/estado_maquina.h"

namespace velmora {

namespace {

// Copied with memcpy because p need not be aligned to 8 bytes.
uint64_t Palabra(const uint8_t* p) {
  uint64_t v;
  std::memcpy(&v, p, 8);
  return v;
}

// Seven bits per byte, lowest first, with the high bit set while more follow: 300 is written as AC
// 02.
uint8_t* PonNumero(uint8_t* sale, size_t n) {
  while (n >= 0x80) {
    *sale++ = static_cast<uint8_t>(n | 0x80);
    n >>= 7;
  }
  *sale++ = static_cast<uint8_t>(n);
  return sale;
}

// Leaves p just past the number, which must be complete: AC 02 gives 44 + (2 << 7) = 300.
size_t LeeNumero(const uint8_t*& p) {
  size_t n = 0;
  for (int desplaza = 0;; desplaza += 7) {
    const uint8_t b = *p++;
    n |= size_t{b & 0x7Fu} << desplaza;
    if (b < 0x80) return n;
  }
}

}  // namespace

void Diferencia(std::span<const uint8_t> ahora, uint8_t* copia, size_t palabra,
                DiferenciaEnCurso& d) {
  const uint8_t* a = ahora.data();
  const size_t enteras = ahora.size() / 8;
  // La última palabra, si el trozo no acaba en una entera, con el hueco a cero como en la copia.
  uint64_t cola = 0;
  std::memcpy(&cola, a + 8 * enteras, ahora.size() % 8);
  const size_t palabras = enteras + (ahora.size() % 8 != 0 ? 1 : 0);
  const auto de = [&](size_t i) { return i < enteras ? Palabra(a + 8 * i) : cola; };
  size_t i = 0;
  while (i < palabras) {
    // Lo que no cambia se salta de 64 en 64 bytes mientras se pueda.
    while (i + 8 <= enteras && std::memcmp(a + 8 * i, copia + 8 * i, 64) == 0) i += 8;
    while (i < palabras && de(i) == Palabra(copia + 8 * i)) ++i;
    if (i == palabras) break;
    size_t fin = i;
    while (fin < palabras && de(fin) != Palabra(copia + 8 * fin)) ++fin;
    // The jump counts from the end of the previous run, even one in an earlier region. With
    // palabra 100, i 3, fin 5 and tras 90 it writes 13 and 2, and tras becomes 105.
    d.sale = PonNumero(d.sale, palabra + i - d.tras);
    d.sale = PonNumero(d.sale, fin - i);
    for (; i < fin; ++i, d.sale += 8) {
      const uint64_t nueva = de(i);
      // Needs the old word of the copy, so it must come before the copy is overwritten.
      const uint64_t x = nueva ^ Palabra(copia + 8 * i);
      std::memcpy(d.sale, &x, 8);
      std::memcpy(copia + 8 * i, &nueva, 8);
    }
    d.tras = palabra + fin;
  }
}

void AplicaDiferencia(const uint8_t* diferencia, size_t largo, uint8_t* estado) {
  const uint8_t* p = diferencia;
  const uint8_t* const fin = diferencia + largo;
  uint8_t* e = estado;
  while (p < fin) {
    e += 8 * LeeNumero(p);
    const size_t palabras = LeeNumero(p);
    for (size_t k = 0; k < palabras; ++k, e += 8, p += 8) {
      const uint64_t x = Palabra(e) ^ Palabra(p);
      std::memcpy(e, &x, 8);
    }
  }
}

void Rebobinado::Guarda(Maquina& m) {
  if (!hayultima_) {
    ultima_.resize(TamanoEstado(m));
    CopiaEstado(m, ultima_.data());
    hayultima_ = true;
    cuadroultima_ = cuadro_;
    return;
  }
  // La diferencia se hace comparando la máquina con la última toma, que queda como la nueva.
  haciendo_.resize(LargoMaximoDiferencia(ultima_.size()));
  DiferenciaEnCurso d{haciendo_.data()};
  size_t desde = 0;
  for (std::span<const uint8_t> r : Regiones(m)) {
    Diferencia(r, ultima_.data() + desde, desde / 8, d);
    // Advances by whole words, so each region starts on a word boundary and desde / 8 is exact.
    desde += EnPalabras(r.size());
  }
  diferencias_.emplace_back(haciendo_.data(), d.sale);
  bytes_ += diferencias_.back().size();
  cuadroultima_ = cuadro_;
  // At 4 frames per take, 750 differences make the 3000 frames; number 751 pushes out the oldest.
  while (static_cast<int64_t>(diferencias_.size()) * kCuadrosEntreTomas > kCuadrosRebobinables ||
         bytes_ > kBytesRebobinado) {
    OlvidaLaMasVieja();
  }
}

// The oldest can go without harm, since no newer take is rebuilt from it.
void Rebobinado::OlvidaLaMasVieja() {
  bytes_ -= diferencias_.front().size();
  diferencias_.pop_front();
}

bool Rebobinado::Atras(Maquina& m) {
  if (!hayultima_) return false;
  // At frame 10 with the last take at 8, that take is restored and no difference is spent. At
  // frame 8 exactly, the newest difference is undone and the machine goes back to 4.
  if (cuadro_ == cuadroultima_) {
    if (diferencias_.empty()) return false;
    const std::vector<uint8_t>& d = diferencias_.back();
    AplicaDiferencia(d.data(), d.size(), ultima_.data());
    bytes_ -= d.size();
    diferencias_.pop_back();
    cuadroultima_ -= kCuadrosEntreTomas;
  }
  PonEstado(m, ultima_.data());
  cuadro_ = cuadroultima_;
  return true;
}

// The frame count runs on, so the next take is a full one at the next multiple of 4.
void Rebobinado::Vacia() {
  hayultima_ = false;
  diferencias_.clear();
  bytes_ = 0;
}

// With takes at 4, 8 and 12 and the machine at 14, this gives 2 + 2 * 4 = 10.
int64_t Rebobinado::CuadrosGuardados() const {
  if (!hayultima_) return 0;
  return cuadro_ - cuadroultima_ + static_cast<int64_t>(diferencias_.size()) * kCuadrosEntreTomas;
}

}  // namespace velmora
