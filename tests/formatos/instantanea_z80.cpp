// Las instantáneas .z80 según la descripción publicada del formato: la compresión, las tres
// versiones al cargar, los modelos que no son un 48K, los ficheros mal hechos y la versión 3
// al grabar.
#include "formatos/instantanea_z80.h"

#include <gtest/gtest.h>

#include <numeric>

#include "apoyo/apoyo_shell.h"
#include "apoyo/maquina_de_prueba.h"
#include "formatos/compresion_z80.h"
#include "formatos/sna.h"
#include "maquina/carga.h"
#include "maquina/maquina.h"
#include "z80/banderas.h"

namespace velmora {
namespace {

using prueba::MismaMaquina;
using Bytes = std::vector<uint8_t>;

// --- La compresión ---

struct Compresion {
  const char* nombre;
  Bytes datos, comprimidos;
};

void PrintTo(const Compresion& c, std::ostream* os) { *os << c.nombre; }

class Comprime : public testing::TestWithParam<Compresion> {};

TEST_P(Comprime, ComoDiceElFormatoYVuelveIgual) {
  EXPECT_EQ(ComprimeZ80(GetParam().datos), GetParam().comprimidos);
  Bytes vuelta(GetParam().datos.size(), 0x55);
  EXPECT_EQ(DescomprimeZ80(GetParam().comprimidos, vuelta), GetParam().comprimidos.size());
  EXPECT_EQ(vuelta, GetParam().datos);
}

Bytes Repite(size_t n, uint8_t b) { return Bytes(n, b); }
Bytes Junta(std::initializer_list<Bytes> trozos) {
  Bytes todo;
  for (const auto& t : trozos) todo.insert(todo.end(), t.begin(), t.end());
  return todo;
}

INSTANTIATE_TEST_SUITE_P(
    Casos, Comprime,
    testing::Values(
        Compresion{"CuatroIgualesVanTalCual", Repite(4, 7), Repite(4, 7)},
        Compresion{"CincoIgualesSonUnaRepeticion", Repite(5, 7), {0xED, 0xED, 5, 7}},
        Compresion{"DosEDSonUnaRepeticion", {1, 0xED, 0xED, 2}, {1, 0xED, 0xED, 2, 0xED, 2}},
        Compresion{"UnEDSueltoVaTalCual", {0xED, 3}, {0xED, 3}},
        Compresion{"ElByteTrasUnEDSueltoNoEntraEnLaRepeticion", Junta({{0xED}, Repite(6, 0)}),
                   Junta({{0xED, 0}, {0xED, 0xED, 5, 0}})},
        Compresion{"TrasUnEDSueltoQuedanCuatro", Junta({{0xED}, Repite(5, 0)}),
                   Junta({{0xED}, Repite(5, 0)})},
        Compresion{"UnEDAlFinal", {9, 0xED}, {9, 0xED}},
        Compresion{"LasRepeticionesLlegan255",
                   Repite(300, 0xED),
                   {0xED, 0xED, 255, 0xED, 0xED, 0xED, 45, 0xED}},
        Compresion{"UnoMasQue255", Repite(256, 1), {0xED, 0xED, 255, 1, 1}}),
    [](const auto& caso) { return std::string(caso.param.nombre); });

TEST(Comprime, UnaPaginaCualquieraVuelveIgual) {
  Bytes datos(0x4000);
  for (size_t i = 0; i < datos.size(); ++i) {
    // Trozos con ED sueltos, EDs seguidos, repeticiones largas y cortas.
    datos[i] = (i / 7) % 5 == 0 ? 0xED : static_cast<uint8_t>((i / 300) % 3 == 0 ? 0 : i * 13);
  }
  const Bytes comprimidos = ComprimeZ80(datos);
  Bytes vuelta(datos.size());
  EXPECT_EQ(DescomprimeZ80(comprimidos, vuelta), comprimidos.size());
  EXPECT_EQ(vuelta, datos);
}

TEST(Descomprime, LoQueNoCuadraSeRechaza) {
  Bytes salida(8);
  for (const Bytes& malo : {Bytes{1, 2, 3},                             // se acaba antes
                            Bytes{0xED, 0xED, 5},                       // repetición cortada
                            Bytes{0xED, 0xED, 0, 1, 0xED, 0xED, 8, 1},  // repetición de 0
                            Bytes{1, 0xED, 0xED, 8, 1}}) {              // se sale del final
    EXPECT_FALSE(DescomprimeZ80(malo, salida).has_value());
  }
  // Lo que sobra tras llenar la salida no se lee: se devuelve lo gastado.
  EXPECT_EQ(DescomprimeZ80(Bytes{0xED, 0xED, 8, 1, 0, 0xED, 0xED, 0}, salida), 4u);
}

// --- Ficheros hechos a mano, byte a byte, como los describe el formato ---

void Palabra(Bytes& f, size_t i, uint16_t v) {
  f[i] = static_cast<uint8_t>(v);
  f[i + 1] = static_cast<uint8_t>(v >> 8);
}

// La cabecera de 30 bytes con un valor distinto en cada registro.
Bytes Cabecera(uint16_t pc) {
  Bytes f(30, 0);
  f[0] = 0x12;             // A
  f[1] = 0xD7;             // F
  Palabra(f, 2, 0x3456);   // BC
  Palabra(f, 4, 0x789A);   // HL
  Palabra(f, 6, pc);       // PC (0 en las versiones 2 y 3)
  Palabra(f, 8, 0xBCDE);   // SP
  f[10] = 0x3F;            // I
  f[11] = 0x55;            // R, el bit 7 no cuenta
  f[12] = 1 | 5 << 1;      // bit 0: el bit 7 de R; bits 1-3: el borde
  Palabra(f, 13, 0x2345);  // DE
  Palabra(f, 15, 0x1122);  // BC'
  Palabra(f, 17, 0x3344);  // DE'
  Palabra(f, 19, 0x5566);  // HL'
  f[21] = 0x77;            // A'
  f[22] = 0x88;            // F'
  Palabra(f, 23, 0x99AA);  // IY
  Palabra(f, 25, 0xBBCC);  // IX
  f[27] = 1;               // IFF1
  f[28] = 1;               // IFF2
  f[29] = 2 | 1 << 6;      // modo 2, joystick Kempston
  return f;
}

uint8_t ByteDe(uint32_t direccion) {
  return static_cast<uint8_t>(direccion * 7 + (direccion >> 9));
}

Bytes Memoria48() {
  Bytes m(0xC000);
  for (uint32_t a = 0; a < m.size(); ++a) m[a] = ByteDe(0x4000 + a);
  return m;
}

// Una página: su largo (0xFFFF sin comprimir), su número y los datos.
Bytes Pagina(uint8_t numero, uint32_t desde, bool comprimida) {
  const Bytes memoria = Memoria48();
  const Bytes datos(memoria.begin() + (desde - 0x4000),
                    memoria.begin() + (desde - 0x4000) + 0x4000);
  const Bytes cuerpo = comprimida ? ComprimeZ80(datos) : datos;
  Bytes p(3);
  Palabra(p, 0, comprimida ? static_cast<uint16_t>(cuerpo.size()) : 0xFFFF);
  p[2] = numero;
  p.insert(p.end(), cuerpo.begin(), cuerpo.end());
  return p;
}

// Versión 2 (23 bytes adicionales) o 3 (54 o 55), con el PC y el modelo; sin páginas.
Bytes CabeceraAdicional(int largo, uint8_t modelo) {
  Bytes f = Cabecera(0);
  f.resize(32 + largo, 0);
  Palabra(f, 30, static_cast<uint16_t>(largo));
  Palabra(f, 32, 0x6789);  // PC
  f[34] = modelo;
  return f;
}

Bytes ConPaginas(Bytes f, std::initializer_list<Bytes> paginas) {
  for (const auto& p : paginas) f.insert(f.end(), p.begin(), p.end());
  return f;
}

Bytes Version2o3(int largo, uint8_t modelo) {
  return ConPaginas(CabeceraAdicional(largo, modelo),
                    {Pagina(5, 0xC000, true), Pagina(8, 0x4000, false), Pagina(4, 0x8000, true)});
}

Bytes Version1(bool comprimida) {
  Bytes f = Cabecera(0x6789);
  const Bytes memoria = Memoria48();
  if (!comprimida) {
    f.insert(f.end(), memoria.begin(), memoria.end());
    return f;
  }
  f[12] |= 0x20;
  const Bytes c = ComprimeZ80(memoria);
  f.insert(f.end(), c.begin(), c.end());
  f.insert(f.end(), {0x00, 0xED, 0xED, 0x00});
  return f;
}

class Z80Cargada : public testing::Test {
 protected:
  Z80Cargada() {
    m->plataforma = &plataforma;
    CargaCartucho(*m);  // antes: la memoria entera escribible, para ver que vuelve la ROM
    m->cpu.tciclos = m->cpu.tciclosprevios = 1234;
  }

