// El bucle del diálogo de ficheros.
#include "interfaz/selector_dialogo.h"

#include "interfaz/selector_panel.h"

#include <filesystem>
#include <system_error>

namespace velmora {

namespace {

// Runs the chooser until there is an answer. When opening, the platform's own dialog is tried
// first; otherwise each turn redraws the panel from the Selector, waits for one input and hands it
// to the mouse or keyboard handler. A Confirmar step is settled here with a question, so the
// caller never receives it. The loaded file is recognised on disk, not by spelling, so two
// different paths to it match.
bool MismoFichero(const std::string& a, const std::string& b) {
  std::error_code ec;
  return !a.empty() && !b.empty() && std::filesystem::equivalent(a, b, ec);
}

}  // namespace

Paso EligeFichero(plataforma::Plataforma& plataforma, ModoSelector modo,
                  const std::string& ofrecido, const ExtrasSelector& extras) {
  std::string delsistema;
  if (modo == ModoSelector::Abrir && plataforma.AbreConElDelSistema(delsistema)) {
    // An empty path ends as cancelled instead of falling back to the panel.
    if (delsistema.empty()) return {Paso::Tipo::Cancelado, {}};
    return {Paso::Tipo::Elegido, delsistema};
  }
  Selector s = AbreSelector(modo, ofrecido, extras.recientes);
  for (;;) {
    const plataforma::Panel panel = PanelSelector(s);
    plataforma.MuestraPanel(&panel);
    const plataforma::Pulsacion pulsacion = plataforma.EsperaPulsacion();
    Paso paso = EsDelRaton(pulsacion) ? AtiendeRaton(s, pulsacion) : AtiendeTecla(s, pulsacion);
    if (paso.tipo == Paso::Tipo::Confirmar) {
      // El que está cargado no se pisa con dos Intro: ahí la respuesta por omisión es «No».
      const bool cargado = MismoFichero(paso.ruta, extras.cargado);
      const bool sustituir = plataforma.Pregunta(
          "El fichero «" + paso.ruta + "» ya existe" +
              (cargado ? ", y es el que está cargado" : "") + ".\n¿Quiere sustituirlo?",
          "Grabar instantánea", cargado);
      // After a no, the loop goes on with the same folder and name.
      paso.tipo = sustituir ? Paso::Tipo::Elegido : Paso::Tipo::Sigue;
    }
    if (paso.tipo != Paso::Tipo::Sigue) {
      plataforma.MuestraPanel(nullptr);
      return paso;
    }
  }
}

}  // namespace velmora
