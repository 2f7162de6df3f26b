/*
 * Shows a numbered list and turns key presses, clicks and the wheel into a choice. EligeOpcion
 * runs the loop: it draws with PanelEleccion, waits, and passes the event to AtiendeEleccion,
 * which either moves the mark through Marca or gives an answer. Drawing and clicks share the row
 * constants and primera, so they must change together.
 */
#include "interfaz/eleccion.h"

#include <algorithm>

#include "io/teclas_virtuales.h"
#include "platform/utf8.h"

namespace velmora {

namespace {

using plataforma::Letra;

constexpr uint32_t kVerde = 0x00C000, kBlanco = 0xFFFFFF, kGris = 0xC0C0C0;
constexpr uint32_t kFondoLista = 0x303030, kResalte = 0x006000;
constexpr int kMargen = 16, kAltoFila = 22, kPrimeraFilaY = 48;
constexpr size_t kLetrasFila = 66;

int Filas(const Eleccion& e) {
  return std::min(kFilasEleccion, static_cast<int>(e.opciones.size()));
}

// La vista sigue a la marcada.
void Marca(Eleccion& e, int cual) {
  const int n = static_cast<int>(e.opciones.size());
  // The inner max keeps the range valid for an empty list, where n - 1 is -1.
  e.marcada = std::clamp(cual, 0, std::max(0, n - 1));
  if (e.marcada < e.primera) e.primera = e.marcada;
  // Scrolls just enough: with primera 0, going from marcada 9 to 10 makes primera 1.
  if (e.marcada >= e.primera + kFilasEleccion) e.primera = e.marcada - kFilasEleccion + 1;
}

std::string Recorta(const std::string& texto) {
  const std::vector<std::string> letras = plataforma::LetrasUTF8(texto);
  if (letras.size() <= kLetrasFila) return texto;
  std::string corto;
  // Keeps 65 characters, so that with the ellipsis the row has 66. Whole UTF-8 characters are
  // counted, not bytes.
  for (size_t i = 0; i + 1 < kLetrasFila; ++i) corto += letras[i];
  return corto + "…";
}

}  // namespace

plataforma::Panel PanelEleccion(const Eleccion& e) {
  plataforma::Panel panel;
  panel.ancho = kAnchoEleccion;
  const int filas = Filas(e);
  panel.alto = kPrimeraFilaY + filas * kAltoFila + 48;
  panel.fondo = 0x404040;
  panel.etiquetas.push_back({e.titulo, kMargen, 14, kBlanco, Letra::Pequena});
  panel.recuadros.push_back(
      {kMargen, kPrimeraFilaY - 4, kAnchoEleccion - 2 * kMargen, filas * kAltoFila + 8, kFondoLista});
  for (int f = 0; f < filas; ++f) {
    const int i = e.primera + f;
    const int y = kPrimeraFilaY + f * kAltoFila;
    if (i == e.marcada) {
      panel.recuadros.push_back(
          {kMargen + 4, y - 1, kAnchoEleccion - 2 * kMargen - 8, kAltoFila, kResalte});
    }
    panel.etiquetas.push_back({std::to_string(i + 1) + "  " + Recorta(e.opciones[i]), kMargen + 10,
                               y + 3, i == e.marcada ? kBlanco : kVerde, Letra::Pequena});
  }
  panel.etiquetas.push_back({"Una cifra, las flechas e Intro, o un clic; Escape cancela.", kMargen,
                             panel.alto - 30, kGris, Letra::Pequena});
  return panel;
}

int AtiendeEleccion(Eleccion& e, const plataforma::Pulsacion& p) {
  const int n = static_cast<int>(e.opciones.size());
  if (p.rueda != 0) {
    Marca(e, e.marcada - p.rueda);
    return 0;
  }
  if (p.clic) {
    // The +1 matches the highlight, drawn one pixel above the row: row 0 covers y 47 to 68. The
    // check on p.y below is needed because division truncates towards zero, and y = 30 would also
    // give row 0.
    const int f = (p.y - kPrimeraFilaY + 1) / kAltoFila;
    const bool enlalista = p.y >= kPrimeraFilaY - 1 && f < Filas(e) && p.x >= kMargen &&
                           p.x < kAnchoEleccion - kMargen;
    return enlalista ? e.primera + f + 1 : 0;
  }
  if (p.arrastre) return 0;
  // The digit is the option's own number, not its place in the visible rows; options from 10 on
  // need the arrows or a click.
  if (p.texto.size() == 1 && p.texto[0] >= '1' && p.texto[0] <= '9') {
    const int cifra = p.texto[0] - '0';
    return cifra <= n ? cifra : 0;
  }
  switch (p.tecla) {
    case VK_UP: Marca(e, e.marcada - 1); return 0;
    case VK_DOWN: Marca(e, e.marcada + 1); return 0;
    case VK_PRIOR: Marca(e, e.marcada - kFilasEleccion); return 0;
    case VK_NEXT: Marca(e, e.marcada + kFilasEleccion); return 0;
    case VK_HOME: Marca(e, 0); return 0;
    case VK_END: Marca(e, n - 1); return 0;
    case VK_RETURN: return e.marcada + 1;
    case VK_ESCAPE: return -1;
    default: return 0;
  }
}

int EligeOpcion(plataforma::Plataforma& plataforma, Eleccion e) {
  for (;;) {
    const plataforma::Panel panel = PanelEleccion(e);
    plataforma.MuestraPanel(&panel);
    const plataforma::Pulsacion p = plataforma.EsperaPulsacion();
    const int r = p.salir ? 0 : AtiendeEleccion(e, p);
    if (!p.salir && r == 0) continue;
    plataforma.MuestraPanel(nullptr);
    if (p.salir) return -1;
    // Cancelling changes from -1 to 0 here, because -1 now means that the platform asks to finish.
    return r < 0 ? 0 : r;
  }
}

}  // namespace velmora