  void CompruebaTodo(const Maquina& c, bool contciclos) {
    const Z80& z = c.cpu;
    EXPECT_EQ(std::make_tuple(z.A, z.F, z.B, z.C, z.H, z.L, z.D, z.E),
              std::make_tuple(0x12, 0xD7, 0x34, 0x56, 0x78, 0x9A, 0x23, 0x45));
    EXPECT_EQ(std::make_tuple(z.Aprima, z.Fprima, z.Bprima, z.Cprima, z.Dprima, z.Eprima, z.Hprima,
                              z.Lprima),
              std::make_tuple(0x77, 0x88, 0x11, 0x22, 0x33, 0x44, 0x55, 0x66));
    EXPECT_EQ(std::make_tuple(z.IX, z.IY, z.SP, z.PC),
              std::make_tuple(0xBBCC, 0x99AA, 0xBCDE, 0x6789));
    EXPECT_EQ(std::make_tuple(z.I, z.R, z.R7, z.IFF, z.IFF2, z.IM),
              std::make_tuple(0x3F, 0xD5, 0x80, 1, 1, 2));
    EXPECT_EQ(std::make_tuple(z.fS, z.fZ, z.fH, z.fPV, z.fN, z.fC),
              std::make_tuple(0x80, 0x40, 0x10, 0x04, 0x02, 0x01));
    EXPECT_EQ(c.colorborde, 5);
    EXPECT_EQ(c.limiterom, 0x4000);
    auto rom = prueba::NuevaMaquina();
    CargaSpectrum(*rom);
    EXPECT_TRUE(std::equal(rom->memoria.begin(), rom->memoria.begin() + 0x4000, c.memoria.begin()));
    const Bytes memoria = Memoria48();
    EXPECT_TRUE(std::equal(memoria.begin(), memoria.end(), c.memoria.begin() + 0x4000));
    // La pantalla, repintada desde la memoria nueva.
    auto pintada = prueba::NuevaMaquina();
    std::copy(c.memoria.begin(), c.memoria.end(), pintada->memoria.begin());
    RepintaPantallaDesdeMemoria(*pintada);
    EXPECT_EQ(c.pantalla.pixeles, pintada->pantalla.pixeles);
    if (!contciclos) {
      EXPECT_EQ(z.tciclos, 1234);
    }
  }

