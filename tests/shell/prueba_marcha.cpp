// Las teclas de la marcha en el bucle, con un guion como en el ejecutor sin ventana y el
// contador de cuadros como programa: F8 lo lleva atrás, F9 y Pausa no cambian lo que hace,
// F3 y F4 vuelven exactamente a la ranura, y las ranuras que no valen se rechazan.
#include <gtest/gtest.h>
#include <stdlib.h>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "apoyo/apoyo_shell.h"
#include "apoyo/contador.h"
#include "ejecutor/plataforma_ejecutor.h"
#include "io/teclas_virtuales.h"
#include "maquina/ejecuta.h"
#include "maquina/modelo.h"
#include "shell/arranque.h"
#include "shell/bucle.h"
#include "shell/nota.h"
#include "shell/ordenes_comunes.h"
#include "shell/ranuras.h"

namespace velmora {
namespace {

// The machine holds a raw pointer to the platform, set in Corre. Members are destroyed in reverse
// order, so declaring plataforma first makes it outlive the program that points to it.
struct Corrida {
  std::unique_ptr<PlataformaEjecutor> plataforma;
  std::unique_ptr<Programa> programa = std::make_unique<Programa>();
  Maquina& m() { return programa->maquina; }
  int contador() { return prueba::Contador(m().memoria.data()); }
};

// El contador con esas teclas (pulsa y suelta en sus cuadros), tantas vueltas del bucle; prepara
// cambia lo que haga falta antes de la primera.
std::unique_ptr<Corrida> Corre(std::vector<EventoTecla> teclas, int64_t vueltas,
                               const std::function<void(Corrida&)>& prepara = {}) {
  auto c = std::make_unique<Corrida>();
  // Junta only concatenates, so interleaved presses arrive out of order. The sort is stable to
  // keep events of the same frame in the order the test gave them.
  std::stable_sort(teclas.begin(), teclas.end(),
                   [](const EventoTecla& a, const EventoTecla& b) { return a.cuadro < b.cuadro; });
  c->plataforma = std::make_unique<PlataformaEjecutor>(false, std::move(teclas));
  Programa& p = *c->programa;
  p.maquina.plataforma = c->plataforma.get();
  PreparaArranque(p);
  ArrancaMemoria(p, prueba::MemoriaContador());
  // The slot tests depend on this name: without its extension it gives contador.ranura and the
  // «contador» in the notes.
  AnotaPrograma(p, "contador.bin");
  c->plataforma->EmpiezaGuion(p.maquina.teclado);
  // Runs with the program loaded and the key script started, so whatever it installs is in place
  // from the first turn.
  if (prepara) prepara(*c);
  BuclePrincipal(p, Parada{vueltas, false});
  return c;
}

// Una tecla pulsada en un cuadro y soltada en otro.
std::vector<EventoTecla> Pulsa(uint8_t tecla, int64_t desde, int64_t hasta) {
  return {{desde, tecla, true}, {hasta, tecla, false}};
}

// The result is not ordered by frame; Corre sorts it before handing it to the platform.
std::vector<EventoTecla> Junta(std::vector<EventoTecla> a, const std::vector<EventoTecla>& b) {
  a.insert(a.end(), b.begin(), b.end());
  return a;
}

// Lo de la máquina que no depende del anfitrión (la hora del cuadro, las instrucciones).
bool MismoEstado(Maquina& a, Maquina& b) {
  // The frame time is zeroed in both machines for the comparison and then put back, which is why
  // the parameters are not const. Both machines leave as they came in, so a test can compare the
  // same run several times.
  const uint32_t horaa = a.cpu.horacuadro, horab = b.cpu.horacuadro;
  a.cpu.horacuadro = b.cpu.horacuadro = 0;
  const bool igual = prueba::MismaMaquina(a, b) &&
                     a.pantalla.contadorflash == b.pantalla.contadorflash &&
                     a.cinta.cuadro == b.cinta.cuadro;
  a.cpu.horacuadro = horaa;
  b.cpu.horacuadro = horab;
  return igual;
}

TEST(Marcha, ConF8PulsadaElContadorVuelveAlMenosLosCuadrosQueDuraYSigueDesdeAhi) {
  // The reference for the cases below. It must be well above 20, the longest rewind tried, or the
  // upper limit would say little: with a count of 98, holding F8 for 20 turns must leave 78 or
  // less.
  const int antes = Corre({}, 100)->contador();
  EXPECT_GT(antes, 90);
  for (const int64_t pulsada : {1, 10, 20}) {
    auto atras = Corre(Pulsa(VK_F8, 100, 100 + pulsada), 100 + pulsada);
    EXPECT_LE(atras->contador(), antes - pulsada) << pulsada;
    EXPECT_GE(atras->contador(), 0);
    ASSERT_FALSE(atras->plataforma->notas.empty());
    // notas keeps the notes shown along the run, while nota is the one on screen at the end. That
    // is how the test can see both that the mark appeared and that it went away.
    EXPECT_EQ(atras->plataforma->notas.back().etiquetas.at(0).texto, "««");
    EXPECT_FALSE(atras->plataforma->nota.has_value()) << "soltada F8, la nota se quita";
    // Soltada, sigue desde ahí.
    auto luego = Corre(Pulsa(VK_F8, 100, 100 + pulsada), 100 + pulsada + 40);
    // The limit above is loose, but this one is exact: 40 turns after the release add 40 counts,
    // so the state restored by the rewind runs on at one count per turn.
    EXPECT_EQ(luego->contador(), atras->contador() + 40) << pulsada;
  }
}

TEST(Marcha, ConF8PulsadaMasDeLoQueHayNoPasaDelPrincipio) {
  // F8 is held for 60 turns with only 20 turns of history behind it. The machine must stop at the
  // oldest snapshot, the state reached after kCuadrosEntreTomas turns, and stay there.
  auto c = Corre(Pulsa(VK_F8, 20, 80), 80);
  EXPECT_EQ(c->contador(), Corre({}, kCuadrosEntreTomas)->contador()) << "la primera toma";
  ASSERT_FALSE(c->plataforma->notas.empty());
  EXPECT_EQ(c->plataforma->notas.back().etiquetas.at(0).texto, "«« No queda nada más atrás.");
}

TEST(Marcha, ElAvanceRapidoYLaPausaDejanLaMaquinaComoSinEllos) {
  auto normal = Corre({}, 300);
  // F9 is pressed and not released, so fast mode and its note are still on when the run ends. A
  // turn is still one frame: 300 turns must give the same state at either speed.
  auto deprisa = Corre({{20, VK_F9, true}}, 300);
  EXPECT_TRUE(MismoEstado(normal->m(), deprisa->m()));
  EXPECT_TRUE(deprisa->m().deprisa);
  ASSERT_TRUE(deprisa->plataforma->nota.has_value());
  EXPECT_TRUE(deprisa->plataforma->nota->etiquetas.at(0).texto.starts_with("»»"));

  // En pausa de la vuelta 21 a la 50: treinta pasos quietos.
  auto pausa = Corre(Junta(Pulsa(VK_PAUSE, 20, 21), Pulsa(VK_PAUSE, 50, 51)), 300);
  // Of the 300 turns, 30 run no frame, so the paused run must match 270 plain ones. Each press of
  // Pausa toggles the pause; the releases at 21 and 51 do nothing.
  auto sinpausa = Corre({}, 270);
  EXPECT_TRUE(MismoEstado(pausa->m(), sinpausa->m()));
  EXPECT_FALSE(pausa->programa->marcha.pausa);
  EXPECT_FALSE(pausa->plataforma->nota.has_value()) << "sin pausa, la nota se quita";
  const auto& notas = pausa->plataforma->notas;
  EXPECT_TRUE(std::any_of(notas.begin(), notas.end(), [](const plataforma::Panel& n) {
    return n.etiquetas.at(0).texto == "En pausa: la tecla Pausa sigue.";
  }));
}

// Sends the program's data folder to a temporary one, so F3 and F4 work on files that belong to
// the test and no slot is left over from one test to the next.
struct ConCarpetaDeDatos : ::testing::Test {
  prueba::CarpetaTemporal datos;
  void SetUp() override { setenv("XDG_DATA_HOME", datos.ruta.c_str(), 1); }
  void TearDown() override { unsetenv("XDG_DATA_HOME"); }
  std::string Ranura() const { return datos / "velmora/ranuras/contador.ranura"; }
};

TEST_F(ConCarpetaDeDatos, F3YF4VuelvenExactamenteALaRanura) {
  auto sinmas = Corre({}, 50);
  // F3 saves at frame 50 and F4 loads at frame 100, the last turn of the run. An event whose frame
  // equals the number of turns still takes effect, so the final state must be that of a 50-turn
  // run.
  auto vuelta = Corre(Junta(Pulsa(VK_F3, 50, 52), Pulsa(VK_F4, 100, 102)), 100);
  EXPECT_TRUE(std::filesystem::exists(Ranura()));
  EXPECT_TRUE(MismoEstado(sinmas->m(), vuelta->m()));
  // R advances with the instructions fetched, so it also shows a slot that comes back a few
  // instructions away from the saved point.
  EXPECT_EQ(vuelta->m().cpu.R, sinmas->m().cpu.R);
  EXPECT_EQ(vuelta->contador(), sinmas->contador());
  EXPECT_EQ(vuelta->programa->rebobinado.Tomas(), 0u) << "cargar la ranura vacía el rebobinado";
  EXPECT_TRUE(vuelta->plataforma->avisos.empty());
}

TEST_F(ConCarpetaDeDatos, LaNotaDeLaPausaTapaLaDeAntesYLaDeDespuesLaTapaAElla) {
  // Plays the same script from the start and cuts it after the given turns, returning the note on
  // screen at that moment, or an empty text if there is none.
  const auto nota = [](int64_t vueltas) {
    // F3 en la 20, Pausa en la 30 y otra F3, ya en pausa, en la 50.
    auto c = Corre(Junta(Junta(Pulsa(VK_F3, 20, 21), Pulsa(VK_PAUSE, 30, 31)), Pulsa(VK_F3, 50, 51)),
                   vueltas);
    return c->plataforma->nota ? c->plataforma->nota->etiquetas.at(0).texto : "";
  };
  const std::string pausa = "En pausa: la tecla Pausa sigue.";
  EXPECT_TRUE(nota(25).starts_with("Ranura de «contador» grabada"));
  EXPECT_EQ(nota(40), pausa) << "la pausa se ve en el acto";
  EXPECT_TRUE(nota(60).starts_with("Ranura de «contador» grabada"));
  // The second F3 falls at 50, so its note has run out by 50 + kPasosDeNota; the 5 is margin.
  // Turns spent in pause count towards that time, although the machine stands still.
  EXPECT_EQ(nota(50 + kPasosDeNota + 5), pausa) << "pasada la otra, vuelve la de la pausa";
}

TEST_F(ConCarpetaDeDatos, LaCapturaDeF12NoLlevaLaNotaDeLaPausa) {
  const std::string casa = getenv("HOME") != nullptr ? getenv("HOME") : "";
  // HOME moves to the temporary folder for the run and is put back afterwards, since the
  // environment is shared with the other tests of the process.
  setenv("HOME", datos.ruta.c_str(), 1);
  std::vector<bool> connota;
  auto c = Corre(Junta(Pulsa(VK_PAUSE, 10, 11), Pulsa(VK_F12, 20, 21)), 30, [&](Corrida& corrida) {
    // Replaces the real capture: it writes no file, only records whether a note was on screen at
    // the moment of the call, and reports success.
    corrida.programa->captura = [&connota, &corrida](const std::string&, std::string&) {
      connota.push_back(corrida.plataforma->nota.has_value());
      return true;
    };
  });
  setenv("HOME", casa.c_str(), 1);
  // A single false means one capture for one F12, taken with the note hidden. The note seen
  // afterwards is the capture's own, over the pause that is still on.
  EXPECT_EQ(connota, std::vector<bool>{false});
  ASSERT_TRUE(c->plataforma->nota.has_value());
  EXPECT_EQ(c->plataforma->nota->etiquetas.at(0).texto, "Captura guardada en");
}

TEST_F(ConCarpetaDeDatos, UnaRanuraQueNoValeSeRechazaYLaMaquinaSigueIgual) {
  std::vector<uint8_t> buena;
  {
    auto c = Corre({}, 10);
    // A valid slot from which the bad ones are made with one change each, so each rejection has a
    // single cause.
    buena = ComponRanura(c->m());
  }
  std::vector<uint8_t> otraversion = buena;
  // Flipping a bit makes the number differ whatever its value was.
  otraversion[16] ^= 1;  // otro número de trozos
  // One byte less leaves the header whole, so only the length can give it away.
  const std::vector<uint8_t> corta(buena.begin(), buena.end() - 1);
  std::vector<uint8_t> otromodelo = buena;
  otromodelo[15] = 9;  // un modelo que no hay
  struct Caso {
    const char* que;
    std::vector<uint8_t> bytes;
    std::string motivo;
  };
  const std::vector<Caso> casos = {
      {"vacía", {}, "no es una ranura de Velmora"},
      {"otra cosa", std::vector<uint8_t>(buena.size(), 'x'), "no es una ranura de Velmora"},
      {"de otra versión", otraversion, "es de otra versión de Velmora"},
      {"corta", corta, "es de otra versión de Velmora"},
      {"de un modelo que no hay", otromodelo, "es de otra versión de Velmora"},
  };
  // The same 30 turns without keys: a rejected F4 at frame 20 must not alter or delay anything.
  auto igual = Corre({}, 30);
  for (const Caso& c : casos) {
    std::filesystem::create_directories(datos / "velmora/ranuras");
    prueba::EscribeFichero(Ranura(), c.bytes);
    auto r = Corre(Pulsa(VK_F4, 20, 22), 30);
    EXPECT_TRUE(MismoEstado(igual->m(), r->m())) << c.que;
    ASSERT_EQ(r->plataforma->avisos.size(), 1u) << c.que;
    EXPECT_NE(r->plataforma->avisos[0].texto.find(c.motivo), std::string::npos)
        << c.que << ": " << r->plataforma->avisos[0].texto;
  }
  // Sin ranura, sólo una nota.
  std::filesystem::remove(Ranura());
  // A slot that does not exist is not an error: F4 leaves a note and no warning, unlike the bad
  // files above.
  auto sin = Corre(Pulsa(VK_F4, 20, 22), 30);
  EXPECT_TRUE(MismoEstado(igual->m(), sin->m()));
  EXPECT_TRUE(sin->plataforma->avisos.empty());
  ASSERT_FALSE(sin->plataforma->notas.empty());
  EXPECT_EQ(sin->plataforma->notas.back().etiquetas.at(0).texto,
            "No hay ranura de «contador»: F3 la graba.");
}

TEST(Ranuras, UnaRanuraDelOtroModeloLoPoneConLaMaquina) {
  auto exacta = Corre({}, 10);
  // The source machine changes model and runs five frames in it, while the destination stays in
  // the starting model. PonRanura must therefore bring the model and its frame length along with
  // the memory and registers.
  PonModelo(exacta->m(), Modelo::Exacto48);
  for (int i = 0; i < 5; ++i) EjecutaCuadro(exacta->m());
  const std::vector<uint8_t> ranura = ComponRanura(exacta->m());
  auto c = Corre({}, 3);
  std::string motivo;
  ASSERT_TRUE(PonRanura(c->m(), ranura, motivo)) << motivo;
  EXPECT_EQ(c->m().modelo, Modelo::Exacto48);
  EXPECT_EQ(c->m().cpu.tciclosporcuadro, TiemposDe(Modelo::Exacto48).tporcuadro);
  EXPECT_TRUE(MismoEstado(c->m(), exacta->m()));
}

TEST(Ranuras, ElNombreEsElDelProgramaSinSalirDeLaCarpeta) {
  EXPECT_EQ(NombreDeRanura("Velmora"), "Velmora");
  EXPECT_EQ(NombreDeRanura("juego de 1984"), "juego de 1984");
  // The name becomes one file name inside the slots folder, so the parent folder's name gets a
  // prefix, an empty name becomes «_» and a slash is replaced.
  EXPECT_EQ(NombreDeRanura(".."), "_..");
  EXPECT_EQ(NombreDeRanura(""), "_");
  EXPECT_EQ(NombreDeRanura("a/b"), "a_b");
}

}  // namespace
}  // namespace velmora
