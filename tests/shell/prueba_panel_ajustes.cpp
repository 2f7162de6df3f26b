// El panel «Ajustes» (F10) por la tabla de sus teclas: cada cambio vale en el acto y queda en el
// fichero de ajustes, que conserva lo que el usuario escribió (también las líneas que no se
// entienden); la ayuda, el ratón, cerrar, salir y un fichero que no se puede grabar.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "apoyo/apoyo_shell.h"
#include "io/teclas_virtuales.h"
#include "maquina/modelo.h"
#include "shell/panel_ajustes.h"

namespace velmora {
namespace {

using prueba::Caracter;
using prueba::Tecla;

std::string Lee(const std::string& ruta) {
  const std::vector<uint8_t> b = prueba::LeeTodo(ruta);
  return {b.begin(), b.end()};
}

// The settings file lives in a temporary folder and does not exist until something is saved. The
// program is kept between calls to Pulsa in the same test, so the changes add up.
class PanelDeAjustes : public testing::Test {
 protected:
  PanelDeAjustes() {
    prog().ficheroajustes = carpeta / "ajustes.ini";
    prog().anchoescritorio = 1920;
    prog().altoescritorio = 1080;
  }
  Programa& prog() { return *t.programa; }
  prueba::PlataformaAnotada& pl() { return t.plataforma; }
  // Replaces the pending keys and adds an Escape so that the panel closes by itself. Without it
  // the queue would run dry, the platform would ask to quit and terminar would end up true.
  void Pulsa(std::vector<plataforma::Pulsacion> teclas) {
    pl().pulsaciones.assign(teclas.begin(), teclas.end());
    pl().pulsaciones.push_back(Tecla(VK_ESCAPE));
    MuestraAjustes(prog());
  }

