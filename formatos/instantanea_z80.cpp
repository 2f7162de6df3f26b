// Instantáneas .z80 del 48K: versiones 1, 2 y 3 al cargar; la 3, comprimida, al grabar.
#include "formatos/instantanea_z80.h"

#include <algorithm>
#include <array>
#include <optional>

#include "formatos/compresion_z80.h"
#include "formatos/texto_bytes.h"
#include "maquina/carga.h"
#include "maquina/maquina.h"
#include "z80/banderas.h"

namespace velmora {

namespace {

constexpr size_t kPagina = 0x4000;
// The three RAM pages together, 49152 bytes, from 0x4000 to the end of the address space.
constexpr size_t kMemoria48 = 3 * kPagina;

// La cabecera común (bytes 0-29).
constexpr size_t kA = 0, kF = 1, kBC = 2, kHL = 4, kPC = 6, kSP = 8, kI = 10, kR = 11,
                 kBanderas = 12, kDE = 13, kBCprima = 15, kDEprima = 17, kHLprima = 19,
                 kAprima = 21, kFprima = 22, kIY = 23, kIX = 25, kIFF1 = 27, kIFF2 = 28, kModo = 29;
// La cabecera adicional de las versiones 2 y 3.
constexpr size_t kLargoAdicional = 30, kPCAdicional = 32, kModelo = 34, kInterface1 = 36,
                 kHardwareModificado = 37, kTEstadosBajo = 55, kTEstadosAlto = 57, kRomMGT = 59,
                 kRomMultiface = 60, kRomBaja = 61, kRomAlta = 62;
// The length of the additional header is what tells the versions apart: 23 is version 2, and 54 or
// 55 is version 3.
constexpr uint16_t kAdicionalV2 = 23, kAdicionalV3 = 54, kAdicionalV3Largo = 55;

constexpr uint8_t kComprimida = 0x20;        // en el byte 12 de la versión 1
constexpr uint8_t kJoystickKempston = 0x40;  // bits 6-7 del byte 29
constexpr uint16_t kPaginaSinComprimir = 0xFFFF;
constexpr std::array<uint8_t, 4> kFinVersion1 = {0x00, 0xED, 0xED, 0x00};

// Las páginas de un 48K: dónde va cada una. La 0 es la ROM, que rara vez viene.
constexpr uint8_t kPaginaROM = 0;
// Gives the page's offset in the 64 KB image. An empty result means the page is to be skipped, not
// that the file is bad.
std::optional<size_t> DestinoDePagina(uint8_t pagina) {
  switch (pagina) {
    case 8: return 0x4000;
    case 4: return 0x8000;
    case 5: return 0xC000;
    case kPaginaROM: return 0x0000;
    default: return std::nullopt;  // las de las interfaces: no hay dónde ponerlas
  }
}
// These pages are required when loading, and this is also the order in which they are written.
constexpr std::array<uint8_t, 3> kPaginasRAM = {8, 4, 5};

// Reads two bytes, low one first, without checking bounds: the caller must have made sure that i +
// 1 lies inside f.
uint16_t Palabra(std::span<const uint8_t> f, size_t i) {
  return static_cast<uint16_t>(f[i] | f[i + 1] << 8);
}

void PonPalabra(std::vector<uint8_t>& f, size_t i, uint16_t valor) {
  f[i] = static_cast<uint8_t>(valor);
  f[i + 1] = static_cast<uint8_t>(valor >> 8);
}

// Lo leído, antes de tocar la máquina.
struct Leida {
  // The full 64 KB, so page addresses serve directly as offsets. The first 16 KB count only if
  // conrom is set.
  std::vector<uint8_t> memoria = std::vector<uint8_t>(0x10000, 0);
  bool conrom = false;
  uint16_t pc = 0;
  // Filled only by version 3; with the others the machine keeps the T-state counters it had.
  std::optional<int32_t> tciclos;
};

// El modelo del byte 34, que cambia de sentido entre las versiones: del 3 en adelante la 2
// cuenta los 128K y la 3 mete antes el 48K con disco MGT. Nada si es un 48K; si no, su nombre.
std::optional<std::string> ModeloAjeno(int version, uint8_t modelo, bool modificado) {
  // Code 3 shows why the version matters: it is a 48K in version 3 but a 128K in version 2. The
  // modified flag turns an accepted 48K into a 16K, which is rejected.
  const bool es48 = modelo == 0 || modelo == 1 || (version == 3 && modelo == 3);
  if (es48) return modificado ? std::optional<std::string>("un ZX Spectrum 16K") : std::nullopt;
  // Codes 3 and 4 in version 2 correspond to 4 to 6 in version 3, so this has to be settled before
  // the switch, whose codes are read alike for both.
  const bool es128 = version == 2 ? (modelo == 3 || modelo == 4) : (modelo >= 4 && modelo <= 6);
  if (es128) return modificado ? "un ZX Spectrum +2" : "un ZX Spectrum 128K";
  switch (modelo) {
    case 2: return "un ZX Spectrum 48K con SamRam";
    case 7:
    case 8: return modificado ? "un ZX Spectrum +2A" : "un ZX Spectrum +3";
    case 9: return "un Pentagon 128K";
    case 10: return "un Scorpion 256K";
    case 11: return "un Didaktik Kompakt";
    case 12: return "un ZX Spectrum +2";
    case 13: return "un ZX Spectrum +2A";
    case 14: return "un Timex TC2048";
    case 15: return "un Timex TC2068";
    case 128: return "un Timex TS2068";
    default: return "un modelo que no conozco (código " + std::to_string(modelo) + ")";
  }
}

// La ROM de una interfaz puesta en lugar de la del 48K: el programa corre en ella.
std::optional<std::string> RomAjena(std::span<const uint8_t> f, int version) {
  const uint8_t modelo = f[kModelo];
  if (modelo == 1 && f[kInterface1] == 0xFF) return "la ROM del Interface 1";
  // The version is tested first because a version 2 header ends at byte 54: bytes 59 and 60 would
  // already belong to its pages.
  if (version == 3 && modelo == 3 && f[kRomMGT] == 0xFF) return "la ROM del disco MGT";
  if (version == 3 && f[kRomMultiface] == 0xFF) return "la ROM del Multiface";
  return std::nullopt;
}

bool LeeVersion1(std::span<const uint8_t> f, Leida& l, std::string& motivo) {
  // PonInstantaneaZ80 has checked that the header is there, so this can't start past the end; it
  // may be empty.
  const auto datos = f.subspan(kCabeceraZ80);
  const std::span<uint8_t> destino(l.memoria.data() + kPagina, kMemoria48);
  // A byte of 0xFF is read as 1. Its compression bit then counts as clear, and the memory must be
  // exactly 49152 raw bytes.
  const uint8_t banderas = f[kBanderas] == 0xFF ? 1 : f[kBanderas];
  if ((banderas & kComprimida) == 0) {
    if (datos.size() != kMemoria48) {
      motivo = "la memoria sin comprimir ha de medir " + TextoBytes(kMemoria48) +
               " tras la cabecera, y mide " + TextoBytes(datos.size());
      return false;
    }
    std::copy(datos.begin(), datos.end(), destino.begin());
    return true;
  }
  // Decompression stops when the 48 KB are full, not at an end mark, so the mark is left over for
  // the check below.
  const auto gastados = DescomprimeZ80(datos, destino);
  if (!gastados) {
    motivo = "la memoria comprimida está mal o se acaba antes de los 48 KB";
    return false;
  }
  const auto resto = datos.subspan(*gastados);
  // Either nothing or exactly the four end bytes may follow. Anything else suggests the data was
  // misread, and the file is rejected.
  if (!resto.empty() &&
      !std::equal(resto.begin(), resto.end(), kFinVersion1.begin(), kFinVersion1.end())) {
    motivo = "tras los 48 KB de memoria sobran " + std::to_string(resto.size()) + " bytes";
    return false;
  }
  return true;
}

// Walks the pages one after another, each a two-byte length, a page number and its data. Every
// length is checked against what remains before the data is touched, and the order of the pages
// doesn't matter.
bool LeePaginas(std::span<const uint8_t> paginas, Leida& l, std::string& motivo) {
  // One entry for each possible byte value, so any page number in the file is a valid index.
  std::array<bool, 256> vista{};
  while (!paginas.empty()) {
    if (paginas.size() < 3) {
      motivo = "el fichero se corta en la cabecera de una página";
      return false;
    }
    const uint16_t largo = Palabra(paginas, 0);
    const uint8_t pagina = paginas[2];
    // The length 0xFFFF is a mark, not a size: 16384 raw bytes follow.
    const size_t ocupa = largo == kPaginaSinComprimir ? kPagina : largo;
    const auto datos = paginas.subspan(3);
    const std::string cual = "la página " + std::to_string(pagina);
    if (datos.size() < ocupa) {
      motivo = "el fichero se corta en " + cual;
      return false;
    }
    // Without this a repeated page would silently replace the first one. It applies to skipped
    // pages too.
    if (vista[pagina]) {
      motivo = cual + " viene dos veces";
      return false;
    }
    vista[pagina] = true;
    if (const auto destino = DestinoDePagina(pagina)) {
      const std::span<uint8_t> memoria(l.memoria.data() + *destino, kPagina);
      // A compressed page must fill its 16 KB and use up exactly its stated length. The comparison
      // with ocupa catches both failures, because an empty optional differs from any number.
      if (largo == kPaginaSinComprimir) {
        std::copy_n(datos.begin(), kPagina, memoria.begin());
      } else if (DescomprimeZ80(datos.first(ocupa), memoria) != ocupa) {
        motivo = cual + " está mal comprimida";
        return false;
      }
      // Once a ROM page has been seen the flag stays set, whatever pages follow.
      l.conrom = l.conrom || pagina == kPaginaROM;
    }
    // Advances even over pages with no destination, so an unknown one doesn't hide those behind
    // it.
    paginas = datos.subspan(ocupa);
  }
  // Only RAM is demanded. A missing ROM page is normal, and the machine's own ROM is used.
  for (const uint8_t pagina : kPaginasRAM) {
    if (!vista[pagina]) {
      motivo = "falta la página " + std::to_string(pagina) + " de la memoria";
      return false;
    }
  }
  return true;
}

bool LeeVersion2o3(std::span<const uint8_t> f, int32_t cuarto, Leida& l, std::string& motivo) {
  // The two length bytes must exist before they are read. The whole header is checked again once
  // its length is known.
  if (f.size() < kLargoAdicional + 2) {
    motivo = "el fichero se corta en la cabecera";
    return false;
  }
  const uint16_t adicional = Palabra(f, kLargoAdicional);
  // Any length other than 23 gives 3 here, so version means something only after the next check
  // has rejected the unknown ones.
  const int version = adicional == kAdicionalV2 ? 2 : 3;
  if (adicional != kAdicionalV2 && adicional != kAdicionalV3 && adicional != kAdicionalV3Largo) {
    motivo = "su cabecera adicional mide " + std::to_string(adicional) +
             " bytes, y sólo conozco las de 23, 54 y 55 (versiones 2 y 3)";
    return false;
  }
  // For 54 additional bytes this is 30 + 2 + 54 = 86, the offset of the first page.
  const size_t cabecera = kLargoAdicional + 2 + adicional;
  if (f.size() < cabecera) {
    motivo = "el fichero se corta en la cabecera";
    return false;
  }
  const bool modificado = (f[kHardwareModificado] & 0x80) != 0;
  if (const auto modelo = ModeloAjeno(version, f[kModelo], modificado)) {
    motivo = "es de " + *modelo + ", y esta máquina es un ZX Spectrum 48K";
    return false;
  }
  if (const auto rom = RomAjena(f, version)) {
    motivo = "se grabó con " + *rom + " en lugar de la del 48K, y esta máquina no la tiene";
    return false;
  }
  // The common header had 0 as its PC, which is what led here, so the real one is taken from the
  // additional header.
  l.pc = Palabra(f, kPCAdicional);
  if (version == 3) {
    // El contador alto va de 0 a 3 y vale 3 justo tras la interrupción; el bajo cuenta hacia
    // atrás cada cuarto de cuadro.
    const int32_t bajo = std::min<int32_t>(Palabra(f, kTEstadosBajo), cuarto - 1);
    // With a frame of 69888 T-states cuarto is 17472. High 3 and low 17371 give 0 * 17472 + 100 =
    // 100; high 0 and low 17471 give 17472, the start of the second quarter.
    l.tciclos = ((f[kTEstadosAlto] + 1) & 3) * cuarto + (cuarto - 1 - bajo);
  }
  return LeePaginas(f.subspan(cabecera), l, motivo);
}

}  // namespace

// Loads in two stages: everything is read and checked into a Leida, and only then is the machine
// changed. A false return therefore leaves the machine as it was, with the reason in motivo.
bool PonInstantaneaZ80(Maquina& m, std::span<const uint8_t> f, std::string& motivo) {
  if (f.size() < kCabeceraZ80) {
    motivo = "mide " + TextoBytes(f.size()) + ", menos que la cabecera";
    return false;
  }
  if ((f[kModo] & 3) == 3) {
    motivo = "dice un modo de interrupción 3, que no existe";
    return false;
  }
  Leida l;
  const int32_t cuarto = m.cpu.tciclosporcuadro / 4;
  l.pc = Palabra(f, kPC);
  // A PC of 0 in the common header marks version 2 or later; any other value is the real PC of a
  // version 1 file.
  const bool leida = l.pc != 0 ? LeeVersion1(f, l, motivo) : LeeVersion2o3(f, cuarto, l, motivo);
  if (!leida) return false;

  Z80& z = m.cpu;
  z.A = f[kA];
  z.F = f[kF];
  // DescomponeF receives only z, so F has to be in place before the call.
  DescomponeF(z);
  PonBC(z, Palabra(f, kBC));
  PonHL(z, Palabra(f, kHL));
  PonDE(z, Palabra(f, kDE));
  PonPar(z.Bprima, z.Cprima, Palabra(f, kBCprima));
  PonPar(z.Dprima, z.Eprima, Palabra(f, kDEprima));
  PonPar(z.Hprima, z.Lprima, Palabra(f, kHLprima));
  z.Aprima = f[kAprima];
  z.Fprima = f[kFprima];
  z.IX = Palabra(f, kIX);
  z.IY = Palabra(f, kIY);
  z.SP = Palabra(f, kSP);
  z.PC = l.pc;
  z.I = f[kI];
  const uint8_t banderas = f[kBanderas] == 0xFF ? 1 : f[kBanderas];
  // Bit 7 of R travels apart from the rest, in bit 0 of the flags byte. With 0x05 in the R byte
  // and that bit set, R7 is 0x80 and R is 0x85.
  z.R7 = static_cast<uint8_t>((banderas & 1) << 7);
  z.R = static_cast<uint8_t>((f[kR] & 0x7F) | z.R7);
  // Any non-zero byte in the file means enabled and is reduced to 1, the value that
  // ComponInstantaneaZ80 compares with when saving.
  z.IFF = f[kIFF1] != 0 ? 1 : 0;
  z.IFF2 = f[kIFF2] != 0 ? 1 : 0;
  z.IM = f[kModo] & 3;
  z.enhalt = 0;
  // Both counters get the same value, so no elapsed time appears between them.
  if (l.tciclos) z.tciclos = z.tciclosprevios = *l.tciclos;
  // The border colour is in bits 1 to 3 of the same byte; a byte of 0xFF, already changed to 1,
  // gives colour 0.
  m.colorborde = (banderas >> 1) & 7;

  CargaSpectrum(m);  // la ROM debajo y limiterom = 0x4000
  // Copying starts above the ROM unless the file brought its own page 0. Otherwise the zeros at
  // the start of the image would wipe out the ROM just loaded.
  const size_t desde = l.conrom ? 0 : kPagina;
  std::copy(l.memoria.begin() + static_cast<std::ptrdiff_t>(desde), l.memoria.end(),
            m.memoria.begin() + static_cast<std::ptrdiff_t>(desde));
  // Goes last because it redraws from memory, which must already hold the snapshot's screen.
  RepintaPantallaDesdeMemoria(m);
  return true;
}

// The format is written as a plain 48K, so it fits only a machine whose ROM limit is exactly
// 0x4000.
bool CabeEnZ80(const Maquina& m) { return m.limiterom == static_cast<int32_t>(kPagina); }

bool ComponInstantaneaZ80(const Maquina& m, std::vector<uint8_t>& fichero) {
  if (!CabeEnZ80(m)) return false;
  const Z80& z = m.cpu;
  // The 86 bytes of both headers start at zero, so fields not set below are written as 0. The
  // pages are appended behind them.
  std::vector<uint8_t> f(kLargoAdicional + 2 + kAdicionalV3, 0);
  f[kA] = z.A;
  // Uses ValorF rather than the stored F, the counterpart of DescomponeF when loading.
  f[kF] = ValorF(z);
  PonPalabra(f, kBC, BC(z));
  PonPalabra(f, kHL, HL(z));
  PonPalabra(f, kPC, 0);  // versión 2 o posterior: el PC va en la cabecera adicional
  PonPalabra(f, kSP, z.SP);
  f[kI] = z.I;
  f[kR] = z.R & 0x7F;
  // R7 gives bit 0 and the border bits 1 to 3: with R7 = 0x80 and border 5 the byte is 1 | 10 =
  // 11.
  f[kBanderas] = static_cast<uint8_t>((z.R7 >> 7) | (m.colorborde & 7) << 1);
  PonPalabra(f, kDE, DE(z));
  PonPalabra(f, kBCprima, Par(z.Bprima, z.Cprima));
  PonPalabra(f, kDEprima, Par(z.Dprima, z.Eprima));
  PonPalabra(f, kHLprima, Par(z.Hprima, z.Lprima));
  f[kAprima] = z.Aprima;
  f[kFprima] = z.Fprima;
  PonPalabra(f, kIY, z.IY);
  PonPalabra(f, kIX, z.IX);
  f[kIFF1] = z.IFF == 1 ? 1 : 0;
  f[kIFF2] = z.IFF2 == 1 ? 1 : 0;
  f[kModo] = static_cast<uint8_t>((z.IM & 3) | kJoystickKempston);

  PonPalabra(f, kLargoAdicional, kAdicionalV3);
  PonPalabra(f, kPCAdicional, z.PC);
  f[kModelo] = 0;  // 48K
  const int32_t cuarto = z.tciclosporcuadro / 4;
  // A counter outside the frame is held to its first or last T-state, so the two fields below stay
  // in range.
  const int32_t t = std::clamp(z.tciclos, 0, 4 * cuarto - 1);
  // The inverse of the sum in LeeVersion2o3: with quarters of 17472, t = 100 is saved as low 17371
  // and high 3, which loads back as 100.
  PonPalabra(f, kTEstadosBajo, static_cast<uint16_t>(cuarto - 1 - t % cuarto));
  f[kTEstadosAlto] = static_cast<uint8_t>((t / cuarto + 3) & 3);
  f[kRomBaja] = f[kRomAlta] = 0xFF;

  for (const uint8_t pagina : kPaginasRAM) {
    const std::span<const uint8_t> datos(m.memoria.data() + *DestinoDePagina(pagina), kPagina);
    const std::vector<uint8_t> comprimida = ComprimeZ80(datos);
    // Compression is kept only if it saves something. A compressed length is then below 16384 and
    // can't be confused with the 0xFFFF mark.
    const bool compensa = comprimida.size() < kPagina;
    const uint16_t largo =
        compensa ? static_cast<uint16_t>(comprimida.size()) : kPaginaSinComprimir;
    // The same three bytes that LeePaginas expects: the length, low byte first, and then the page
    // number.
    f.insert(f.end(), {static_cast<uint8_t>(largo), static_cast<uint8_t>(largo >> 8), pagina});
    if (compensa) {
      f.insert(f.end(), comprimida.begin(), comprimida.end());
    } else {
      f.insert(f.end(), datos.begin(), datos.end());
    }
  }
  // The caller's vector is replaced only once the file is complete; if the machine doesn't fit, it
  // is left untouched.
  fichero = std::move(f);
  return true;
}

}  // namespace velmora
