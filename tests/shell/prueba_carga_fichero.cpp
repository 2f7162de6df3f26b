// Cargar y grabar según la terminación, y los avisos de las instantáneas .z80: lo que queda en
// la máquina, en la ventana y en la carpeta, también cuando no se puede.
#include <gtest/gtest.h>

#include "apoyo/apoyo_shell.h"
#include "apoyo/maquina_de_prueba.h"
#include "formatos/instantanea_z80.h"
#include "formatos/sna.h"
#include "interfaz/eleccion.h"
#include "io/teclas_virtuales.h"
#include "maquina/carga.h"
#include "maquina/maquina.h"
#include "shell/carga_fichero.h"

namespace velmora {
namespace {

namespace fs = std::filesystem;
using prueba::MismaMaquina;
using Bytes = std::vector<uint8_t>;

class PorTerminacion : public testing::Test {
 protected:
  PorTerminacion() {
    CargaSpectrum(maquina());
    // Starts at 0x4000 to leave the ROM alone. The counter has 32 bits because a 16-bit one would
    // wrap to 0 before reaching 0x10000. Each value covers eight bytes: 0x4000 to 0x4007 hold
    // 0x00, and 0x4008 holds 0x01.
    for (uint32_t a = 0x4000; a < 0x10000; ++a) maquina().memoria[a] = static_cast<uint8_t>(a >> 3);
    // The loop wrote memory directly, so the pixels have to be rebuilt from it before they are
    // compared.
    RepintaPantallaDesdeMemoria(maquina());
    maquina().cpu.PC = 0x7000;
    // A 48K .sna has no field for PC and keeps it on the stack, so SP must point into RAM: here PC
    // goes to 0xEFFE and 0xEFFF.
    maquina().cpu.SP = 0xF000;
    maquina().colorborde = 3;
    pl().titulo = "Velmora";
  }

  Maquina& maquina() { return prog().maquina; }
  Programa& prog() { return *entorno.programa; }
  prueba::PlataformaAnotada& pl() { return entorno.plataforma; }

  // La misma máquina con A = 0x42 y el borde 6, en el formato pedido.
  Bytes DeOtraMaquina(TipoFichero tipo) {
    auto otra = std::make_unique<Maquina>(maquina());
    otra->cpu.A = 0x42;
    otra->colorborde = 6;
    Bytes f;
    // EXPECT rather than ASSERT, because the ASSERT macros return without a value and cannot be
    // used in a function that returns one.
    EXPECT_TRUE(tipo == TipoFichero::Z80 ? ComponInstantaneaZ80(*otra, f)
                                         : ComponInstantanea(*otra, f));
    return f;
  }

  std::vector<std::string> Contenido() { return prueba::NombresEn(carpeta.ruta); }

