// Los fallos del selector que se arreglaron, cada uno como un caso: la carpeta que no se puede
// leer lo dice, la cuenta cabe con cualquier número, un nombre en blanco no vale, el nombre al
// grabar empieza vacío (o con el del cartucho), sustituir el fichero cargado pregunta con «No»
// por omisión, un fallo al cargar o grabar vuelve al selector en la misma carpeta, y los
// ficheros recientes y la carpeta de los ajustes.
#include <grp.h>
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "apoyo/apoyo_shell.h"
#include "formatos/sna.h"
#include "interfaz/selector.h"
#include "interfaz/selector_panel.h"
#include "io/teclas_virtuales.h"
#include "shell/carga_fichero.h"
#include "shell/sna_ordenes.h"

namespace velmora {
namespace {

namespace fs = std::filesystem;

bool Tiene(const plataforma::Panel& panel, const std::string& texto) {
  return std::any_of(panel.etiquetas.begin(), panel.etiquetas.end(),
                     [&](const plataforma::Etiqueta& e) { return e.texto == texto; });
}

const plataforma::Etiqueta* QueEmpiece(const plataforma::Panel& panel, const std::string& texto,
                                       bool entera = false) {
  for (const auto& e : panel.etiquetas) {
    if (entera ? e.texto == texto : e.texto.starts_with(texto)) return &e;
  }
  return nullptr;
}

class FallosDelSelector : public testing::Test {
 protected:
  FallosDelSelector() {
    Maquina& m = prog().maquina;
    m.cpu.SP = 0xE000;
    for (int a = 0x4000; a < 0x10000; ++a) m.memoria[a] = static_cast<uint8_t>(a);
  }
  Programa& prog() { return *t.programa; }
  prueba::PlataformaAnotada& pl() { return t.plataforma; }
  void Teclea(const std::string& texto) {
    prueba::Escribe(pl(), texto);
    pl().pulsaciones.push_back(prueba::Tecla(VK_RETURN));
  }
  // Graba una instantánea de verdad con ese nombre (sin el selector).
  std::string Instantanea(const std::string& nombre) {
    const std::string ruta = carpeta / nombre;
    EXPECT_TRUE(GrabaSNAEn(prog(), ruta));
    return ruta;
  }

