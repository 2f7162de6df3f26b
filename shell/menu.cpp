// El menú: siete entradas de una tecla.
#include "shell/menu.h"

#include "maquina/carga.h"
#include "maquina/ejecuta.h"
#include "memory/imagenes.h"
#include "shell/carga_fichero.h"
#include "shell/programa.h"
#include "shell/raton.h"
#include "shell/resolucion.h"

namespace velmora {

namespace {

using plataforma::Letra;

constexpr uint32_t kVerde = 0x00C000, kGris = 0xC0C0C0, kBlanco = 0xFFFFFF;
constexpr int kIzquierda = 24;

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
// reinicia y carga la imagen.
void ArrancaImagen(Programa& p, void (*carga)(Maquina&), uint16_t pc) {
  Maquina& m = p.maquina;
  for (uint32_t a = kInicioPantalla; a < kFinPantalla; ++a) {
    EscribeMemoria(m, static_cast<uint16_t>(a), 0);
  }
  ReiniciaZ80(m);
  carga(m);
  m.cpu.PC = pc;
}

// «6»: de pantalla completa a ventana o al revés, con el borde del color que tenía.
void CambiaVentana(Programa& p) {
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
  pl.MuestraCuadro(nullptr, p.maquina.colorborde);
  RatonVisible(pl, true);
}

void Termina(Programa& p) {
  RatonVisible(*p.maquina.plataforma, true);
  p.terminar = true;
  Cierra(p);
}

}  // namespace

plataforma::Panel PanelMenu(const Programa& p) {
  plataforma::Panel panel;
  panel.ancho = kAnchoMenu;
  panel.alto = kAltoMenu;
  panel.fondo = 0x404040;
  const auto entrada = [&](const std::string& texto, int y, uint32_t color = kVerde) {
    panel.etiquetas.push_back({texto, kIzquierda, y, color, Letra::Grande});
  };
  entrada("1  CARGAR", 40);
  entrada("2  GRABAR", 96);
  entrada(p.etiquetacartucho, 152);
  entrada("4  ZX Spectrum", 208);
  entrada("5  Volver", 264);
  entrada(p.pantallacompleta == 1 ? "6  Ventana" : "6  Pantalla", 320,
          p.ventanaposible == 1 ? kVerde : kGris);
  entrada("0  SALIR", 376);
  panel.etiquetas.push_back({"Tirvano v1.4", 168, 432, kBlanco, Letra::Pequena});
  return panel;
}

void MuestraMenu(Programa& p) {
  const plataforma::Panel panel = PanelMenu(p);
  plataforma::Plataforma& pl = *p.maquina.plataforma;
  pl.MuestraPanel(&panel);
  for (;;) {
    const plataforma::Pulsacion pulsacion = pl.EsperaPulsacion();
    if (pulsacion.salir) return Termina(p);
    // Sólo cuenta el carácter escrito; las etiquetas no atienden al ratón.
    const char tecla = pulsacion.texto.size() == 1 ? pulsacion.texto[0] : '\0';
    switch (tecla) {
      case '1':
      case '2':
        ConCursor(p, tecla == '1' ? CargaConSelector : GrabaConSelector);
        return p.terminar ? Termina(p) : Cierra(p);
      case '3': ArrancaImagen(p, CargaCartucho, p.pcinicial); return Cierra(p);
      case '4': ArrancaImagen(p, CargaSpectrum, 0); return Cierra(p);
      case '5': return Cierra(p);
      case '6':
        if (p.ventanaposible != 1) break;
        return CambiaVentana(p);
      case '0': return Termina(p);
      default: break;
    }
  }
}

}  // namespace velmora