  prueba::CarpetaTemporal carpeta;
  prueba::ProgramaDePrueba entorno;
};

// In the .z80 format, zero in the PC bytes 6 and 7 announces an extended header, and a length of
// 54 at byte 30 marks version 3. The size goes first so that a short or empty file gives false
// instead of being read past its end.
bool EsZ80(const Bytes& f) { return f.size() > 34 && f[6] == 0 && f[7] == 0 && f[30] == 54; }

TEST_F(PorTerminacion, CadaFicheroSeCargaConSuFormato) {
  const std::pair<const char*, TipoFichero> casos[] = {{"a.z80", TipoFichero::Z80},
                                                       {"B.Z80", TipoFichero::Z80},
                                                       {"c.sna", TipoFichero::SNA},
                                                       {"D.SNA", TipoFichero::SNA}};
  for (const auto& [nombre, tipo] : casos) {
    const std::string ruta = carpeta / nombre;
    prueba::EscribeFichero(ruta, DeOtraMaquina(tipo));
    maquina().cpu.A = 0;
    ASSERT_TRUE(CargaFicheroDesde(prog(), ruta)) << nombre;
    EXPECT_EQ(maquina().cpu.A, 0x42) << nombre;
    EXPECT_EQ(maquina().cpu.PC, 0x7000) << nombre;
    EXPECT_EQ(prog().ficherosna, ruta);
    EXPECT_EQ(pl().titulo, "Velmora " + ruta);
    EXPECT_EQ(pl().colorborde, 6);
    EXPECT_TRUE(std::equal(pl().mapa.begin(), pl().mapa.end(), maquina().pantalla.pixeles.begin()));
  }
  EXPECT_TRUE(pl().avisos.empty());
}

// En el 48K exacto el título lo dice, y cargar una instantánea o una cinta no cambia el modelo.
TEST_F(PorTerminacion, CargarConservaElModeloYElTituloLoDice) {
  PonModelo(maquina(), Modelo::Exacto48);
  const std::string sna = carpeta / "a.sna", z80 = carpeta / "b.z80";
  prueba::EscribeFichero(sna, DeOtraMaquina(TipoFichero::SNA));
  prueba::EscribeFichero(z80, DeOtraMaquina(TipoFichero::Z80));
  for (const std::string& ruta : {sna, z80}) {
    ASSERT_TRUE(CargaFicheroDesde(prog(), ruta)) << ruta;
    EXPECT_EQ(maquina().modelo, Modelo::Exacto48);
    EXPECT_EQ(maquina().cpu.tciclosporcuadro, 69888);
    EXPECT_EQ(pl().titulo, "Velmora " + ruta + " (modelo 48k)");
  }
  const std::string tap = carpeta / "c.tap";
  prueba::EscribeFichero(tap, {2, 0, 0xFF, 0xFF});  // un bloque de datos, vacío
  ASSERT_TRUE(CargaFicheroDesde(prog(), tap));
  EXPECT_EQ(maquina().modelo, Modelo::Exacto48);
  EXPECT_EQ(maquina().cpu.tciclosporcuadro, 69888);
  EXPECT_EQ(pl().titulo, "ZX Spectrum " + tap + " (modelo 48k)");
}

// Una cinta con un bloque de elegir: con ventana se pregunta qué opción seguir en un panel
// (una cifra, las flechas e Intro, o un clic); Escape no carga nada. Con --bloque, ni se
// pregunta. La nota dice la que se sigue.
TEST_F(PorTerminacion, UnaCintaQueOfreceElegirPreguntaLaOpcion) {
  // 1: elegir (Corta: +1, Larga: +2); 2: tono corto y al final; 3: tono largo.
  const Bytes tzx = {'Z', 'X', 'T', 'a', 'p', 'e', '!', 0x1A, 1,   20,  0x28, 17, 0, 2,
                     1,   0,   5,   'C', 'o', 'r', 't', 'a', 3, 0,   5,   'L', 'a', 'r',
                     'g', 'a', 0x12, 100, 0, 2, 0, 0x23, 2, 0, 0x12, 100, 0, 50, 0};
  const std::string ruta = carpeta / "elige.tzx";
  prueba::EscribeFichero(ruta, tzx);
  struct Caso {
    std::vector<plataforma::Pulsacion> pulsaciones;
    int eleccioncinta;
    int opcion;  // la que se sigue; 0: no se carga
  };
  const Caso casos[] = {
      {{prueba::Caracter('2')}, 0, 2},
      {{prueba::Tecla(VK_DOWN), prueba::Tecla(VK_RETURN)}, 0, 2},
      {{prueba::Clic(100, 50)}, 0, 1},
      {{prueba::Tecla(VK_ESCAPE)}, 0, 0},
      {{}, 2, 2},  // --bloque 2: sin panel
  };
  for (const Caso& c : casos) {
    pl().pulsaciones.assign(c.pulsaciones.begin(), c.pulsaciones.end());
    pl().paneles.clear();
    pl().avisos.clear();
    prog().preguntaeleccion = true;
    prog().eleccioncinta = c.eleccioncinta;
    maquina().cinta.pletina = {};
    EXPECT_EQ(CargaFicheroDesde(prog(), ruta), c.opcion > 0) << c.opcion;
    EXPECT_TRUE(pl().avisos.empty()) << pl().avisos[0].texto;
    EXPECT_EQ(pl().paneles.empty(), c.eleccioncinta > 0);
    if (!pl().paneles.empty()) {
      EXPECT_EQ(pl().paneles[0].ancho, kAnchoEleccion);
    }
    if (c.opcion == 0) {
      EXPECT_FALSE(maquina().cinta.pletina.puesta);
      continue;
    }
    // La corta acaba tras dos pulsos; la larga tiene cincuenta.
    EXPECT_EQ(maquina().cinta.pletina.cinta.tramos.size(), c.opcion == 1 ? 2u : 50u);
    ASSERT_FALSE(pl().notas.empty());
    const auto& nota = pl().notas.back().etiquetas;
    ASSERT_GE(nota.size(), 2u);
    EXPECT_NE(nota[1].texto.find(c.opcion == 1 ? "se sigue la 1, «Corta»" : "se sigue la 2, «Larga»"),
              std::string::npos)
        << nota[1].texto;
  }
}

// Un fichero de terminación desconocida (o sin ella) no se carga como si fuera una .sna: el
// aviso dice que no se sabe abrir y cuáles se abren, y nada cambia.
TEST_F(PorTerminacion, UnaTerminacionDesconocidaSeRechazaComoTal) {
  const std::pair<const char*, const char*> casos[] = {
      {"otra.bin", "no sé abrir ficheros .bin (se abren .sna, .z80, .szx, .tap y .tzx)"},
      {"juego.RZX", "no sé abrir ficheros .rzx"},
      {"sin_terminacion", "no tiene terminación"},
  };
  for (const auto& [nombre, motivo] : casos) {
    const std::string ruta = carpeta / nombre;
    prueba::EscribeFichero(ruta, DeOtraMaquina(TipoFichero::SNA));
    maquina().cpu.A = 0;
    pl().avisos.clear();
    EXPECT_FALSE(CargaFicheroDesde(prog(), ruta)) << nombre;
    EXPECT_EQ(maquina().cpu.A, 0) << nombre;
    ASSERT_EQ(pl().avisos.size(), 1u) << nombre;
    EXPECT_NE(pl().avisos[0].texto.find(motivo), std::string::npos) << pl().avisos[0].texto;
  }
  EXPECT_EQ(prog().ficherosna, "");
}

TEST_F(PorTerminacion, CadaFicheroSeGrabaConElFormatoDeSuTerminacion) {
  for (const char* nombre : {"a.z80", "B.Z80", "c.sna", "sin_terminacion"}) {
    const std::string ruta = carpeta / nombre;
    ASSERT_TRUE(GrabaFicheroEn(prog(), ruta)) << nombre;
    const Bytes f = prueba::LeeTodo(ruta);
    EXPECT_EQ(EsZ80(f), TipoDeFichero(ruta) == TipoFichero::Z80) << nombre;
    EXPECT_EQ(f.size() == kTamanoSNA48, TipoDeFichero(ruta) != TipoFichero::Z80) << nombre;
    EXPECT_EQ(prog().ficherosna, ruta);
    EXPECT_EQ(pl().titulo, "Velmora " + ruta);
  }
  EXPECT_EQ(Contenido(), (std::vector<std::string>{"B.Z80", "a.z80", "c.sna", "sin_terminacion"}));
}

// Con nombre de cinta no se graba una instantánea: no se podría volver a cargar.
TEST_F(PorTerminacion, UnaInstantaneaNoSeGrabaComoCinta) {
  for (const char* nombre : {"a.tap", "B.TZX"}) {
    pl().avisos.clear();
    EXPECT_FALSE(GrabaFicheroEn(prog(), carpeta / nombre));
    ASSERT_EQ(pl().avisos.size(), 1u);
    EXPECT_NE(pl().avisos[0].texto.find(".sna, .z80 o .szx"), std::string::npos) << pl().avisos[0].texto;
    EXPECT_EQ(pl().avisos[0].titulo, "Grabar instantánea");
  }
  EXPECT_TRUE(Contenido().empty());
  EXPECT_EQ(prog().ficherosna, "");
}

// Un .z80 que no sirve: el aviso dice el fichero y el motivo, y nada cambia.
TEST_F(PorTerminacion, UnZ80QueNoSirveAvisaYNoCambiaNada) {
  const std::string z80 = carpeta / "malo.z80";
  Bytes de128 = DeOtraMaquina(TipoFichero::Z80);
  de128[34] = 4;  // versión 3: un 128K
  // Each function puts the same path into a different bad state just before the load: wrong model,
  // too short, one byte over the limit, and absent.
  const std::pair<std::function<void()>, const char*> casos[] = {
      {[&] { prueba::EscribeFichero(z80, de128); }, "es de un ZX Spectrum 128K"},
      {[&] { prueba::EscribeFichero(z80, Bytes(10, 0)); }, "mide 10 bytes"},
      {[&] { prueba::EscribeFichero(z80, Bytes(kTopeZ80 + 1, 0)); }, "mide más de 1.048.576"},
      {[&] { fs::remove(z80); }, "no existe"}};
  // A name and title from an earlier load let the checks tell untouched values from cleared ones.
  prog().ficherosna = "anterior.sna";
  pl().titulo = "Velmora anterior.sna";
  // Taken once before the loop, so a change made by one case would also show in those after it.
  auto antes = std::make_unique<Maquina>(maquina());
  for (const auto& [prepara, motivo] : casos) {
    prepara();
    pl().avisos.clear();
    EXPECT_FALSE(CargaFicheroDesde(prog(), z80));
    ASSERT_EQ(pl().avisos.size(), 1u);
    const auto& aviso = pl().avisos[0];
    EXPECT_NE(aviso.texto.find("«" + z80 + "»"), std::string::npos) << aviso.texto;
    EXPECT_NE(aviso.texto.find(motivo), std::string::npos) << aviso.texto;
    EXPECT_EQ(aviso.titulo, "Cargar instantánea");
    EXPECT_TRUE(MismaMaquina(maquina(), *antes)) << motivo;
    EXPECT_EQ(prog().ficherosna, "anterior.sna");
    EXPECT_EQ(pl().titulo, "Velmora anterior.sna");
  }
}

// El cartucho tiene los 64 KB escribibles: como .z80 se niega y dice que se use .sna.
TEST_F(PorTerminacion, ElCartuchoNoSeGrabaComoZ80PeroSiComoSna) {
  CargaCartucho(maquina());
  pl().titulo = "Velmora";
  const std::string ruta = carpeta / "cartucho.z80";
  // Known contents already at the destination, to show that the refusal comes without truncating
  // the file.
  prueba::EscribeFichero(ruta, {1, 2, 3});

  EXPECT_FALSE(GrabaFicheroEn(prog(), ruta));
  ASSERT_EQ(pl().avisos.size(), 1u);
  EXPECT_NE(pl().avisos[0].texto.find(".sna"), std::string::npos) << pl().avisos[0].texto;
  EXPECT_NE(pl().avisos[0].texto.find("No se ha grabado nada"), std::string::npos);
  EXPECT_EQ(pl().avisos[0].titulo, "Grabar instantánea");
  EXPECT_EQ(prueba::LeeTodo(ruta), (Bytes{1, 2, 3}));
  EXPECT_EQ(Contenido(), std::vector<std::string>{"cartucho.z80"});
  EXPECT_EQ(prog().ficherosna, "");
  EXPECT_EQ(pl().titulo, "Velmora");

  ASSERT_TRUE(GrabaFicheroEn(prog(), carpeta / "cartucho.sna"));
  // The same extension gives a different size here from the 48K machine, so the format also
  // depends on what the machine holds.
  EXPECT_EQ(fs::file_size(carpeta / "cartucho.sna"), kTamanoSNA64);
}

TEST_F(PorTerminacion, UnZ80QueNoSePuedeEscribirDejaElQueHabia) {
  // Missing parent folders are not created when saving a snapshot, unlike when saving the
  // settings.
  EXPECT_FALSE(GrabaFicheroEn(prog(), carpeta / "no/hay/x.z80"));
  ASSERT_EQ(pl().avisos.size(), 1u);
  EXPECT_NE(pl().avisos[0].texto.find("la carpeta no existe"), std::string::npos);
  EXPECT_TRUE(Contenido().empty());
}

// Desde el menú: el nombre tecleado elige el formato al grabar y al cargar.
TEST_F(PorTerminacion, ElMenuGrabaYCargaUnZ80PorSuNombre) {
  const std::string ruta = carpeta / "partida.z80";
  prog().ficherosna = ruta;
  prueba::Escribe(pl(), "partida.z80");
  pl().pulsaciones.push_back(prueba::Tecla(VK_RETURN));
  GrabaConSelector(prog());
  ASSERT_TRUE(EsZ80(prueba::LeeTodo(ruta)));

  const auto grabada = std::make_unique<Maquina>(maquina());
  maquina().cpu.A = 0x99;
  maquina().memoria[0x8000] ^= 0xFF;
  pl().pulsaciones = {prueba::Tecla(VK_RETURN)};
  CargaConSelector(prog());
  EXPECT_TRUE(MismaMaquina(maquina(), *grabada));
  EXPECT_TRUE(pl().avisos.empty());
  EXPECT_FALSE(prog().terminar);
}

}  // namespace
}  // namespace velmora
