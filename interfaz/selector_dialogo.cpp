// El bucle del diálogo de ficheros.
#include "interfaz/selector_dialogo.h"

#include "interfaz/selector_panel.h"

namespace velmora {

Paso EligeFichero(plataforma::Plataforma& plataforma, ModoSelector modo,
                  const std::string& ofrecido) {
  std::string delsistema;
  if (modo == ModoSelector::Abrir && plataforma.AbreConElDelSistema(delsistema)) {
    if (delsistema.empty()) return {Paso::Tipo::Cancelado, {}};
    return {Paso::Tipo::Elegido, delsistema};
  }
  Selector s = AbreSelector(modo, ofrecido);
  for (;;) {
    const plataforma::Panel panel = PanelSelector(s);
    plataforma.MuestraPanel(&panel);
    const plataforma::Pulsacion pulsacion = plataforma.EsperaPulsacion();
    Paso paso = EsDelRaton(pulsacion) ? AtiendeRaton(s, pulsacion) : AtiendeTecla(s, pulsacion);
    if (paso.tipo == Paso::Tipo::Confirmar) {
      const bool sustituir = plataforma.Pregunta(
          "El fichero «" + paso.ruta + "» ya existe.\n¿Quiere sustituirlo?", "Grabar instantánea");
      paso.tipo = sustituir ? Paso::Tipo::Elegido : Paso::Tipo::Sigue;
    }
    if (paso.tipo != Paso::Tipo::Sigue) {
      plataforma.MuestraPanel(nullptr);
      return paso;
    }
  }
}

}  // namespace velmora