  plataforma::SinVentana plataforma;
  std::unique_ptr<Maquina> m = prueba::NuevaMaquina();
  std::string motivo;
};

TEST_F(Z80Cargada, Version1SinComprimir) {
  ASSERT_TRUE(PonInstantaneaZ80(*m, Version1(false), motivo)) << motivo;
  CompruebaTodo(*m, false);
}

TEST_F(Z80Cargada, Version1Comprimida) {
  ASSERT_TRUE(PonInstantaneaZ80(*m, Version1(true), motivo)) << motivo;
  CompruebaTodo(*m, false);
}

TEST_F(Z80Cargada, Version1ComprimidaSinLaMarcaDelFinal) {
  Bytes f = Version1(true);
  f.resize(f.size() - 4);
  ASSERT_TRUE(PonInstantaneaZ80(*m, f, motivo)) << motivo;
  CompruebaTodo(*m, false);
}

// Un byte 12 de 255 se lee como 1 (ficheros muy viejos): R con el bit 7, borde negro.
TEST_F(Z80Cargada, Version1ConElByte12A255) {
  Bytes f = Version1(false);
  f[12] = 0xFF;
  ASSERT_TRUE(PonInstantaneaZ80(*m, f, motivo)) << motivo;
  EXPECT_EQ(m->cpu.R7, 0x80);
  EXPECT_EQ(m->colorborde, 0);
}

// IFF1 e IFF2, cada uno en su byte.
TEST_F(Z80Cargada, IFF1EIFF2Aparte) {
  for (const auto& [iff1, iff2] : {std::pair{0, 1}, std::pair{1, 0}, std::pair{0, 0}}) {
    Bytes f = Version2o3(23, 0);
    f[27] = static_cast<uint8_t>(iff1);
    f[28] = static_cast<uint8_t>(iff2);
    ASSERT_TRUE(PonInstantaneaZ80(*m, f, motivo)) << motivo;
    EXPECT_EQ(std::make_tuple(int{m->cpu.IFF}, int{m->cpu.IFF2}), std::make_tuple(iff1, iff2));
  }
}

TEST_F(Z80Cargada, Version2) {
  ASSERT_TRUE(PonInstantaneaZ80(*m, Version2o3(23, 0), motivo)) << motivo;
  CompruebaTodo(*m, false);
}

TEST_F(Z80Cargada, Version3ConLosTEstadosDelCuadro) {
  // Modelo 3: en la versión 3 es un 48K con disco MGT (su ROM sin poner).
  for (const int largo : {54, 55}) {
    for (const uint8_t modelo : {0, 1, 3}) {
      Bytes f = Version2o3(largo, modelo);
      // El contador alto vale 3 en el primer cuarto del cuadro y el bajo cuenta hacia atrás:
      // alto 0 y bajo 17.499 - 100 son 100 T-estados dentro del segundo cuarto.
      f[57] = 0;
      Palabra(f, 55, 17499 - 100);
      ASSERT_TRUE(PonInstantaneaZ80(*m, f, motivo)) << motivo;
      CompruebaTodo(*m, true);
      EXPECT_EQ(m->cpu.tciclos, 17500 + 100);
      EXPECT_EQ(m->cpu.tciclosprevios, m->cpu.tciclos);
    }
  }
}

// La página 0 es la ROM del 48K: si viene, es la que queda.
TEST_F(Z80Cargada, LaPaginaDeLaROMSiViene) {
  Bytes rom(3 + 0x4000, 0xC9);
  Palabra(rom, 0, 0xFFFF);
  rom[2] = 0;
  // Y las de las interfaces (la 1, la 11) se saltan.
  Bytes interfaz = {4, 0, 11, 1, 2, 3, 4};
  const Bytes f = ConPaginas(Version2o3(54, 0), {interfaz, rom});
  ASSERT_TRUE(PonInstantaneaZ80(*m, f, motivo)) << motivo;
  EXPECT_TRUE(std::all_of(m->memoria.begin(), m->memoria.begin() + 0x4000,
                          [](uint8_t b) { return b == 0xC9; }));
  EXPECT_EQ(m->limiterom, 0x4000);
}

// --- Lo que no se carga: nada cambia y el motivo lo dice ---

struct Rechazo {
  const char* nombre;
  Bytes fichero;
  const char* motivo;
};

void PrintTo(const Rechazo& r, std::ostream* os) { *os << r.nombre; }

class Z80Rechazada : public testing::TestWithParam<Rechazo> {};

TEST_P(Z80Rechazada, NoCambiaNadaYDiceElMotivo) {
  plataforma::SinVentana plataforma;
  auto m = prueba::NuevaMaquina();
  m->plataforma = &plataforma;
  CargaCartucho(*m);
  const auto antes = std::make_unique<Maquina>(*m);
  const std::string titulo = plataforma.titulo;
  std::string motivo;
  EXPECT_FALSE(PonInstantaneaZ80(*m, GetParam().fichero, motivo));
  EXPECT_NE(motivo.find(GetParam().motivo), std::string::npos) << motivo;
  EXPECT_TRUE(MismaMaquina(*m, *antes));
  EXPECT_EQ(plataforma.titulo, titulo);
}

Bytes Cambia(Bytes f, size_t i, uint8_t v) {
  f[i] = v;
  return f;
}
Bytes Corta(Bytes f, size_t quita) {
  f.resize(f.size() - quita);
  return f;
}

// Los modelos: el byte 34 no dice lo mismo en la versión 2 (23 bytes) que en la 3.
INSTANTIATE_TEST_SUITE_P(
    Modelos, Z80Rechazada,
    testing::Values(
        Rechazo{"V2Modelo3Es128K", Version2o3(23, 3), "es de un ZX Spectrum 128K"},
        Rechazo{"V2Modelo4Es128KConInterface1", Version2o3(23, 4), "128K"},
        Rechazo{"V2Modelo5NoExiste", Version2o3(23, 5), "no conozco (código 5)"},
        Rechazo{"V3Modelo4Es128K", Version2o3(54, 4), "es de un ZX Spectrum 128K"},
        Rechazo{"V3Modelo6Es128KConMGT", Version2o3(55, 6), "128K"},
        Rechazo{"SamRam", Version2o3(23, 2), "SamRam"}, Rechazo{"Mas3", Version2o3(54, 7), "+3"},
        Rechazo{"Mas2A", Cambia(Version2o3(54, 7), 37, 0x80), "+2A"},
        Rechazo{"Mas2", Cambia(Version2o3(54, 4), 37, 0x80), "+2"},
        Rechazo{"Pentagon", Version2o3(54, 9), "Pentagon"},
        Rechazo{"Timex", Version2o3(54, 14), "TC2048"},
        Rechazo{"De16K", Cambia(Version2o3(54, 0), 37, 0x80), "16K"},
        Rechazo{"ConLaROMDelInterface1", Cambia(Version2o3(23, 1), 36, 0xFF), "Interface 1"},
        Rechazo{"ConLaROMDelMGT", Cambia(Version2o3(54, 3), 59, 0xFF), "MGT"},
        Rechazo{"ConLaROMDelMultiface", Cambia(Version2o3(54, 0), 60, 0xFF), "Multiface"}),
    [](const auto& caso) { return std::string(caso.param.nombre); });

Bytes SinPagina4() {
  return ConPaginas(CabeceraAdicional(54, 0), {Pagina(5, 0xC000, true), Pagina(8, 0x4000, true)});
}
Bytes PaginaRepetida() { return ConPaginas(Version2o3(54, 0), {Pagina(5, 0xC000, true)}); }
Bytes PaginaMalComprimida() {
  // Una página que descomprime 16 KB y le sobran bytes.
  Bytes p = Pagina(5, 0xC000, true);
  p.push_back(0);
  Palabra(p, 0, static_cast<uint16_t>(p.size() - 3));
  return ConPaginas(CabeceraAdicional(54, 0),
                    {p, Pagina(8, 0x4000, true), Pagina(4, 0x8000, true)});
}
Bytes Version1ConBasura() {
  Bytes f = Version1(true);
  f.push_back(0);
  return f;
}
Bytes Version1Corta() {
  Bytes f = Version1(true);
  return Corta(f, 200);
}

INSTANTIATE_TEST_SUITE_P(
    MalHechos, Z80Rechazada,
    testing::Values(
        Rechazo{"Vacio", {}, "mide 0 bytes"},
        Rechazo{"MenosQueLaCabecera", Bytes(29, 1), "mide 29 bytes"},
        Rechazo{"V1SinComprimirCorta", Corta(Version1(false), 1), "y mide 49.151"},
        Rechazo{"V1SinComprimirLarga", Junta({Version1(false), {0}}), "y mide 49.153"},
        Rechazo{"V1ComprimidaCorta", Version1Corta(), "se acaba antes"},
        Rechazo{"V1ConBasuraDetras", Version1ConBasura(), "sobran 5 bytes"},
        Rechazo{"CabeceraAdicionalDesconocida", Cambia(Version2o3(54, 0), 30, 40), "mide 40"},
        Rechazo{"CabeceraAdicionalCortada", Corta(CabeceraAdicional(54, 0), 1), "se corta"},
        Rechazo{"PaginaCortada", Corta(Version2o3(54, 0), 1), "se corta en la página 4"},
        Rechazo{"CabeceraDePaginaCortada", ConPaginas(Version2o3(54, 0), {{1, 0}}), "se corta"},
        Rechazo{"FaltaUnaPagina", SinPagina4(), "falta la página 4"},
        Rechazo{"PaginaRepetida", PaginaRepetida(), "la página 5 viene dos veces"},
        Rechazo{"PaginaMalComprimida", PaginaMalComprimida(), "la página 5 está mal comprimida"},
        Rechazo{"ModoDeInterrupcion3", Cambia(Version2o3(54, 0), 29, 3), "modo de interrupción 3"}),
    [](const auto& caso) { return std::string(caso.param.nombre); });

// --- Grabar ---

class Z80Grabada : public testing::Test {
 protected:
  Z80Grabada() {
    m->plataforma = &plataforma;
    CargaSpectrum(*m);
    for (uint32_t a = 0x4000; a < 0x10000; ++a) m->memoria[a] = ByteDe(a);
    RepintaPantallaDesdeMemoria(*m);
    Z80& z = m->cpu;
    z.A = 0x12, z.F = 0xD7, z.B = 0x34, z.C = 0x56, z.D = 0x23, z.E = 0x45, z.H = 0x78, z.L = 0x9A;
    z.Aprima = 0x77, z.Fprima = 0x88, z.Bprima = 0x11, z.Cprima = 0x22;
    z.Dprima = 0x33, z.Eprima = 0x44, z.Hprima = 0x55, z.Lprima = 0x66;
    z.IX = 0xBBCC, z.IY = 0x99AA, z.SP = 0xBCDE, z.PC = 0x6789, z.I = 0x3F;
    z.R = 0xD5, z.R7 = 0x80, z.IFF = 1, z.IM = 2;
    DescomponeF(z);
    m->colorborde = 5;
  }

