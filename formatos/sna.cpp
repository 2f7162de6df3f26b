// Instantáneas .sna: la cabecera, la memoria y el PC en la pila.
#include "formatos/sna.h"

#include <algorithm>
#include <array>

#include "formatos/texto_bytes.h"
#include "maquina/carga.h"
#include "maquina/maquina.h"
#include "memory/imagenes.h"
#include "z80/banderas.h"
#include "z80/pila.h"

namespace velmora {

namespace {

// Los registros de 8 bits de los bytes 0 a 14, en el orden del fichero.
constexpr std::array<uint8_t Z80::*, 15> kRegistrosCabecera = {
    &Z80::I,      &Z80::Lprima, &Z80::Hprima, &Z80::Eprima, &Z80::Dprima,
    &Z80::Cprima, &Z80::Bprima, &Z80::Fprima, &Z80::Aprima, &Z80::L,
    &Z80::H,      &Z80::E,      &Z80::D,      &Z80::C,      &Z80::B};

constexpr size_t kIY = 15, kIX = 17, kIFF = 19, kR = 20, kF = 21, kA = 22, kSP = 23, kIM = 25,
                 kBorde = 26;

constexpr uint8_t kIFF2 = 0x04;  // IFF2, el bit que escriben todos los programas

uint16_t Palabra(std::span<const uint8_t> f, size_t i) { return Par(f[i + 1], f[i]); }

void PonPalabra(std::vector<uint8_t>& f, size_t i, uint16_t valor) {
  f[i] = static_cast<uint8_t>(valor);
  f[i + 1] = static_cast<uint8_t>(valor >> 8);
}

}  // namespace

std::string DefectoSNA(std::span<const uint8_t> fichero) {
  if (!EsTamanoSNA(fichero.size())) {
    const std::string mide = fichero.size() > kTamanoSNA64
                                 ? "mide más de " + TextoBytes(kTamanoSNA64)
                                 : "mide " + TextoBytes(fichero.size());
    return mide + ", y una mide " + TextoBytes(kTamanoSNA48) + " (48K) o " +
           TextoBytes(kTamanoSNA64) + " (64 KB)";
  }
  // Con otro modo la máquina no atendería nunca una interrupción.
  if (fichero[kIM] > 2) {
    return "el modo de interrupción es " + std::to_string(fichero[kIM]) + ", y ha de ser 0, 1 o 2";
  }
  return "";
}

bool PonInstantanea(Maquina& m, std::span<const uint8_t> fichero) {
  if (!DefectoSNA(fichero).empty()) return false;

  Z80& z = m.cpu;
  for (size_t i = 0; i < kRegistrosCabecera.size(); ++i) z.*kRegistrosCabecera[i] = fichero[i];
  z.IY = Palabra(fichero, kIY);
  z.IX = Palabra(fichero, kIX);
  // El byte lleva IFF2, que el RETN de la carga devuelve a IFF1. Nuestros ficheros antiguos
  // llevan un 1; los de los demás, el bit 2.
  z.IFF = z.IFF2 = (fichero[kIFF] & 0x05) != 0 ? 1 : 0;
  z.R = fichero[kR];
  z.R7 = fichero[kR] & 0x80;
  z.F = fichero[kF];
  DescomponeF(z);
  z.A = fichero[kA];
  z.SP = Palabra(fichero, kSP);
  z.IM = fichero[kIM];
  z.enhalt = 0;
  m.colorborde = fichero[kBorde] & 7;

  const auto bloque = fichero.subspan(kCabeceraSNA);
  if (fichero.size() == kTamanoSNA48) {
    CargaSpectrum(m);  // la ROM debajo y limiterom = 0x4000
    std::copy(bloque.begin(), bloque.end(), m.memoria.begin() + 0x4000);
  } else {
    std::copy(bloque.begin(), bloque.end(), m.memoria.begin());
    m.limiterom = 0;
  }

  z.PC = z80::DesapilaPalabra(m);
  RepintaPantallaDesdeMemoria(m);
  return true;
}

bool CabePCEnLaPila(const Maquina& m) {
  const uint16_t alto = static_cast<uint16_t>(m.cpu.SP - 1);
  const uint16_t bajo = static_cast<uint16_t>(m.cpu.SP - 2);
  return alto >= m.limiterom && bajo >= m.limiterom;
}

bool ComponInstantanea(Maquina& m, std::vector<uint8_t>& fichero) {
  if (!CabePCEnLaPila(m)) return false;

  Z80& z = m.cpu;
  z80::ApilaPalabra(m, z.PC);
  const size_t desde = static_cast<size_t>(m.limiterom);
  fichero.assign(kCabeceraSNA + m.memoria.size() - desde, 0);
  for (size_t i = 0; i < kRegistrosCabecera.size(); ++i) fichero[i] = z.*kRegistrosCabecera[i];
  PonPalabra(fichero, kIY, z.IY);
  PonPalabra(fichero, kIX, z.IX);
  fichero[kIFF] = z.IFF2 == 1 ? kIFF2 : 0;
  fichero[kR] = static_cast<uint8_t>((z.R & 0x7F) | z.R7);
  fichero[kF] = ValorF(z);
  fichero[kA] = z.A;
  PonPalabra(fichero, kSP, z.SP);
  fichero[kIM] = z.IM;
  fichero[kBorde] = m.colorborde;
  std::copy(m.memoria.begin() + static_cast<std::ptrdiff_t>(desde), m.memoria.end(),
            fichero.begin() + kCabeceraSNA);
  z80::DesapilaPalabra(m);  // SP vuelve a su sitio
  return true;
}

}  // namespace velmora
