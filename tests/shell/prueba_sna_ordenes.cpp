// Cargar y grabar instantáneas en el disco: lo que queda en la máquina, en la ventana y en la
// carpeta, también cuando el fichero no sirve o no se puede escribir.
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/stat.h>

#include <csignal>
#include <functional>

#include "apoyo/apoyo_shell.h"
#include "apoyo/maquina_de_prueba.h"
#include "formatos/sna.h"
#include "io/teclas_virtuales.h"
#include "maquina/carga.h"
#include "memory/imagenes.h"
#include "memory/memoria.h"
#include "shell/carga_fichero.h"
#include "shell/sna_ordenes.h"

namespace velmora {
namespace {

namespace fs = std::filesystem;
using prueba::MismaMaquina;

// Every test gets its own program, annotated platform and temporary folder. The constructor leaves
// a machine whose memory, registers and border have known values, so the tests can tell what came
// from a file from what was already there.
class Ordenes : public testing::Test {
 protected:
  Ordenes() {
    Maquina& m = maquina();
    // Mixing both halves of the address makes neighbouring pages differ: 0x1234 holds 0x34 ^ 0x12
    // = 0x26, and 0x1334 holds 0x27. A block restored one page off would not match.
    for (uint32_t a = 0; a < 0x10000; ++a) m.memoria[a] = static_cast<uint8_t>(a ^ (a >> 8));
    // The screen area goes again through EscribeMemoria with the value it already holds, because
    // the loop above fills the array directly and bypasses that call.
    for (uint32_t a = kInicioPantalla; a < kFinPantalla; ++a) {
      EscribeMemoria(m, static_cast<uint16_t>(a), m.memoria[a]);
    }
    m.cpu.PC = 0x7000;
    m.cpu.SP = 0xF000;
    m.colorborde = 3;
    pl().titulo = "Velmora";
  }

  Maquina& maquina() { return prog().maquina; }
  Programa& prog() { return *entorno.programa; }
  prueba::PlataformaAnotada& pl() { return entorno.plataforma; }

  // Los nombres de lo que hay en la carpeta temporal.
  std::vector<std::string> Contenido() { return prueba::NombresEn(carpeta.ruta); }

  // Composes the snapshot of a copy of the fixture's machine, altered in A, border and screen so
  // that loading it has visible effects. The argument only chooses the kind: any value other than
  // 0 puts the ROM in first, and the number itself is not used.
  std::vector<uint8_t> InstantaneaDeOtraMaquina(int32_t limiterom) {
    auto otra = std::make_unique<Maquina>(maquina());
    if (limiterom != 0) CargaSpectrum(*otra);
    otra->cpu.A = 0x42;
    otra->colorborde = 6;
    for (uint32_t a = kInicioPantalla; a < kFinPantalla; ++a) {
      // The low byte of the complement: an address ending in 00 gets FF, one ending in 01 gets FE.
      EscribeMemoria(*otra, static_cast<uint16_t>(a), static_cast<uint8_t>(~a));
    }
    std::vector<uint8_t> f;
    EXPECT_TRUE(ComponInstantanea(*otra, f));
    return f;
  }

