// El menú: siete entradas de una tecla.
#include "shell/menu.h"

#include "maquina/carga.h"
#include "maquina/ejecuta.h"
#include "memory/imagenes.h"
#include "shell/arranque.h"
#include "shell/carga_fichero.h"
#include "shell/programa.h"
#include "shell/raton.h"
#include "shell/resolucion.h"

namespace velmora {

namespace {

// Cierra el panel del menú.
void Cierra(Programa& p) { p.maquina.plataforma->MuestraPanel(nullptr); }

// «1» y «2»: el cursor se ve mientras se elige el fichero y sólo se vuelve a ocultar en
// pantalla completa.
void ConCursor(Programa& p, void (*orden)(Programa&)) {
  RatonVisible(*p.maquina.plataforma, true);
  orden(p);
  if (p.pantallacompleta == 1) RatonVisible(*p.maquina.plataforma, false);
}

// «3» y «4»: borra la pantalla por el camino de escritura (así se borra también el mapa),
// reinicia y carga la imagen, que es desde ahora lo que corre (su ranura rápida; lo de antes
// ya no se rebobina).
void ArrancaImagen(Programa& p, void (*carga)(Maquina&), uint16_t pc, const char* nombre) {
  Maquina& m = p.maquina;
  for (uint32_t a = kInicioPantalla; a < kFinPantalla; ++a) {
    EscribeMemoria(m, static_cast<uint16_t>(a), 0);
  }
  ReiniciaZ80(m);
  carga(m);
  m.cpu.PC = pc;
  p.nombreprograma = nombre;
  p.ficherocargado.clear();
  p.rebobinado.Vacia();
}

void Termina(Programa& p) {
  RatonVisible(*p.maquina.plataforma, true);
  p.terminar = true;
  Cierra(p);
}

}  // namespace

bool CambiaForma(Programa& p) {
  if (p.ventanaposible != 1) return false;
  plataforma::Plataforma& pl = *p.maquina.plataforma;
  if (p.pantallacompleta == 1) {
    p.pantallacompleta = 0;
    CambiaResolucion(p, p.anchoescritorio, p.altoescritorio);
    Cierra(p);
    pl.PonModo(false);
  } else {
    p.pantallacompleta = 1;
    pl.PonModo(true);
    CambiaResolucion(p, 1024, 768);
    Cierra(p);
  }
  pl.MuestraCuadro(nullptr, BordeDeUnColor(p.maquina.borde, p.maquina.colorborde));
  RatonVisible(pl, true);
  return true;
}

bool SigueLaFormaDeFuera(Programa& p) {
  bool completa = false;
  if (!p.maquina.plataforma->FormaDeFuera(completa)) return false;
  return completa != (p.pantallacompleta == 1) && CambiaForma(p);
}

plataforma::Panel PanelMenu(const Programa& p) {
  return PanelDelMenu(p.etiquetacartucho, p.pantallacompleta == 1, p.ventanaposible == 1);
}

void MuestraMenu(Programa& p) {
  plataforma::Panel panel = PanelMenu(p);
  plataforma::Plataforma& pl = *p.maquina.plataforma;
  pl.MuestraPanel(&panel);
  for (;;) {
    const plataforma::Pulsacion pulsacion = pl.EsperaPulsacion();
    if (pulsacion.salir) return Termina(p);
    // La entrada 6 dice la forma que hay, también si se ha cambiado por fuera con el menú abierto.
    if (SigueLaFormaDeFuera(p)) {
      panel = PanelMenu(p);
      pl.MuestraPanel(&panel);
    }
    const char tecla = EntradaDelMenu(pulsacion);
    switch (tecla) {
      case '1':
      case '2':
        ConCursor(p, tecla == '1' ? CargaConSelector : GrabaConSelector);
        return p.terminar ? Termina(p) : Cierra(p);
      case '3':
        ArrancaImagen(p, CargaCartucho, p.pcinicial, kNombreCartucho);
        return Cierra(p);
      case '4': ArrancaImagen(p, CargaSpectrum, 0, kNombreSpectrum); return Cierra(p);
      case '5': return Cierra(p);
      case '6':
        if (CambiaForma(p)) return;
        break;
      case '0': return Termina(p);
      default: break;
    }
  }
}

}  // namespace velmora