  prueba::ProgramaDePrueba t;
  prueba::CarpetaTemporal carpeta;
};

// Root lo lee todo: la carpeta sin permisos se mira como el usuario nobody, en otro proceso.
TEST_F(FallosDelSelector, UnaCarpetaQueNoSePuedeLeerLoDice) {
  const fs::path cerrada = carpeta.ruta / "cerrada";
  fs::create_directory(cerrada);
  prueba::EscribeFichero((cerrada / "dentro.sna").string(), {0});
  fs::permissions(cerrada, fs::perms::owner_all);  // 0700, de quien pasa la prueba
  // La de encima se deja recorrer: la carpeta existe para todos, pero sólo la lee su dueño.
  fs::permissions(carpeta.ruta, fs::perms::owner_all | fs::perms::others_exec |
                                    fs::perms::group_exec);
  const pid_t hijo = fork();
  if (hijo == 0) {
    if (geteuid() == 0) {
      if (setgroups(0, nullptr) != 0 || setgid(65534) != 0 || setuid(65534) != 0) _exit(2);
    } else if (chmod(cerrada.c_str(), 0) != 0) {
      _exit(2);
    }
    const Selector s = AbreSelector(ModoSelector::Abrir, (cerrada / "x.sna").string());
    const bool dice = !s.legible && Tiene(PanelSelector(s), "No se puede leer esta carpeta.");
    _exit(dice ? 0 : 1);
  }
  int estado = -1;
  waitpid(hijo, &estado, 0);
  fs::permissions(cerrada, fs::perms::owner_all);
  ASSERT_TRUE(WIFEXITED(estado));
  EXPECT_EQ(WEXITSTATUS(estado), 0) << "la carpeta sin permiso se veía vacía, sin aviso";
}

TEST_F(FallosDelSelector, LaCuentaDeLaListaCabeConCualquierNumero) {
  for (const size_t entradas : {13u, 5001u, 123456u, 10000000u}) {
    Selector s = AbreSelector(ModoSelector::Abrir, carpeta / "x.sna");
    s.entradas.resize(entradas, EntradaSelector{"f.sna", false, {}});
    s.primera = UltimaPrimera(s);
    const plataforma::Panel panel = PanelSelector(s);
    const std::string total = " de " + std::to_string(entradas);
    const plataforma::Etiqueta* cuenta = nullptr;
    for (const auto& e : panel.etiquetas) {
      if (e.texto.ends_with(total)) cuenta = &e;
    }
    ASSERT_NE(cuenta, nullptr) << entradas;
    // A 7 píxeles por cifra, como las mide el panel: dentro del margen derecho, y a la derecha
    // del título.
    EXPECT_LE(cuenta->x + 7 * static_cast<int>(cuenta->texto.size()), kAnchoSelector - 16)
        << cuenta->texto;
    EXPECT_GT(cuenta->x, kAnchoSelector / 2) << cuenta->texto;
  }
}

TEST_F(FallosDelSelector, UnNombreEnBlancoNoVale) {
  Teclea("   ");
  pl().pulsaciones.push_back(prueba::Tecla(VK_ESCAPE));
  GrabaConSelector(prog());
  EXPECT_TRUE(fs::is_empty(carpeta.ruta)) << "se grabó «   .sna»";
  ASSERT_GE(pl().paneles.size(), 2u);
  EXPECT_TRUE(Tiene(pl().paneles.back(), "Un nombre en blanco no vale: escriba otro."));
  EXPECT_TRUE(pl().pulsaciones.empty());
}

TEST_F(FallosDelSelector, AlGrabarElNombreEmpiezaVacioOConElDelCartucho) {
  const std::string cargado = Instantanea("juego.sna");
  ASSERT_TRUE(CargaSNADesde(prog(), cargado));
  pl().pulsaciones = {prueba::Tecla(VK_ESCAPE)};
  GrabaConSelector(prog());
  ASSERT_FALSE(pl().paneles.empty());
  EXPECT_TRUE(Tiene(pl().paneles.back(), "_")) << "el campo, vacío";
  EXPECT_TRUE(Tiene(pl().paneles.back(), "Carpeta: " + carpeta.ruta.string()));
  // Con el cartucho, su nombre de siempre.
  prog().nombreprograma = "Velmora";
  pl().pulsaciones = {prueba::Tecla(VK_ESCAPE)};
  GrabaConSelector(prog());
  EXPECT_TRUE(Tiene(pl().paneles.back(), "velmora.sna"));
}

// Escape, 2, Intro, Intro ya no pisa lo cargado: la pregunta por el fichero cargado tiene el
// foco en «No» (el ejecutor, que contesta lo que está por omisión, no lo sustituye); la de otro
// fichero, en «Sí».
TEST_F(FallosDelSelector, SustituirElFicheroCargadoPreguntaConNoPorOmision) {
  const std::string cargado = Instantanea("juego.sna");
  const std::string otro = Instantanea("otro.sna");
  ASSERT_TRUE(CargaSNADesde(prog(), cargado));
  prueba::EscribeFichero(cargado, {1, 2, 3});
  pl().contestaporomision = true;
  Teclea("juego.sna");
  pl().pulsaciones.push_back(prueba::Tecla(VK_ESCAPE));
  GrabaConSelector(prog());
  ASSERT_EQ(pl().avisos.size(), 1u);
  EXPECT_TRUE(pl().avisos[0].noporomision);
  EXPECT_NE(pl().avisos[0].texto.find("es el que está cargado"), std::string::npos);
  EXPECT_EQ(prueba::LeeTodo(cargado), (std::vector<uint8_t>{1, 2, 3}));

  Teclea("otro.sna");
  GrabaConSelector(prog());
  ASSERT_EQ(pl().avisos.size(), 2u);
  EXPECT_FALSE(pl().avisos[1].noporomision);
  EXPECT_EQ(fs::file_size(otro), kTamanoSNA64);
}

TEST_F(FallosDelSelector, UnFalloAlCargarOAlGrabarVuelveAlSelectorEnLaMismaCarpeta) {
  prueba::EscribeFichero(carpeta / "mala.sna", {1, 2, 3});
  prog().ficherosna = carpeta / "mala.sna";
  pl().pulsaciones = {prueba::Tecla(VK_RETURN), prueba::Tecla(VK_ESCAPE)};
  CargaConSelector(prog());
  ASSERT_EQ(pl().avisos.size(), 1u);
  ASSERT_EQ(pl().paneles.size(), 2u) << "el selector se vuelve a abrir";
  EXPECT_TRUE(Tiene(pl().paneles[1], "Carpeta: " + carpeta.ruta.string()));
  EXPECT_TRUE(Tiene(pl().paneles[1], "mala.sna"));

  Teclea("no/hay/x.sna");  // una carpeta que no existe: no se puede grabar
  pl().pulsaciones.push_back(prueba::Tecla(VK_ESCAPE));
  GrabaConSelector(prog());
  ASSERT_EQ(pl().avisos.size(), 2u);
  EXPECT_NE(pl().avisos[1].texto.find("No se puede grabar"), std::string::npos);
  EXPECT_TRUE(Tiene(pl().paneles.back(), "Carpeta: " + carpeta.ruta.string()));
  EXPECT_TRUE(pl().pulsaciones.empty());
  EXPECT_FALSE(prog().terminar);
}

// Los últimos abiertos, de otras carpetas y que aún están, delante de los de la carpeta (sólo
// al abrir); el selector empieza en la carpeta de los ajustes.
TEST_F(FallosDelSelector, LosRecientesVanDelanteYElSelectorEmpiezaEnLaUltimaCarpeta) {
  prueba::CarpetaTemporal otra;
  const fs::path lejos = otra.ruta / "lejos.sna";
  {
    const std::string hecha = Instantanea("hecha.sna");
    fs::rename(hecha, lejos);
  }
  prueba::EscribeFichero(carpeta / "aqui.sna", {0});
  prog().ajustes.carpeta = carpeta.ruta.string();
  prog().ajustes.recientes[0] = (otra.ruta / "ya-no-esta.sna").string();
  prog().ajustes.recientes[1] = lejos.string();
  prog().ajustes.recientes[2] = (carpeta / "aqui.sna");  // de la carpeta: también delante
  pl().pulsaciones = {prueba::Tecla(VK_DOWN), prueba::Tecla(VK_DOWN), prueba::Tecla(VK_RETURN)};
  prog().maquina.cpu.A = 0x77;
  CargaConSelector(prog());
  ASSERT_FALSE(pl().paneles.empty());
  const plataforma::Panel& primero = pl().paneles[0];
  EXPECT_TRUE(Tiene(primero, "Carpeta: " + carpeta.ruta.string()));
  const auto* reciente = QueEmpiece(primero, "lejos.sna  (reciente, en ");
  ASSERT_NE(reciente, nullptr);
  const auto* aquireciente = QueEmpiece(primero, "aqui.sna  (reciente)");
  ASSERT_NE(aquireciente, nullptr);
  const auto* aqui = QueEmpiece(primero, "aqui.sna", true);
  ASSERT_NE(aqui, nullptr);
  EXPECT_LT(reciente->y, aquireciente->y);
  EXPECT_LT(aquireciente->y, aqui->y);
  EXPECT_EQ(QueEmpiece(primero, "ya-no-esta.sna"), nullptr);
  EXPECT_EQ(prog().ficherosna, lejos.string()) << "«..» y luego el reciente";
  EXPECT_EQ(prog().ajustes.recientes[0], lejos.string());
  EXPECT_EQ(prog().ajustes.carpeta, otra.ruta.string());

  pl().pulsaciones = {prueba::Tecla(VK_ESCAPE)};
  GrabaConSelector(prog());
  EXPECT_EQ(QueEmpiece(pl().paneles.back(), "lejos.sna  (reciente"), nullptr)
      << "al grabar no se listan";
}

}  // namespace
}  // namespace velmora
