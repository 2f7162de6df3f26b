// Las instantáneas .szx (ZX-State) según la descripción publicada del formato: un fichero hecho
// a mano trozo a trozo, lo que se rechaza, y la vuelta de la máquina por un fichero grabado.
#include "formatos/szx.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "apoyo/apoyo_shell.h"
#include "apoyo/maquina_de_prueba.h"
#include "maquina/carga.h"
#include "maquina/maquina.h"
#include "z80/banderas.h"

#if __has_include(<zlib.h>)
#include <zlib.h>
#define VELMORA_PRUEBAS_CON_ZLIB 1
#endif

namespace velmora {
namespace {

using Bytes = std::vector<uint8_t>;

void Pon(Bytes& b, uint32_t v, int bytes) {
  for (int i = 0; i < bytes; ++i) b.push_back(static_cast<uint8_t>(v >> (8 * i)));
}

// Un fichero .szx trozo a trozo: la cabecera de la versión 1.4 de la máquina dada y los
// trozos, cada uno con su nombre de cuatro letras y su largo.
struct Szx {
  Bytes bytes;
  explicit Szx(uint8_t maquina = 1) : bytes{'Z', 'X', 'S', 'T', 1, 4, maquina, 0} {}
  Szx& Trozo(const char (&nombre)[5], const Bytes& cuerpo) {
    bytes.insert(bytes.end(), nombre, nombre + 4);
    Pon(bytes, static_cast<uint32_t>(cuerpo.size()), 4);
    bytes.insert(bytes.end(), cuerpo.begin(), cuerpo.end());
    return *this;
  }
};

// Los registros de Z80R: AF, BC, DE, HL y sus primas, IX, IY, SP y PC, I, R, IFF1, IFF2, IM,
// los T-estados desde la interrupción, lo que dura la petición, las banderas y MEMPTR.
Bytes Registros(uint8_t im = 1, uint8_t banderas = 0, uint16_t pc = 0x8123) {
  Bytes r;
  for (uint32_t par : {0x1234u, 0x5678u, 0x9ABCu, 0xDEF0u, 0x1122u, 0x3344u, 0x5566u, 0x7788u,
                       0xA1A2u, 0xB1B2u, 0xC1C2u, uint32_t{pc}}) {
    Pon(r, par, 2);
  }
  r.insert(r.end(), {0x3F, 0x85, 1, 1, im});
  Pon(r, 12345, 4);
  r.push_back(32);
  r.push_back(banderas);
  Pon(r, 0, 2);
  return r;
}

Bytes Pagina(uint8_t numero, uint8_t relleno) {
  Bytes p;
  Pon(p, 0, 2);  // sin comprimir
  p.push_back(numero);
  p.resize(3 + kPaginaSzx, relleno);
  return p;
}

// Un 48K entero: registros, borde, las tres páginas y lo que se pida detrás.
Szx Un48K() {
  Szx s;
  s.Trozo("Z80R", Registros()).Trozo("SPCR", {5, 0, 0, 0x15, 0, 0, 0, 0});
  s.Trozo("RAMP", Pagina(5, 0x55)).Trozo("RAMP", Pagina(2, 0x22)).Trozo("RAMP", Pagina(0, 0x11));
  return s;
}

TEST(Szx, UnFicheroHechoComoDiceElFormatoSeCargaEntero) {
  Szx s = Un48K();
  s.Trozo("CRTR", Bytes(37, 'x'));  // el creador: se salta por su largo
  s.Trozo("KEYB", {1, 0, 0, 0, 8});  // teclado del tipo 2, sin palanca en el teclado
  s.Trozo("JOY\0", {0, 0, 0, 0, 3, 8});  // el jugador 1, con una Sinclair 1
  Bytes ay = {0, 7};
  for (int r = 0; r < 16; ++r) ay.push_back(static_cast<uint8_t>(r * 3));
  s.Trozo("AY\0\0", ay);

  auto m = prueba::NuevaMaquina();
  std::string motivo;
  std::vector<std::string> notas;
  ASSERT_TRUE(PonInstantaneaSzx(*m, s.bytes, motivo, notas)) << motivo;
  const Z80& z = m->cpu;
  EXPECT_EQ(z.A, 0x12);
  EXPECT_EQ(z.F, 0x34);
  EXPECT_EQ(BC(z), 0x5678);
  EXPECT_EQ(DE(z), 0x9ABC);
  EXPECT_EQ(HL(z), 0xDEF0);
  EXPECT_EQ(Par(z.Aprima, z.Fprima), 0x1122);
  EXPECT_EQ(Par(z.Hprima, z.Lprima), 0x7788);
  EXPECT_EQ(z.IX, 0xA1A2);
  EXPECT_EQ(z.IY, 0xB1B2);
  EXPECT_EQ(z.SP, 0xC1C2);
  EXPECT_EQ(z.PC, 0x8123);
  EXPECT_EQ(z.I, 0x3F);
  EXPECT_EQ(z.R, 0x85);
  EXPECT_EQ(z.R7, 0x80);
  EXPECT_EQ(z.IFF, 1);
  EXPECT_EQ(z.IM, 1);
  EXPECT_EQ(z.tciclos, 12345);
  EXPECT_EQ(z.fS, kBitS & 0x34);
  EXPECT_EQ(m->colorborde, 5);
  EXPECT_EQ(m->salidaula, 0x15);
  EXPECT_EQ(m->limiterom, 0x4000);
  EXPECT_EQ(m->memoria[0x4000], 0x55);
  EXPECT_EQ(m->memoria[0x8000], 0x22);
  EXPECT_EQ(m->memoria[0xFFFF], 0x11);
  const std::vector<std::string> esperadas = {
      "trae el estado de un chip de sonido AY, que este 48K no tiene",
      "es de un teclado del tipo 2, y éste es del tipo 3",
      "dice que se juega con la palanca Sinclair 1"};
  EXPECT_EQ(notas, esperadas);

  InstantaneaSzx leida;
  ASSERT_TRUE(LeeSzx(s.bytes, leida, motivo)) << motivo;
  ASSERT_TRUE(leida.ay.has_value());
  EXPECT_EQ(leida.ay->elegido, 7);
  EXPECT_EQ(leida.ay->registros[15], 45);
}

#ifdef VELMORA_PRUEBAS_CON_ZLIB
TEST(Szx, LasPaginasComprimidasConZlibSeDescomprimen) {
  Bytes pagina(kPaginaSzx);
  for (size_t i = 0; i < pagina.size(); ++i) pagina[i] = static_cast<uint8_t>(i * 7 / 300);
  uLongf largo = compressBound(kPaginaSzx);
  Bytes comprimida(largo);
  compress(comprimida.data(), &largo, pagina.data(), kPaginaSzx);
  comprimida.resize(largo);
  Bytes ramp = {1, 0, 2};  // comprimida, la página 2
  ramp.insert(ramp.end(), comprimida.begin(), comprimida.end());
  Szx s;
  s.Trozo("Z80R", Registros()).Trozo("RAMP", Pagina(5, 0)).Trozo("RAMP", ramp);
  s.Trozo("RAMP", Pagina(0, 0));
  auto m = prueba::NuevaMaquina();
  std::string motivo;
  std::vector<std::string> notas;
  ASSERT_TRUE(PonInstantaneaSzx(*m, s.bytes, motivo, notas)) << motivo;
  EXPECT_TRUE(std::equal(pagina.begin(), pagina.end(), m->memoria.begin() + 0x8000));
  EXPECT_TRUE(notas.empty());
}
#endif

TEST(Szx, LoQueNoSirveSeRechazaConSuMotivoYNadaCambia) {
  struct Caso {
    const char* que;
    Bytes bytes;
    const char* motivo;
  };
  auto con = [](auto&& cambia) {
    Szx s = Un48K();
    cambia(s);
    return s.bytes;
  };
  Bytes firma = Un48K().bytes;
  firma[2] = 'Y';
  Bytes version = Un48K().bytes;
  version[4] = 2;
  Bytes cortado = Un48K().bytes;
  cortado.pop_back();
  Szx sinregistros;
  sinregistros.Trozo("RAMP", Pagina(5, 0));
  Szx sinpagina;
  sinpagina.Trozo("Z80R", Registros()).Trozo("RAMP", Pagina(5, 0)).Trozo("RAMP", Pagina(2, 0));
  Bytes corta = Pagina(0, 0);
  corta.pop_back();
  const Caso casos[] = {
      {"firma", firma, "no empieza por la firma «ZXST»"},
      {"nada", {'Z', 'X'}, "no empieza por la firma"},
      {"versión 2", version, "es de la versión 2.4 del formato"},
      {"un 128K", Szx(2).Trozo("Z80R", Registros()).bytes,
       "es de un ZX Spectrum 128K, y esta máquina es un ZX Spectrum 48K"},
      {"un 16K", Szx(0).Trozo("Z80R", Registros()).bytes, "es de un ZX Spectrum 16K"},
      {"un trozo que se sale", cortado, "el trozo «RAMP» se sale del fichero"},
      {"sin registros", sinregistros.bytes, "no trae los registros del procesador"},
      {"registros cortos", Szx().Trozo("Z80R", Bytes(20, 0)).bytes,
       "el trozo «Z80R» mide 20 bytes, menos de los 35 que lleva"},
      {"modo 3", con([](Szx& s) { s.Trozo("Z80R", Registros(3)); }),
       "dice un modo de interrupción 3"},
      {"sin una página", sinpagina.bytes, "falta la página 0 de la memoria"},
      {"una página de 128K", con([](Szx& s) { s.Trozo("RAMP", Pagina(7, 0)); }),
       "trae la página 7, y un 48K sólo tiene las 0, 2 y 5"},
      {"una página dos veces", con([](Szx& s) { s.Trozo("RAMP", Pagina(2, 0)); }),
       "la página 2 viene dos veces"},
      {"una página corta", Szx(sinpagina).Trozo("RAMP", corta).bytes,
       "mide 16.383 bytes, y han de ser 16.384"},
      {"una página de más allá", con([](Szx& s) { s.Trozo("RAMP", Pagina(9, 0)); }),
       "ninguna máquina de éstas pasa de la 7"},
#ifdef VELMORA_PRUEBAS_CON_ZLIB
      {"una página mal comprimida", con([](Szx& s) { s.Trozo("RAMP", {1, 0, 7, 0x78, 0x9C, 1}); }),
       "la página 7 está mal comprimida"},
#endif
  };
  for (const Caso& c : casos) {
    auto m = prueba::NuevaMaquina();
    CargaSpectrum(*m);
    m->memoria[0x9000] = 0xAB;
    m->cpu.PC = 0x4321;
    std::string motivo;
    std::vector<std::string> notas;
    EXPECT_FALSE(PonInstantaneaSzx(*m, c.bytes, motivo, notas)) << c.que;
    EXPECT_NE(motivo.find(c.motivo), std::string::npos) << c.que << ": " << motivo;
    EXPECT_EQ(m->memoria[0x9000], 0xAB) << c.que;
    EXPECT_EQ(m->cpu.PC, 0x4321) << c.que;
  }
}

// Grabada y vuelta a cargar, es la misma máquina; y el cartucho (64 KB escribibles) no cabe.
TEST(Szx, LaMaquinaGrabadaVuelveIgual) {
  auto a = prueba::NuevaMaquina();
  CargaSpectrum(*a);
  for (uint32_t d = 0x4000; d < 0x10000; ++d) a->memoria[d] = static_cast<uint8_t>(d * 13 / 7);
  RepintaPantallaDesdeMemoria(*a);
  Z80& z = a->cpu;
  z.A = 0x9C;
  z.F = 0xD7;
  DescomponeF(z);
  PonBC(z, 0x0102);
  PonHL(z, 0x0304);
  z.Aprima = 7;
  z.Lprima = 8;
  z.IX = 0x1111;
  z.IY = 0x2222;
  z.SP = 0x4000;  // tan abajo que en una .sna el PC no cabría
  z.PC = 0x6000;
  z.I = 0x80;
  z.R = 0x92;  // el bit 7 es el de R7
  z.R7 = 0x80;
  z.IM = 2;
  z.IFF = 0;
  z.IFF2 = 1;  // cada uno en su byte
  z.tciclos = z.tciclosprevios = 4242;
  a->colorborde = 3;
  Bytes f;
  ASSERT_TRUE(ComponInstantaneaSzx(*a, f));
  auto b = prueba::NuevaMaquina();
  std::string motivo;
  std::vector<std::string> notas;
  ASSERT_TRUE(PonInstantaneaSzx(*b, f, motivo, notas)) << motivo;
  EXPECT_TRUE(prueba::MismaMaquina(*a, *b));
  EXPECT_TRUE(notas.empty());

  auto cartucho = prueba::NuevaMaquina();
  CargaCartucho(*cartucho);
  EXPECT_FALSE(CabeEnSzx(*cartucho));
  EXPECT_FALSE(ComponInstantaneaSzx(*cartucho, f));
}

// En HALT se graba el PC de la instrucción que sigue con la bandera del HALT; un fichero que
// trae el del propio HALT se lee igual.
TEST(Szx, ElHaltVuelveConSuPC) {
  auto a = prueba::NuevaMaquina();
  CargaSpectrum(*a);
  a->memoria[0x7000] = 0x76;
  a->cpu.PC = 0x7001;
  a->cpu.enhalt = 1;
  Bytes f;
  ASSERT_TRUE(ComponInstantaneaSzx(*a, f));
  auto b = prueba::NuevaMaquina();
  std::string motivo;
  std::vector<std::string> notas;
  ASSERT_TRUE(PonInstantaneaSzx(*b, f, motivo, notas)) << motivo;
  EXPECT_EQ(b->cpu.PC, 0x7001);
  EXPECT_EQ(b->cpu.enhalt, 1);

  // Con el PC en el propio HALT, el primer byte de la página 2 (0x8000).
  Bytes pagina = Pagina(2, 0);
  pagina[3] = 0x76;
  Szx s;
  s.Trozo("Z80R", Registros(1, 2, 0x8000)).Trozo("RAMP", Pagina(5, 0)).Trozo("RAMP", pagina);
  s.Trozo("RAMP", Pagina(0, 0));
  ASSERT_TRUE(PonInstantaneaSzx(*b, s.bytes, motivo, notas)) << motivo;
  EXPECT_EQ(b->cpu.PC, 0x8001);
  EXPECT_EQ(b->cpu.enhalt, 1);
}

}  // namespace
}  // namespace velmora
