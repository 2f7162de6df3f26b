/*
 * Turns .szx bytes into the state of a 48K and back. On the way in, LeeSzx walks the chunks and
 * fills an InstantaneaSzx; PonInstantaneaSzx checks that its model and pages suit a 48K, and only
 * then touches the machine, so a rejected snapshot leaves it as it was. On the way out,
 * ComponInstantaneaSzx writes chunks that LeeSzx takes back. Without zlib, compressed pages are
 * refused on reading and pages are written raw.
 */
#include "formatos/szx.h"

#ifndef VELMORA_SIN_ZLIB
#include <zlib.h>
#endif

#include <algorithm>
#include <cstring>

#include "formatos/lector_bytes.h"
#include "formatos/texto_bytes.h"
#include "maquina/carga.h"
#include "maquina/maquina.h"
#include "z80/banderas.h"

namespace velmora {

namespace {

constexpr uint8_t kVersion = 1, kRevision = 4;  // la que se graba
constexpr size_t kCabecera = 8;
constexpr uint16_t kPaginaComprimida = 1;
constexpr uint8_t kEstaParado = 2;  // en las banderas de Z80R: el procesador, en HALT
constexpr uint8_t kTecladoTipo2 = 1;
constexpr uint8_t kPalancaKempston = 0, kSinPalanca = 8;

// Dónde va cada página en un 48K.
constexpr std::array<std::pair<uint8_t, uint16_t>, 3> kPaginas48 = {
    {{5, 0x4000}, {2, 0x8000}, {0, 0xC000}}};

// Packs four letters with the first in the low byte, so that the result equals what
// LectorBytes::Doble reads: «Z80R» is 0x5230385A. Shorter names carry explicit zeros to fill the
// array of five, which includes the string's own terminator.
constexpr uint32_t Nombre(const char (&n)[5]) {
  return uint32_t{uint8_t(n[0])} | uint32_t{uint8_t(n[1])} << 8 | uint32_t{uint8_t(n[2])} << 16 |
         uint32_t{uint8_t(n[3])} << 24;
}
constexpr uint32_t kZ80R = Nombre("Z80R"), kSPCR = Nombre("SPCR"), kRAMP = Nombre("RAMP"),
                   kKEYB = Nombre("KEYB"), kJOY = Nombre("JOY\0"), kAY = Nombre("AY\0\0");

std::string NombreDeMaquina(uint8_t id) {
  switch (id) {
    case 0: return "un ZX Spectrum 16K";
    case 1: return "un ZX Spectrum 48K";
    case 2: return "un ZX Spectrum 128K";
    case 3: return "un ZX Spectrum +2";
    case 4: return "un ZX Spectrum +2A";
    case 5: return "un ZX Spectrum +3";
    case 6: return "un ZX Spectrum +3e";
    case 7: return "un Pentagon 128";
    case 8: return "un Timex TC2048";
    case 9: return "un Timex TC2068";
    case 10: return "un Scorpion ZS-256";
    case 11: return "un ZX Spectrum SE";
    case 12: return "un Timex TS2068";
    case 13: return "un Pentagon 512";
    case 14: return "un Pentagon 1024";
    case 15: return "un ZX Spectrum 48K de NTSC";
    case 16: return "un ZX Spectrum 128Ke";
    default: return "una máquina que no conozco (la número " + std::to_string(id) + ")";
  }
}

std::string NombreDePalanca(uint8_t id) {
  switch (id) {
    case 0: return "Kempston";
    case 1: return "Fuller";
    case 2: return "de cursores";
    case 3: return "Sinclair 1";
    case 4: return "Sinclair 2";
    default: return "número " + std::to_string(id);
  }
}

// El nombre de un trozo para los mensajes: sus letras, sin los ceros de relleno.
std::string CualTrozo(uint32_t nombre) {
  std::string t;
  for (int i = 0; i < 4; ++i) {
    const char c = static_cast<char>(nombre >> (8 * i));
    if (c != '\0') t += c >= ' ' && c <= '~' ? c : '?';
  }
  return "el trozo «" + t + "»";
}

// Takes the reader by value and consumes 35 bytes: twelve words, five single bytes, a double word
// and two more bytes. LeeSzx checks that minimum first, so no read here falls short. F is left
// whole, and PonInstantaneaSzx splits it later with DescomponeF.
void LeeRegistros(LectorBytes l, Z80& z) {
  auto par = [&](uint8_t& alto, uint8_t& bajo) {
    PonPar(alto, bajo, static_cast<uint16_t>(l.Palabra()));
  };
  par(z.A, z.F);
  par(z.B, z.C);
  par(z.D, z.E);
  par(z.H, z.L);
  par(z.Aprima, z.Fprima);
  par(z.Bprima, z.Cprima);
  par(z.Dprima, z.Eprima);
  par(z.Hprima, z.Lprima);
  z.IX = static_cast<uint16_t>(l.Palabra());
  z.IY = static_cast<uint16_t>(l.Palabra());
  z.SP = static_cast<uint16_t>(l.Palabra());
  z.PC = static_cast<uint16_t>(l.Palabra());
  z.I = static_cast<uint8_t>(l.Byte());
  z.R = static_cast<uint8_t>(l.Byte());
  z.R7 = z.R & 0x80;
  z.IFF = l.Byte() != 0 ? 1 : 0;
  z.IFF2 = l.Byte() != 0 ? 1 : 0;
  z.IM = static_cast<uint8_t>(l.Byte());
  // Capped before the cast, since 0x80000000 or more would turn negative; PonInstantaneaSzx later
  // brings it inside the frame.
  z.tciclos = static_cast<int32_t>(std::min<uint32_t>(l.Doble(), 0x7FFFFFFF));
  l.Byte();  // lo que dura la petición de interrupción: la del modelo
  z.enhalt = (l.Byte() & kEstaParado) != 0 ? 1 : 0;
}

// largo must be at least 3, which LeeSzx checks, or the subtraction below would wrap round. The
// page enters s only after passing the checks, and already unpacked.
bool LeePagina(LectorBytes l, size_t largo, InstantaneaSzx& s, std::string& motivo) {
  const uint16_t banderas = static_cast<uint16_t>(l.Palabra());
  const uint8_t numero = static_cast<uint8_t>(l.Byte());
  const auto datos = l.Trozo(largo - 3);
  const std::string cual = "la página " + std::to_string(numero);
  if (numero >= s.paginas.size()) {
    motivo = "trae " + cual + ", y ninguna máquina de éstas pasa de la 7";
    return false;
  }
  // A repeated page rejects the snapshot, unlike a repeated Z80R or SPCR chunk, where the last one
  // wins.
  if (s.paginas[numero]) {
    motivo = cual + " viene dos veces";
    return false;
  }
  std::vector<uint8_t> pagina(kPaginaSzx);
  if ((banderas & kPaginaComprimida) != 0) {
#ifdef VELMORA_SIN_ZLIB
    motivo = cual + " va comprimida, y aquí no se puede descomprimir (falta zlib)";
    return false;
#else
    // hecho goes in as the room available and comes out as the bytes produced. Data that unpacks
    // to more than a page makes uncompress fail; data that gives less is caught by the comparison
    // with kPaginaSzx.
    uLongf hecho = static_cast<uLongf>(pagina.size());
    if (uncompress(pagina.data(), &hecho, datos.data(), static_cast<uLong>(datos.size())) !=
            Z_OK ||
        hecho != kPaginaSzx) {
      motivo = cual + " está mal comprimida (zlib no da sus 16.384 bytes)";
      return false;
    }
#endif
  } else if (datos.size() != kPaginaSzx) {
    motivo = cual + " mide " + TextoBytes(datos.size()) + ", y han de ser 16.384";
    return false;
  } else {
    std::copy(datos.begin(), datos.end(), pagina.begin());
  }
  s.paginas[numero] = std::move(pagina);
  return true;
}

void PonPalabra(std::vector<uint8_t>& f, uint32_t v, int bytes) {
  for (int i = 0; i < bytes; ++i) f.push_back(static_cast<uint8_t>(v >> (8 * i)));
}

// largo counts just the body, not these eight bytes, and must match what the caller appends next,
// or a reader would look for the following chunk in the wrong place.
void EmpiezaTrozo(std::vector<uint8_t>& f, uint32_t nombre, size_t largo) {
  PonPalabra(f, nombre, 4);
  PonPalabra(f, static_cast<uint32_t>(largo), 4);
}

// La página comprimida con zlib, o nada si no compensa (o no hay zlib).
std::vector<uint8_t> Comprime(const uint8_t* pagina) {
#ifdef VELMORA_SIN_ZLIB
  (void)pagina;
  return {};
#else
  // compressBound gives room for the worst case, which is more than a page. If the result is no
  // smaller than the page, the empty vector tells the caller to store it raw.
  std::vector<uint8_t> comprimida(compressBound(kPaginaSzx));
  uLongf largo = static_cast<uLongf>(comprimida.size());
  if (compress2(comprimida.data(), &largo, pagina, kPaginaSzx, Z_BEST_COMPRESSION) != Z_OK ||
      largo >= kPaginaSzx) {
    return {};
  }
  comprimida.resize(largo);
  return comprimida;
#endif
}

}  // namespace

bool LeeSzx(std::span<const uint8_t> fichero, InstantaneaSzx& s, std::string& motivo) {
  if (fichero.size() < kCabecera || std::memcmp(fichero.data(), "ZXST", 4) != 0) {
    motivo = "no empieza por la firma «ZXST» de un .szx";
    return false;
  }
  // Everything is gathered here and moved to s at the end, so a failure leaves s as it was.
  InstantaneaSzx leida;
  leida.version = fichero[4];
  leida.revision = fichero[5];
  leida.maquina = fichero[6];
  if (leida.version != 1) {
    motivo = "es de la versión " + std::to_string(leida.version) + "." +
             std::to_string(leida.revision) + " del formato, y sólo se leen las 1.x";
    return false;
  }
  bool conregistros = false;
  LectorBytes l(fichero, kCabecera);
  while (l.Quedan() > 0) {
    const uint32_t nombre = l.Doble();
    const uint32_t largo = l.Doble();
    // One to seven stray bytes at the end also land here, because the header read fails; the name
    // is quoted only if the header was whole.
    if (!l.ok() || largo > l.Quedan()) {
      motivo = (l.ok() ? CualTrozo(nombre) : std::string("un trozo")) + " se sale del fichero";
      return false;
    }
    // Taking the body already moves l to the next chunk, so unknown chunks and extra bytes at the
    // end of known ones are skipped. The branches read from copies of cuerpo.
    const LectorBytes cuerpo(l.Trozo(largo));
    // Lo más corto que puede medir cada trozo que se lee.
    auto corto = [&](size_t minimo) {
      if (largo >= minimo) return false;
      motivo = CualTrozo(nombre) + " mide " + TextoBytes(largo) + ", menos de los " +
               std::to_string(minimo) + " que lleva";
      return true;
    };
    if (nombre == kZ80R) {
      // 35 and not the 37 that ComponInstantaneaSzx writes: the last two bytes are not read, so a
      // chunk without them is accepted.
      if (corto(35)) return false;
      LeeRegistros(cuerpo, leida.cpu);
      conregistros = true;
    } else if (nombre == kSPCR) {
      if (corto(4)) return false;
      LectorBytes c = cuerpo;
      leida.borde = static_cast<uint8_t>(c.Byte() & 7);
      leida.paginacion = static_cast<uint8_t>(c.Byte());
      c.Byte();  // el puerto 0x1FFD de los +2A/+3, o el 0xEFF7 de los Pentagon
      leida.ula = static_cast<uint8_t>(c.Byte());
    } else if (nombre == kRAMP) {
      if (corto(3) || !LeePagina(cuerpo, largo, leida, motivo)) return false;
    } else if (nombre == kKEYB) {
      if (corto(4)) return false;
      LectorBytes c = cuerpo;
      leida.teclado2 = (c.Doble() & kTecladoTipo2) != 0;
    } else if (nombre == kJOY) {
      if (corto(5)) return false;
      LectorBytes c = cuerpo;
      c.Doble();
      leida.palanca = static_cast<uint8_t>(c.Byte());
    } else if (nombre == kAY) {
      if (corto(18)) return false;
      LectorBytes c = cuerpo;
      AySzx ay;
      ay.banderas = static_cast<uint8_t>(c.Byte());
      ay.elegido = static_cast<uint8_t>(c.Byte());
      for (uint8_t& r : ay.registros) r = static_cast<uint8_t>(c.Byte());
      leida.ay = ay;
    }
    // Los demás (el creador, la ROM de otra máquina, las interfaces...) se saltan.
  }
  if (!conregistros) {
    motivo = "no trae los registros del procesador (el trozo «Z80R»)";
    return false;
  }
  if (leida.cpu.IM > 2) {
    motivo = "dice un modo de interrupción " + std::to_string(leida.cpu.IM) + ", que no existe";
    return false;
  }
  s = std::move(leida);
  return true;
}

bool PonInstantaneaSzx(Maquina& m, std::span<const uint8_t> fichero, std::string& motivo,
                       std::vector<std::string>& notas) {
  InstantaneaSzx s;
  if (!LeeSzx(fichero, s, motivo)) return false;
  if (s.maquina != kSzx48K) {
    motivo = "es de " + NombreDeMaquina(s.maquina) + ", y esta máquina es un ZX Spectrum 48K";
    return false;
  }
  for (const auto& [numero, direccion] : kPaginas48) {
    if (!s.paginas[numero]) {
      motivo = "falta la página " + std::to_string(numero) + " de la memoria";
      return false;
    }
  }
  for (size_t n = 0; n < s.paginas.size(); ++n) {
    const bool de48 = std::any_of(kPaginas48.begin(), kPaginas48.end(),
                                  [&](const auto& p) { return p.first == n; });
    // Other pages have no address in a 48K, and accepting them would silently drop part of the
    // saved memory.
    if (s.paginas[n] && !de48) {
      motivo = "trae la página " + std::to_string(n) + ", y un 48K sólo tiene las 0, 2 y 5";
      return false;
    }
  }

  // Los registros del fichero; lo que es de esta máquina y no del programa (el cuadro de su
  // modelo, su reloj, sus cuentas) se queda.
  Z80& z = m.cpu;
  Z80 nuevo = s.cpu;
  nuevo.tciclosporcuadro = z.tciclosporcuadro;
  nuevo.horacuadro = z.horacuadro;
  nuevo.altopuerto = z.altopuerto;
  nuevo.instrucciones = z.instrucciones;
  // Kept inside the frame: with 69888 T-states per frame, a snapshot that says 80000 gives 69887.
  nuevo.tciclos = nuevo.tciclosprevios = std::clamp(s.cpu.tciclos, 0, z.tciclosporcuadro - 1);
  z = nuevo;
  DescomponeF(z);
  m.colorborde = s.borde;
  m.salidaula = s.ula;
  CargaSpectrum(m);  // la ROM debajo y limiterom = 0x4000
  for (const auto& [numero, direccion] : kPaginas48) {
    std::copy(s.paginas[numero]->begin(), s.paginas[numero]->end(),
              m.memoria.begin() + direccion);
  }
  // En HALT, el PC es el de la instrucción que sigue; hay quien guarda el del propio HALT.
  if (z.enhalt && m.memoria[z.PC] == 0x76 && m.memoria[static_cast<uint16_t>(z.PC - 1)] != 0x76) {
    // The test looks at memory, so the pages must be in place before it. With a HALT at 0x8000, a
    // saved PC of 0x8000 becomes 0x8001. If the byte before is also 0x76, the two habits cannot be
    // told apart and PC stays.
    ++z.PC;
  }
  RepintaPantallaDesdeMemoria(m);

  if (s.ay) notas.push_back("trae el estado de un chip de sonido AY, que este 48K no tiene");
  if (s.teclado2) notas.push_back("es de un teclado del tipo 2, y éste es del tipo 3");
  if (s.palanca && *s.palanca != kPalancaKempston && *s.palanca != kSinPalanca) {
    notas.push_back("dice que se juega con la palanca " + NombreDePalanca(*s.palanca));
  }
  return true;
}

// Only the three pages from 0x4000 up are written, so with all 64 KB writable the lowest 16 KB
// would be lost.
bool CabeEnSzx(const Maquina& m) { return m.limiterom == static_cast<int32_t>(kPaginaSzx); }

bool ComponInstantaneaSzx(const Maquina& m, std::vector<uint8_t>& fichero) {
  if (!CabeEnSzx(m)) return false;
  const Z80& z = m.cpu;
  std::vector<uint8_t> f = {'Z', 'X', 'S', 'T', kVersion, kRevision, kSzx48K, 0};

  // 24 bytes of register pairs in the order LeeRegistros reads them, 5 single bytes, 4 of
  // T-states, 2 more single bytes and 2 zeros make 37.
  EmpiezaTrozo(f, kZ80R, 37);
  for (const uint16_t par : {Par(z.A, ValorF(z)), BC(z), DE(z), HL(z), Par(z.Aprima, z.Fprima),
                             Par(z.Bprima, z.Cprima), Par(z.Dprima, z.Eprima),
                             Par(z.Hprima, z.Lprima), z.IX, z.IY, z.SP, z.PC}) {
    PonPalabra(f, par, 2);
  }
  // Bit 7 of R comes from R7, whatever z.R holds there: R = 0x80 with R7 = 0 is saved as 0x00.
  f.insert(f.end(), {z.I, static_cast<uint8_t>((z.R & 0x7F) | z.R7), z.IFF, z.IFF2, z.IM});
  PonPalabra(f, static_cast<uint32_t>(std::max(z.tciclos, 0)), 4);
  f.push_back(32);  // la petición de interrupción de un 48K dura 32 T
  f.push_back(z.enhalt ? kEstaParado : 0);
  PonPalabra(f, 0, 2);  // MEMPTR: no se lleva

  EmpiezaTrozo(f, kSPCR, 8);
  // The border replaces the low three bits of salidaula so that both bytes agree: 0x17 with border
  // 2 gives 0x12.
  f.insert(f.end(), {static_cast<uint8_t>(m.colorborde & 7), 0, 0,
                     static_cast<uint8_t>((m.salidaula & 0xF8) | (m.colorborde & 7)), 0, 0, 0, 0});

  for (const auto& [numero, direccion] : kPaginas48) {
    const uint8_t* pagina = m.memoria.data() + direccion;
    const std::vector<uint8_t> comprimida = Comprime(pagina);
    const bool compensa = !comprimida.empty();
    // The 3 are the flags word and the page number, which go ahead of the data.
    EmpiezaTrozo(f, kRAMP, 3 + (compensa ? comprimida.size() : kPaginaSzx));
    PonPalabra(f, compensa ? kPaginaComprimida : 0, 2);
    f.push_back(numero);
    if (compensa) {
      f.insert(f.end(), comprimida.begin(), comprimida.end());
    } else {
      f.insert(f.end(), pagina, pagina + kPaginaSzx);
    }
  }

  EmpiezaTrozo(f, kKEYB, 5);
  PonPalabra(f, 0, 4);  // teclado del tipo 3
  f.push_back(kSinPalanca);  // ninguna palanca en el teclado
  EmpiezaTrozo(f, kJOY, 6);
  PonPalabra(f, 0, 4);
  // The first of these is the byte LeeSzx takes as the joystick, so loading the result back adds
  // no joystick note.
  f.insert(f.end(), {kPalancaKempston, kSinPalanca});
  fichero = std::move(f);
  return true;
}

}  // namespace velmora
