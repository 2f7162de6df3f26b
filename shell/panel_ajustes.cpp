/*
 * Turns the current state of the machine and settings into panel rows, and a changed row back into
 * that state. MuestraAjustes runs the loop: it draws the panel, waits for a key, lets
 * AtiendeOpciones judge it, applies the change, rebuilds the rows from the program and writes the
 * settings. Each choice travels as an index into its row's list of texts, so texts and value
 * tables must keep the same order.
 */
#include "shell/panel_ajustes.h"

#include <algorithm>
#include <iterator>
#include <string>

#include "maquina/modelo.h"
#include "shell/menu.h"
#include "shell/programa.h"

namespace velmora {

namespace {

// Same order as the texts of the kFilaMando row: index 2 is Sinclair2 both when shown and when
// applied.
constexpr ModoMando kMandos[] = {ModoMando::Kempston, ModoMando::Sinclair1, ModoMando::Sinclair2,
                                 ModoMando::Cursores};

// A value that is not in the list gives 0, so the row shows its first option and the index stays
// in range.
template <class Lista, class Valor>
int IndiceDe(const Lista& lista, Valor valor) {
  const auto donde = std::find(std::begin(lista), std::end(lista), valor);
  return donde == std::end(lista) ? 0 : static_cast<int>(donde - std::begin(lista));
}

// Silence sends 0 but leaves the stored volume alone, so turning it off brings back the earlier
// level.
void PonVolumenDe(Programa& p) {
  p.maquina.plataforma->PonVolumen(p.ajustes.silencio ? 0 : p.ajustes.volumen);
}

}  // namespace

// Model and tape speed are read from the machine, not from the settings, because the start options
// can make them differ.
PanelOpciones OpcionesDeAjustes(const Programa& p) {
  const Maquina& m = p.maquina;
  PanelOpciones o;
  o.titulo = "Ajustes";
  o.opciones.resize(kFilasAjustes);
  o.opciones[kFilaAyuda] = {"Ayuda: las teclas de Velmora", {}, 0, true};
  o.opciones[kFilaModelo] = {"Máquina",
                             {"Velmora (la del juego)", "ZX Spectrum 48K, tal como era"},
                             IndiceDe(kModelos, m.modelo), true};
  o.opciones[kFilaMando] = {"Mando",
                            {"Kempston", "Sinclair 1 (teclas 6 a 0)", "Sinclair 2 (teclas 1 a 5)",
                             "Cursores (5 6 7 8 y 0)"},
                            IndiceDe(kMandos, p.ajustes.mando), true};
  o.opciones[kFilaCintas] = {"Cintas",
                             {"tan deprisa como se pueda", "a su velocidad de verdad"},
                             m.cinta.ritmoreal ? 1 : 0, true};
  // Rounds to the nearest ten and clamps first, so the index stays within the eleven texts: 47
  // gives 5 (50 %), 44 gives 4, and 130 gives 10.
  Opcion volumen{"Volumen", {}, (std::clamp(p.ajustes.volumen, 0, 100) + 5) / 10, true};
  for (int v = 0; v <= 100; v += 10) volumen.valores.push_back(std::to_string(v) + " %");
  o.opciones[kFilaVolumen] = volumen;
  o.opciones[kFilaSilencio] = {"Silencio", {"no", "sí"}, p.ajustes.silencio ? 1 : 0, true};
  // Sin un escritorio de 1024 x 720 no hay ventana, como en la entrada 6 del menú.
  o.opciones[kFilaForma] = {"Forma", {"pantalla completa", "ventana"},
                            p.pantallacompleta == 1 ? 0 : 1, p.ventanaposible == 1};
  return o;
}

void AplicaAjuste(Programa& p, const PanelOpciones& panel, int fila) {
  Maquina& m = p.maquina;
  Ajustes& a = p.ajustes;
  const int v = panel.opciones[fila].valor;
  switch (fila) {
    case kFilaModelo:
      a.modelo = kModelos[v];
      // The setting is stored in any case, but the rewind history is lost only if the machine
      // really changes model.
      if (m.modelo != a.modelo) {
        PonModelo(m, a.modelo);
        p.rebobinado.Vacia();  // lo guardado es de la otra máquina
      }
      break;
    case kFilaMando:
      a.mando = kMandos[v];
      m.plataforma->PonModoMando(a.mando);
      break;
    case kFilaCintas:
      a.cargareal = v == 1;
      m.cinta.ritmoreal = a.cargareal;
      break;
    case kFilaVolumen:
      a.volumen = 10 * v;
      PonVolumenDe(p);
      break;
    case kFilaSilencio:
      a.silencio = v == 1;
      PonVolumenDe(p);
      break;
    case kFilaForma:
      a.ventana = v == 1;
      // True when the present shape is the opposite of the one asked for: full screen with a
      // window wanted, or a window with full screen wanted.
      if ((p.pantallacompleta == 1) == a.ventana) CambiaForma(p);
      break;
    default: break;
  }
}

bool GrabaAjustesDe(Programa& p, std::string& motivo) {
  return p.ficheroajustes.empty() || GrabaAjustes(p.ficheroajustes, p.ajustes, motivo);
}

void MuestraAjustes(Programa& p) {
  plataforma::Plataforma& pl = *p.maquina.plataforma;
  PanelOpciones opciones = OpcionesDeAjustes(p);
  for (;;) {
    const plataforma::Panel panel = DibujaOpciones(opciones);
    pl.MuestraPanel(&panel);
    const plataforma::Pulsacion pulsacion = pl.EsperaPulsacion();
    // La forma cambiada por fuera (el Escape del navegador) se ve en su línea.
    if (SigueLaFormaDeFuera(p)) {
      // Rebuilding does not carry the highlighted row over, so it is saved and put back. This
      // comes before AtiendeOpciones, so that the key acts on up-to-date values.
      const int resaltada = opciones.resaltada;
      opciones = OpcionesDeAjustes(p);
      opciones.resaltada = resaltada;
    }
    const RespuestaOpciones r = AtiendeOpciones(opciones, pulsacion);
    switch (r.tipo) {
      case RespuestaOpciones::Tipo::Salir: p.terminar = true; [[fallthrough]];
      case RespuestaOpciones::Tipo::Cierra: pl.MuestraPanel(nullptr); return;
      case RespuestaOpciones::Tipo::Abre: {
        const plataforma::Panel ayuda = PanelAyuda();
        pl.MuestraPanel(&ayuda);
        // Any key closes the help and returns to the settings, unless the platform asks to quit.
        if (pl.EsperaPulsacion().salir) p.terminar = true;
        if (p.terminar) {
          pl.MuestraPanel(nullptr);
          return;
        }
        break;
      }
      case RespuestaOpciones::Tipo::Cambia: {
        AplicaAjuste(p, opciones, r.opcion);
        std::string motivo;
        const int resaltada = opciones.resaltada;
        opciones = OpcionesDeAjustes(p);  // lo que quedó de verdad (la forma puede no cambiar)
        opciones.resaltada = resaltada;
        if (!GrabaAjustesDe(p, motivo)) {
          // Set after the rebuild, which would otherwise wipe it. The change itself stays in force
          // even though it was not written.
          opciones.aviso = "No se pueden grabar los ajustes: " + motivo + ".";
        }
        break;
      }
      case RespuestaOpciones::Tipo::Sigue: break;
    }
  }
}

}  // namespace velmora