  plataforma::SinVentana plataforma;
  std::unique_ptr<Maquina> m = prueba::NuevaMaquina();
  std::string motivo;
};

// Se lee con la misma descripción con la que se hicieron a mano los ficheros de arriba.
TEST_F(Z80Grabada, EsUnaVersion3ComprimidaDeUn48K) {
  for (uint32_t a = 0x4000; a < 0x10000; a += 0x400) std::fill_n(&m->memoria[a], 0x200, 0);
  Bytes f;
  ASSERT_TRUE(ComponInstantaneaZ80(*m, f));
  ASSERT_GE(f.size(), 86u);
  EXPECT_EQ(f[6] | f[7] << 8, 0);     // PC en la cabecera adicional
  EXPECT_EQ(f[30] | f[31] << 8, 54);  // versión 3
  EXPECT_EQ(f[32] | f[33] << 8, 0x6789);
  EXPECT_EQ(f[34], 0);         // 48K
  EXPECT_EQ(f[37] & 0x80, 0);  // sin «hardware modificado»
  EXPECT_EQ(f[11] & 0x7F, 0x55);
  EXPECT_EQ(f[12], 1 | 5 << 1);
  EXPECT_EQ(std::make_tuple(f[27], f[28], f[29] & 3), std::make_tuple(1, 1, 2));
  // Tras la cabecera, las tres páginas comprimidas, y nada más.
  std::vector<int> paginas;
  size_t i = 86;
  while (i + 3 <= f.size()) {
    const size_t largo = f[i] | f[i + 1] << 8;
    ASSERT_NE(largo, 0xFFFFu);  // estos datos se comprimen
    paginas.push_back(f[i + 2]);
    Bytes datos(0x4000);
    EXPECT_EQ(DescomprimeZ80(std::span(f).subspan(i + 3, largo), datos), largo);
    const uint32_t desde = f[i + 2] == 8 ? 0x4000 : f[i + 2] == 4 ? 0x8000 : 0xC000;
    EXPECT_TRUE(std::equal(datos.begin(), datos.end(), m->memoria.begin() + desde));
    i += 3 + largo;
  }
  EXPECT_EQ(i, f.size());
  std::sort(paginas.begin(), paginas.end());
  EXPECT_EQ(paginas, (std::vector<int>{4, 5, 8}));
}

// Una página que comprimida no mengua va sin comprimir, con largo 0xFFFF.
TEST_F(Z80Grabada, LaPaginaQueNoMenguaVaSinComprimir) {
  for (uint32_t a = 0x4000; a < 0x8000; ++a) m->memoria[a] = (a & 1) ? 0xED : 0x00;
  Bytes f;
  ASSERT_TRUE(ComponInstantaneaZ80(*m, f));
  size_t i = 86;
  while (f[i + 2] != 8) i += 3 + (f[i] | f[i + 1] << 8);
  EXPECT_EQ(f[i] | f[i + 1] << 8, 0xFFFF);
  auto otra = prueba::NuevaMaquina();
  otra->plataforma = &plataforma;
  ASSERT_TRUE(PonInstantaneaZ80(*otra, f, motivo)) << motivo;
  EXPECT_EQ(otra->memoria, m->memoria);
}

// Todo lo que la máquina tiene vuelve igual, y los T-estados del cuadro también.
TEST_F(Z80Grabada, VuelveIgualConSusTEstados) {
  for (const int32_t t : {0, 1, 17499, 17500, 40000, 69999}) {
    m->cpu.tciclos = m->cpu.tciclosprevios = t;
    Bytes f;
    ASSERT_TRUE(ComponInstantaneaZ80(*m, f));
    auto otra = prueba::NuevaMaquina();
    otra->plataforma = &plataforma;
    ASSERT_TRUE(PonInstantaneaZ80(*otra, f, motivo)) << motivo;
    EXPECT_TRUE(MismaMaquina(*otra, *m)) << "T-estado " << t;
  }
}

// Un .sna de 48K pasado a .z80 y vuelto a .sna sale igual byte a byte.
TEST_F(Z80Grabada, DeSnaAZ80YASnaSaleIgual) {
  for (const uint8_t r : {0x00, 0x7F, 0x80, 0xD5}) {
    for (const uint8_t iff : {0, 4}) {
      Bytes sna;
      m->cpu.R = r;
      m->cpu.R7 = r & 0x80;
      m->cpu.IM = iff == 0 ? 1 : 2;
      ASSERT_TRUE(ComponInstantanea(*m, sna));
      sna[19] = iff;
      auto a = prueba::NuevaMaquina();
      ASSERT_TRUE(PonInstantanea(*a, sna));
      Bytes z80;
      ASSERT_TRUE(ComponInstantaneaZ80(*a, z80));
      auto b = prueba::NuevaMaquina();
      ASSERT_TRUE(PonInstantaneaZ80(*b, z80, motivo)) << motivo;
      Bytes otra;
      ASSERT_TRUE(ComponInstantanea(*b, otra));
      EXPECT_EQ(otra, sna) << "R = " << int(r) << ", IFF " << int(iff);
    }
  }
}

TEST_F(Z80Grabada, IFF1EIFF2Aparte) {
  m->cpu.IFF = 0, m->cpu.IFF2 = 1;
  Bytes f;
  ASSERT_TRUE(ComponInstantaneaZ80(*m, f));
  EXPECT_EQ(std::make_tuple(f[27], f[28]), std::make_tuple(0, 1));
  m->cpu.IFF = 1, m->cpu.IFF2 = 0;
  ASSERT_TRUE(ComponInstantaneaZ80(*m, f));
  EXPECT_EQ(std::make_tuple(f[27], f[28]), std::make_tuple(1, 0));
}

TEST_F(Z80Grabada, ElCartuchoNoCabe) {
  CargaCartucho(*m);
  EXPECT_FALSE(CabeEnZ80(*m));
  Bytes f = {1, 2, 3};
  EXPECT_FALSE(ComponInstantaneaZ80(*m, f));
  EXPECT_EQ(f, (Bytes{1, 2, 3}));
}

}  // namespace
}  // namespace velmora