  prueba::ProgramaDePrueba t;
  prueba::CarpetaTemporal carpeta;
};

// Abajo hasta la fila, y lo que se pulsa en ella.
std::vector<plataforma::Pulsacion> EnFila(int fila, std::vector<plataforma::Pulsacion> luego) {
  // The panel opens on row 0, so the row number is the number of Down presses: row 3 takes three,
  // and row 0 none.
  std::vector<plataforma::Pulsacion> teclas(fila, Tecla(VK_DOWN));
  teclas.insert(teclas.end(), luego.begin(), luego.end());
  return teclas;
}

TEST_F(PanelDeAjustes, CadaTeclaCambiaSuAjusteEnElActoYLoGraba) {
  struct Caso {
    const char* que;
    std::vector<plataforma::Pulsacion> teclas;
    // Looks at the effect on the running program or on the platform, apart from what was written
    // to the file.
    std::function<bool(Programa&, prueba::PlataformaAnotada&)> vale;
    const char* linea;  // la que ha de quedar en el fichero
  };
  // The order matters, because each case starts from what the previous one left. The volume goes
  // from 100 to 80 with two presses, and three more to the right give 90, 100 and 100 again. The
  // silence turned on by its row is turned off later by the click. Rows are 36 pixels high from y
  // = 76, and the extra 10 puts the click inside the row.
  const std::vector<Caso> casos = {
      {"la máquina, a la derecha", EnFila(kFilaModelo, {Tecla(VK_RIGHT)}),
       [](Programa& p, auto&) { return p.maquina.modelo == Modelo::Exacto48; }, "modelo = 48k"},
      {"y de vuelta, a la izquierda", EnFila(kFilaModelo, {Tecla(VK_LEFT)}),
       [](Programa& p, auto&) { return p.maquina.modelo == Modelo::Velmora; }, "modelo = velmora"},
      {"el mando, dos a la derecha", EnFila(kFilaMando, {Tecla(VK_RIGHT), Tecla(VK_RIGHT)}),
       [](Programa& p, auto&) { return p.ajustes.mando == ModoMando::Sinclair2; },
       "mando = sinclair2"},
      {"el mando da la vuelta con Intro",
       EnFila(kFilaMando, {Tecla(VK_RETURN), Tecla(VK_RETURN)}),
       [](Programa& p, auto&) { return p.ajustes.mando == ModoMando::Kempston; },
       "mando = kempston"},
      {"las cintas, con el espacio", EnFila(kFilaCintas, {Caracter(' ')}),
       [](Programa& p, auto&) { return p.maquina.cinta.ritmoreal; }, "carga-real = sí"},
      {"el volumen baja de diez en diez", EnFila(kFilaVolumen, {Tecla(VK_LEFT), Tecla(VK_LEFT)}),
       [](Programa&, auto& pl) { return pl.volumen == 80; }, "volumen = 80"},
      {"y no pasa de cien", EnFila(kFilaVolumen, {Tecla(VK_RIGHT), Tecla(VK_RIGHT), Tecla(VK_RIGHT)}),
       [](Programa&, auto& pl) { return pl.volumen == 100; }, "volumen = 100"},
      {"el silencio lo calla", EnFila(kFilaSilencio, {Tecla(VK_RETURN)}),
       [](Programa&, auto& pl) { return pl.volumen == 0; }, "silencio = sí"},
      {"la forma, a ventana", EnFila(kFilaForma, {Tecla(VK_RETURN)}),
       [](Programa& p, auto& pl) { return p.pantallacompleta == 0 && !pl.pantallacompleta; },
       "pantalla = ventana"},
      {"el ratón: un clic en la fila del silencio", {prueba::Clic(100, 76 + 36 * kFilaSilencio + 10)},
       [](Programa& p, auto&) { return !p.ajustes.silencio; }, "silencio = no"},
  };
  for (const Caso& c : casos) {
    pl().paneles.clear();
    Pulsa(c.teclas);
    EXPECT_TRUE(c.vale(prog(), pl())) << c.que;
    // The line break closes the value: without it, a search for «volumen = 10» would also accept
    // 100.
    EXPECT_NE(Lee(prog().ficheroajustes).find(std::string(c.linea) + "\n"), std::string::npos)
        << c.que << "\n" << Lee(prog().ficheroajustes);
    EXPECT_FALSE(pl().panel.has_value()) << c.que;
    // An empty queue with terminar still false shows that it was the added Escape that closed the
    // panel, and that closing it does not quit the program.
    EXPECT_TRUE(pl().pulsaciones.empty()) << c.que;
    EXPECT_FALSE(prog().terminar) << c.que;
  }
}

TEST_F(PanelDeAjustes, LaPrimeraFilaAbreLaAyudaConLasTeclas) {
  // Intro opens the help, «x» closes it and the Escape added by Pulsa closes the settings. The
  // panels shown are therefore settings, help and settings again, at positions 0, 1 and 2.
  Pulsa({Tecla(VK_RETURN), Caracter('x')});
  ASSERT_GE(pl().paneles.size(), 3u);
  const auto& ayuda = pl().paneles[1].etiquetas;
  const auto tiene = [&](const std::string& texto) {
    return std::any_of(ayuda.begin(), ayuda.end(), [&](const auto& e) { return e.texto == texto; });
  };
  for (const char* texto : {"Las teclas", "F8 (mantenida)", "F9 (mantenida)", "Pausa", "F3 / F4",
                        "F10", "F11", "F12", "F1 F2 F5 F6 F7"}) {
    EXPECT_TRUE(tiene(texto)) << texto;
  }
  EXPECT_EQ(pl().paneles[2].etiquetas[0].texto, "Ajustes") << "tras la ayuda, los ajustes";
  EXPECT_FALSE(std::filesystem::exists(prog().ficheroajustes)) << "sin cambios no se graba";
}

TEST_F(PanelDeAjustes, SinVentanaPosibleLaFormaNoCambiaYSalirTermina) {
  prog().ventanaposible = 0;
  // Both ways of changing the row are tried. Neither may switch the mode, nor create the file,
  // since nothing has changed.
  Pulsa(EnFila(kFilaForma, {Tecla(VK_RETURN), Tecla(VK_RIGHT)}));
  EXPECT_EQ(prog().pantallacompleta, 1);
  EXPECT_FALSE(std::filesystem::exists(prog().ficheroajustes));

  // Calls MuestraAjustes directly because Pulsa would add an Escape, and here the queue has to be
  // empty.
  pl().pulsaciones.clear();  // sin más pulsaciones la plataforma pide salir
  MuestraAjustes(prog());
  EXPECT_TRUE(prog().terminar);
  EXPECT_FALSE(pl().panel.has_value());
}

// Un fichero con comentarios y con líneas que no se entienden: grabar un cambio sólo toca su
// línea. Si no se puede grabar, el panel lo dice y el cambio vale igual.
TEST_F(PanelDeAjustes, GrabarConservaElFicheroDelUsuarioYUnFalloSeDiceEnElPanel) {
  const std::string suyo = "# los míos\nzoom = 3\nvolumen = 40 # bajito\nesto no se entiende\n";
  prueba::EscribeFichero(prog().ficheroajustes, std::vector<uint8_t>(suyo.begin(), suyo.end()));
  std::string aviso;
  prog().ajustes = LeeAjustes(prog().ficheroajustes, aviso);
  // The last line is the one not understood. It raises a warning but does not stop the rest from
  // being read, as the step from 40 to 50 below confirms.
  EXPECT_NE(aviso, "");
  Pulsa(EnFila(kFilaVolumen, {Tecla(VK_RIGHT)}));
  // Only the start is compared, so the program may add lines after the user's. The comment behind
  // the changed value has to survive too.
  EXPECT_TRUE(Lee(prog().ficheroajustes)
                  .starts_with("# los míos\nzoom = 3\nvolumen = 50 # bajito\nesto no se entiende\n"))
      << Lee(prog().ficheroajustes);

  // Folders cannot be created under /proc, not even by root, so saving fails whoever runs the
  // test.
  prog().ficheroajustes = "/proc/no/se/puede/ajustes.ini";
  Pulsa(EnFila(kFilaSilencio, {Tecla(VK_RETURN)}));
  // The failed save does not undo the change: the setting stays on and the platform is already
  // muted.
  EXPECT_TRUE(prog().ajustes.silencio);
  EXPECT_EQ(pl().volumen, 0);
  ASSERT_GE(pl().paneles.size(), 2u);
  // The message is looked for in the last panel drawn, the one on screen when Escape arrived,
  // because paneles also keeps those of the first call.
  const auto& ultimo = pl().paneles.back().etiquetas;
  EXPECT_TRUE(std::any_of(ultimo.begin(), ultimo.end(), [](const auto& e) {
    return e.texto.starts_with("No se pueden grabar los ajustes: ");
  }));
}

}  // namespace
}  // namespace velmora