  // Declared before the program, so it is destroyed after it: the folder outlives whatever the
  // program may still hold in it.
  prueba::CarpetaTemporal carpeta;
  prueba::ProgramaDePrueba entorno;
};

TEST_F(Ordenes, CargarPonePantallaBordeTituloYNombre) {
  const std::string ruta = carpeta / "partida.sna";
  prueba::EscribeFichero(ruta, InstantaneaDeOtraMaquina(0));

  ASSERT_TRUE(CargaSNADesde(prog(), ruta));
  EXPECT_EQ(maquina().cpu.A, 0x42);
  EXPECT_EQ(maquina().cpu.PC, 0x7000);
  EXPECT_EQ(prog().ficherosna, ruta);
  EXPECT_EQ(pl().titulo, "Velmora " + ruta);
  // The fixture's border was 3; the 6 can only come from the file, and it must reach the window as
  // well as the machine.
  EXPECT_EQ(pl().colorborde, 6);
  EXPECT_TRUE(std::equal(pl().mapa.begin(), pl().mapa.end(), maquina().pantalla.pixeles.begin()));
  EXPECT_TRUE(pl().avisos.empty());
}

TEST_F(Ordenes, UnaInstantaneaDe48KLlevaLaROMDebajo) {
  const std::string ruta = carpeta / "rom.sna";
  prueba::EscribeFichero(ruta, InstantaneaDeOtraMaquina(0x4000));
  // 49,179 bytes are 27 of header and 49,152 of memory, from 0x4000 up. The first 16 KB are not in
  // the file, so the load has to supply them.
  ASSERT_EQ(fs::file_size(ruta), kTamanoSNA48);

  ASSERT_TRUE(CargaSNADesde(prog(), ruta));
  EXPECT_EQ(maquina().limiterom, 0x4000);
  // The reference ROM comes from a separate machine. The one under test held the fixture's pattern
  // in those 16 KB, so a match means the load put the ROM there.
  auto rom = prueba::NuevaMaquina();
  CargaSpectrum(*rom);
  EXPECT_TRUE(
      std::equal(rom->memoria.begin(), rom->memoria.begin() + 0x4000, maquina().memoria.begin()));
  EXPECT_EQ(pl().titulo, "Velmora " + ruta);
}

// The name becomes part of the test's name, so it has to be unique and made of letters and digits.
// The preparation receives the path and leaves there whatever should fail, or nothing at all.
struct FicheroMalo {
  const char* nombre;
  std::function<void(const std::string&)> prepara;
  const char* motivo;  // un trozo del aviso
};

class CargaMala : public testing::TestWithParam<FicheroMalo> {};

TEST_P(CargaMala, AvisaYNoCambiaNada) {
  prueba::CarpetaTemporal carpeta;
  prueba::ProgramaDePrueba entorno;
  Programa& p = *entorno.programa;
  p.ficherosna = "anterior.sna";
  entorno.plataforma.titulo = "Velmora anterior.sna";
  p.maquina.memoria[0x8000] = 0x99;
  // The copy is taken after the mark at 0x8000 and before the load; taken any later, it could not
  // show a change made by the failed load.
  auto antes = std::make_unique<Maquina>(p.maquina);
  const std::string ruta = carpeta / "malo.sna";
  GetParam().prepara(ruta);

  EXPECT_FALSE(CargaSNADesde(p, ruta));
  // ASSERT and not EXPECT: the next line takes the first notice, which must exist.
  ASSERT_EQ(entorno.plataforma.avisos.size(), 1u);
  const auto& aviso = entorno.plataforma.avisos[0];
  EXPECT_NE(aviso.texto.find(ruta), std::string::npos) << aviso.texto;
  EXPECT_NE(aviso.texto.find(GetParam().motivo), std::string::npos) << aviso.texto;
  EXPECT_EQ(aviso.titulo, "Cargar instantánea");
  EXPECT_TRUE(MismaMaquina(p.maquina, *antes));
  EXPECT_EQ(p.ficherosna, "anterior.sna");
  EXPECT_EQ(entorno.plataforma.titulo, "Velmora anterior.sna");
}

// The size is captured by value because the function runs much later, inside the test, when this
// call has long returned.
auto DeTamano(size_t n) {
  return [n](const std::string& ruta) { prueba::EscribeFichero(ruta, std::vector<uint8_t>(n, 1)); };
}

// The sizes surround the two valid ones, 49,179 and 65,563: one less, one more, the bare header
// and nothing. The pipe has no writer, so a plain blocking open for reading would wait for ever;
// it has to be recognised before that.
INSTANTIATE_TEST_SUITE_P(
    Ficheros, CargaMala,
    testing::Values(FicheroMalo{"Vacio", DeTamano(0), "mide 0 bytes"},
                    FicheroMalo{"SoloCabecera", DeTamano(27), "mide 27 bytes"},
                    FicheroMalo{"CortoDeUno", DeTamano(kTamanoSNA48 - 1), "mide 49.178 bytes"},
                    FicheroMalo{"Entre", DeTamano(kTamanoSNA48 + 1), "mide 49.180 bytes"},
                    FicheroMalo{"LargoDeUno", DeTamano(kTamanoSNA64 + 1), "más de 65.563"},
                    FicheroMalo{"MuyLargo", DeTamano(1 << 20), "más de 65.563"},
                    FicheroMalo{"ModoDeInterrupcion3",
                                [](const std::string& ruta) {
                                  // The size is a valid one, so the file gets past the size check
                                  // and is refused for its contents: byte 25 of the header is the
                                  // interrupt mode.
                                  std::vector<uint8_t> f(kTamanoSNA64, 0);
                                  f[25] = 3;
                                  prueba::EscribeFichero(ruta, f);
                                },
                                "el modo de interrupción es 3, y ha de ser 0, 1 o 2"},
                    FicheroMalo{"Tuberia",
                                [](const std::string& ruta) { mkfifo(ruta.c_str(), 0600); },
                                "es una tubería (FIFO), no un fichero normal"},
                    FicheroMalo{"NoExiste", [](const std::string&) {}, "no existe"},
                    FicheroMalo{"EsCarpeta", [](const std::string& r) { fs::create_directory(r); },
                                "es una carpeta"}),
    [](const auto& caso) { return std::string(caso.param.nombre); });

TEST_F(Ordenes, GrabarSustituyeElFicheroSinDejarTemporales) {
  const std::string ruta = carpeta / "partida.sna";
  prueba::EscribeFichero(ruta, {1, 2, 3});
  // The expected bytes are composed from a copy, so the machine to be saved reaches GrabaSNAEn
  // exactly as the fixture left it.
  auto copia = std::make_unique<Maquina>(maquina());
  std::vector<uint8_t> esperado;
  ASSERT_TRUE(ComponInstantanea(*copia, esperado));

  ASSERT_TRUE(GrabaSNAEn(prog(), ruta));
  EXPECT_EQ(prueba::LeeTodo(ruta), esperado);
  EXPECT_EQ(Contenido(), std::vector<std::string>{"partida.sna"});
  EXPECT_EQ(prog().ficherosna, ruta);
  EXPECT_EQ(pl().titulo, "Velmora " + ruta);
  // Saving must not show in the running machine: a PC pushed on its real stack would leave SP at
  // 0xEFFE.
  EXPECT_EQ(maquina().cpu.SP, 0xF000);
  EXPECT_EQ(maquina().cpu.PC, 0x7000);
}

TEST_F(Ordenes, ConLaROMSeGraban49179Bytes) {
  CargaSpectrum(maquina());
  const std::string ruta = carpeta / "rom.sna";
  ASSERT_TRUE(GrabaSNAEn(prog(), ruta));
  EXPECT_EQ(fs::file_size(ruta), kTamanoSNA48);
}

// Los fallos de grabación que también sufre root: ninguno deja a medias el fichero anterior.
struct GrabacionMala {
  const char* nombre;
  std::function<std::string(const prueba::CarpetaTemporal&)> prepara;  // devuelve la ruta
  const char* motivo;
};

// Ordenes is already a testing::Test, so only the parameter interface is added; TestWithParam
// would bring in a second Test base.
class GrabaMal : public Ordenes, public testing::WithParamInterface<GrabacionMala> {};

TEST_P(GrabaMal, AvisaYDejaElFicheroQueHabia) {
  prueba::EscribeFichero(carpeta / "viejo.sna", {7, 7, 7});
  // The preparation may create a folder itself, so it runs before the listing is taken; otherwise
  // that folder would count as something left by the save.
  const std::string ruta = GetParam().prepara(carpeta);
  const std::vector<std::string> antes = Contenido();
  const std::vector<uint8_t> viejo = prueba::LeeTodo(carpeta / "viejo.sna");

  EXPECT_FALSE(GrabaSNAEn(prog(), ruta));
  ASSERT_EQ(pl().avisos.size(), 1u);
  EXPECT_NE(pl().avisos[0].texto.find(GetParam().motivo), std::string::npos)
      << pl().avisos[0].texto;
  EXPECT_EQ(pl().avisos[0].titulo, "Grabar instantánea");
  EXPECT_EQ(Contenido(), antes);
  EXPECT_EQ(prueba::LeeTodo(carpeta / "viejo.sna"), viejo);
  EXPECT_EQ(prog().ficherosna, "");
  EXPECT_EQ(pl().titulo, "Velmora");
}

// The second case relies on viejo.sna, which the test writes before calling the preparation. In
// the last one the path ends in a slash, so there is no file name to write to.
INSTANTIATE_TEST_SUITE_P(
    Casos, GrabaMal,
    testing::Values(
        GrabacionMala{"SinCarpeta", [](const auto& c) { return c / "no/hay/x.sna"; },
                      "la carpeta no existe"},
        GrabacionMala{"CarpetaQueEsFichero", [](const auto& c) { return c / "viejo.sna/x.sna"; },
                      "no es una carpeta"},
        GrabacionMala{"DestinoCarpeta",
                      [](const auto& c) {
                        fs::create_directory(c / "sub");
                        return c / "sub";
                      },
                      "es una carpeta"},
        GrabacionMala{"SinNombre", [](const auto& c) { return c / "sub/"; }, "falta el nombre"}),
    [](const auto& caso) { return std::string(caso.param.nombre); });

// Si la escritura se corta a medias (aquí, un tope de tamaño de fichero), el viejo sigue entero.
TEST_F(Ordenes, UnaEscrituraCortadaNoPisaElFicheroViejo) {
  // The sizes are chosen around the limit: the old file has 5,000 bytes, the limit is 10,000 and
  // the snapshot needs 65,563, so the write starts well and fails partway.
  const std::string ruta = carpeta / "viejo.sna";
  const std::vector<uint8_t> viejo(5000, 0xAB);
  prueba::EscribeFichero(ruta, viejo);

  rlimit antes{};
  getrlimit(RLIMIT_FSIZE, &antes);
  // By default this signal ends the process; ignored, the write that crosses the limit returns an
  // error instead, which is what the save has to handle.
  const auto senal = std::signal(SIGXFSZ, SIG_IGN);
  rlimit tope = antes;
  // Only the soft limit goes down. The hard one stays, so an ordinary user can raise it again
  // afterwards.
  tope.rlim_cur = 10000;
  setrlimit(RLIMIT_FSIZE, &tope);
  // The limit holds for the whole process, the test's own output included, so the result is kept
  // and checked only once limit and signal are restored.
  const bool grabado = GrabaSNAEn(prog(), ruta);
  setrlimit(RLIMIT_FSIZE, &antes);
  std::signal(SIGXFSZ, senal);

  EXPECT_FALSE(grabado);
  ASSERT_EQ(pl().avisos.size(), 1u);
  EXPECT_NE(pl().avisos[0].texto.find("sigue como estaba"), std::string::npos);
  EXPECT_EQ(prueba::LeeTodo(ruta), viejo);
  EXPECT_EQ(Contenido(), std::vector<std::string>{"viejo.sna"});
}

TEST_F(Ordenes, SinSitioParaElPCNoSeGrabaNada) {
  CargaSpectrum(maquina());
  // The .sna keeps the PC on the stack, here at 0x3FEE and 0x3FEF. Those addresses lie below
  // 0x4000, in the 16 KB that the 48K file leaves out, so the PC would be lost.
  maquina().cpu.SP = 0x3FF0;
  const std::string ruta = carpeta / "viejo.sna";
  prueba::EscribeFichero(ruta, {1, 2});

  EXPECT_FALSE(GrabaSNAEn(prog(), ruta));
  ASSERT_EQ(pl().avisos.size(), 1u);
  EXPECT_NE(pl().avisos[0].texto.find("SP = 3FF0"), std::string::npos) << pl().avisos[0].texto;
  EXPECT_EQ(prueba::LeeTodo(ruta), (std::vector<uint8_t>{1, 2}));
  EXPECT_NE(pl().avisos[0].texto.find(".z80"), std::string::npos);
  // Como .z80 sí se puede: el PC va en la cabecera, y la pila no se toca.
  const std::vector<uint8_t> pila(maquina().memoria.begin() + 0x3FEE,
                                  maquina().memoria.begin() + 0x3FF0);
  EXPECT_TRUE(GrabaFicheroEn(prog(), carpeta / "baja.z80"));
  // Still the one notice from the refused .sna: the second save adds none.
  EXPECT_EQ(pl().avisos.size(), 1u);
  EXPECT_TRUE(std::equal(pila.begin(), pila.end(), maquina().memoria.begin() + 0x3FEE));
}

// El selector: lo que ofrece, cancelar y la confirmación antes de sustituir.
TEST_F(Ordenes, CancelarNoCambiaNadaYLaPrimeraVezOfreceVelmoraSna) {
  pl().pulsaciones = {prueba::Tecla(VK_ESCAPE)};
  auto antes = std::make_unique<Maquina>(maquina());
  // Counted from here, since setting up may already have repainted; closing the selector must add
  // exactly one.
  const int repintados = pl().repintados;

  CargaConSelector(prog());
  EXPECT_EQ(prog().ficherosna, "velmora.sna");
  ASSERT_EQ(pl().paneles.size(), 1u);
  const auto& etiquetas = pl().paneles[0].etiquetas;
  EXPECT_TRUE(std::any_of(etiquetas.begin(), etiquetas.end(),
                          [](const auto& e) { return e.texto == "velmora.sna"; }));
  EXPECT_TRUE(MismaMaquina(maquina(), *antes));
  EXPECT_EQ(pl().titulo, "Velmora");
  EXPECT_EQ(pl().repintados, repintados + 1);
  EXPECT_FALSE(pl().panel.has_value());
  EXPECT_FALSE(prog().terminar);
}

TEST_F(Ordenes, GrabarPreguntaAntesDeSustituir) {
  const std::string ruta = carpeta / "uno.sna";
  // Only the folder matters here: it makes the selector open in the temporary one, and the typed
  // name then replaces the offered one.
  prog().ficherosna = ruta;
  const auto teclea = [&] {
    prueba::Escribe(pl(), "uno.sna");
    pl().pulsaciones.push_back(prueba::Tecla(VK_RETURN));
  };
  teclea();
  GrabaConSelector(prog());
  ASSERT_EQ(fs::file_size(ruta), kTamanoSNA64);
  EXPECT_TRUE(pl().avisos.empty());  // no existía: no se pregunta

  // Ya existe: «no» deja el selector abierto y el fichero como estaba; Escape lo cierra.
  prueba::EscribeFichero(ruta, {9});
  pl().respuestapregunta = false;
  teclea();
  // After the "no" the selector waits for more keys. Without this Escape the queue would run out
  // and the platform would ask to quit.
  pl().pulsaciones.push_back(prueba::Tecla(VK_ESCAPE));
  GrabaConSelector(prog());
  ASSERT_EQ(pl().avisos.size(), 1u);
  EXPECT_EQ(pl().avisos[0].icono, plataforma::Icono::Pregunta);
  EXPECT_NE(pl().avisos[0].texto.find("ya existe"), std::string::npos);
  EXPECT_EQ(prueba::LeeTodo(ruta), std::vector<uint8_t>{9});
  // An empty queue shows that the Escape was read too, so the selector was indeed still open after
  // the "no".
  EXPECT_TRUE(pl().pulsaciones.empty());

  pl().respuestapregunta = true;
  teclea();
  GrabaConSelector(prog());
  EXPECT_EQ(fs::file_size(ruta), kTamanoSNA64);
}

TEST_F(Ordenes, ElSiguienteDialogoOfreceElUltimoFichero) {
  const std::string ruta = carpeta / "guardada.sna";
  prueba::EscribeFichero(ruta, InstantaneaDeOtraMaquina(0));
  ASSERT_TRUE(CargaSNADesde(prog(), ruta));
  pl().pulsaciones = {prueba::Tecla(VK_RETURN)};  // acepta lo ofrecido
  // The first load already left 0x42 in A; cleared, it can only come back through the second load.
  maquina().cpu.A = 0;

  CargaConSelector(prog());
  ASSERT_EQ(pl().paneles.size(), 1u);
  const auto& etiquetas = pl().paneles[0].etiquetas;
  EXPECT_TRUE(std::any_of(etiquetas.begin(), etiquetas.end(),
                          [](const auto& e) { return e.texto == "guardada.sna"; }));
  EXPECT_EQ(maquina().cpu.A, 0x42);
}

TEST_F(Ordenes, SiLaPlataformaPideSalirSeTermina) {
  CargaConSelector(prog());  // sin pulsaciones: la plataforma pide salir
  // Escape closes the selector and leaves terminar false; a request to quit closes it too, but
  // must also reach the program.
  EXPECT_TRUE(prog().terminar);
  EXPECT_FALSE(pl().panel.has_value());
}

}  // namespace
}  // namespace velmora
