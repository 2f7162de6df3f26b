/*
 * Draws the settings panel and the page of keys, and turns each event into a RespuestaOpciones.
 * AtiendeOpciones changes just the highlight and the chosen value in the PanelOpciones it
 * receives, through Mueve, and reports what happened; acting on the answer is left to the caller.
 * resaltada, and valor in rows with values, are used as indices unchecked, so the caller must
 * supply them in range.
 */
#include "interfaz/opciones.h"

#include <algorithm>

#include "io/teclas_virtuales.h"

namespace velmora {

namespace {

using plataforma::Letra;

constexpr uint32_t kVerde = 0x00C000, kGris = 0xC0C0C0, kBlanco = 0xFFFFFF, kOscuro = 0x202020;
constexpr uint32_t kFondo = 0x404040;

// La geometría, la misma para dibujar y para los clics.
constexpr int kMargen = 24;
constexpr int kPrimeraFila = 76, kAltoFila = 36;
constexpr int kXValor = 250;

int FilaEn(const PanelOpciones& p, int x, int y) {
  // The test on y has to come before the division: y = 75 would give -1 / 36 = 0, the first row.
  if (x < 0 || x >= kAnchoOpciones || y < kPrimeraFila) return -1;
  const int fila = (y - kPrimeraFila) / kAltoFila;
  return fila < static_cast<int>(p.opciones.size()) ? fila : -1;
}

// Al valor de al lado (dando la vuelta, o no) o, en una fila sin valores, abrirla.
RespuestaOpciones Mueve(PanelOpciones& p, int paso, bool davuelta) {
  Opcion& o = p.opciones[p.resaltada];
  // Goes first because with no values the modulo below would divide by zero.
  if (o.valores.empty()) return {RespuestaOpciones::Tipo::Abre, p.resaltada};
  if (!o.activa) return {};
  const int cuantos = static_cast<int>(o.valores.size());
  // Adding cuantos keeps the modulo from going negative: with three values, from 0 a step of -1
  // gives 2. Without wrapping, the same step stays at 0.
  const int nuevo = davuelta ? (o.valor + paso + cuantos) % cuantos
                             : std::clamp(o.valor + paso, 0, cuantos - 1);
  // Cambia is reported for a real change alone; a row with a single value, or an arrow at the end
  // of the values, answers nothing.
  if (nuevo == o.valor) return {};
  o.valor = nuevo;
  return {RespuestaOpciones::Tipo::Cambia, p.resaltada};
}

}  // namespace

plataforma::Panel DibujaOpciones(const PanelOpciones& p) {
  plataforma::Panel panel;
  panel.ancho = kAnchoOpciones;
  panel.alto = kAltoOpciones;
  panel.fondo = kFondo;
  auto& e = panel.etiquetas;
  e.push_back({p.titulo, kMargen, 20, kVerde, Letra::Grande});
  for (size_t i = 0; i < p.opciones.size(); ++i) {
    const Opcion& o = p.opciones[i];
    const int y = kPrimeraFila + static_cast<int>(i) * kAltoFila;
    const bool resaltada = static_cast<int>(i) == p.resaltada;
    uint32_t color = o.activa ? kVerde : kGris;
    if (resaltada) {
      // The bar keeps the green or grey of activa, since the text on it is dark in both cases. It
      // is 4 pixels shorter than the row, which leaves a gap between rows.
      panel.recuadros.push_back({kMargen - 8, y, kAnchoOpciones - 2 * kMargen + 16, kAltoFila - 4,
                                 o.activa ? kVerde : kGris});
      color = kOscuro;
    }
    e.push_back({o.nombre, kMargen, y + 9, resaltada ? kOscuro : (o.activa ? kBlanco : kGris),
                 Letra::Pequena});
    if (!o.valores.empty()) {
      e.push_back({"‹ " + o.valores[o.valor] + " ›", kXValor, y + 9, color, Letra::Pequena});
    }
  }
  // The notice takes the place of the help line, at the same height.
  if (!p.aviso.empty()) {
    e.push_back({p.aviso, kMargen, kAltoOpciones - 36, kBlanco, Letra::Pequena});
  } else {
    e.push_back({"Flechas: elegir y cambiar    Intro o clic: cambiar    Esc o F10: cerrar",
                 kMargen, kAltoOpciones - 36, kGris, Letra::Pequena});
  }
  return panel;
}

RespuestaOpciones AtiendeOpciones(PanelOpciones& p, const plataforma::Pulsacion& pulsacion) {
  using Tipo = RespuestaOpciones::Tipo;
  if (pulsacion.salir) return {Tipo::Salir, -1};
  // Everything below indexes opciones by resaltada, so an empty panel has to leave here.
  if (p.opciones.empty()) return {Tipo::Cierra, -1};
  if (pulsacion.clic) {
    const int fila = FilaEn(p, pulsacion.x, pulsacion.y);
    if (fila < 0) return {};
    // The highlight moves first because Mueve works on the highlighted row; one click thus selects
    // and changes.
    p.resaltada = fila;
    return Mueve(p, 1, true);
  }
  const int ultima = static_cast<int>(p.opciones.size()) - 1;
  switch (pulsacion.tecla) {
    case VK_ESCAPE:
    case VK_F10: return {Tipo::Cierra, -1};
    // The highlight stops at the first and last rows, without wrapping.
    case VK_UP: p.resaltada = std::max(0, p.resaltada - 1); return {};
    case VK_DOWN: p.resaltada = std::min(ultima, p.resaltada + 1); return {};
    case VK_HOME: p.resaltada = 0; return {};
    case VK_END: p.resaltada = ultima; return {};
    // Left and right do nothing on a row without values; calling Mueve there would open it.
    case VK_LEFT: return p.opciones[p.resaltada].valores.empty() ? RespuestaOpciones{}
                                                                  : Mueve(p, -1, false);
    case VK_RIGHT: return p.opciones[p.resaltada].valores.empty() ? RespuestaOpciones{}
                                                                   : Mueve(p, 1, false);
    case VK_RETURN:
    // Intro and space go round, from the last value to the first, so they can reach every value
    // with one key; the arrows stop at the ends.
    case VK_SPACE: return Mueve(p, 1, true);
    default: break;
  }
  // For an event whose tecla matched no case above but which carries the character. The switch has
  // already returned for the others, so nothing is done twice.
  if (pulsacion.texto == "\x1b") return {Tipo::Cierra, -1};
  if (pulsacion.texto == "\r" || pulsacion.texto == "\n" || pulsacion.texto == " ") {
    return Mueve(p, 1, true);
  }
  return {};
}

plataforma::Panel PanelAyuda() {
  struct Linea {
    const char* tecla;
    const char* que;
  };
  static constexpr Linea kLineas[] = {
      {"Escape", "el menú: cargar, grabar, volver a empezar, salir"},
      {"F8 (mantenida)", "la máquina va hacia atrás, hasta un minuto"},
      {"F9 (mantenida)", "tan deprisa como se pueda"},
      {"Pausa", "para la máquina y la deja seguir"},
      {"F3 / F4", "graba y carga la ranura rápida"},
      {"F10", "los ajustes"},
      {"F11", "pantalla completa o ventana"},
      {"F12", "guarda una captura de la ventana"},
      {"F1 F2 F5 F6 F7", "joystick Sinclair 2 (las teclas 1 a 5)"},
      {"Teclado numérico", "joystick Sinclair 1 (las teclas 6 a 0)"},
      {"Mayúsculas, Control", "CAPS SHIFT y SYMBOL SHIFT"},
      {"Flechas, Retroceso", "CAPS SHIFT con 5 6 7 8, y con 0"},
  };
  plataforma::Panel panel;
  panel.ancho = kAnchoOpciones;
  panel.alto = kAltoOpciones;
  panel.fondo = kFondo;
  panel.etiquetas.push_back({"Las teclas", kMargen, 20, kVerde, Letra::Grande});
  int y = 72;
  for (const Linea& l : kLineas) {
    panel.etiquetas.push_back({l.tecla, kMargen, y, kVerde, Letra::Pequena});
    panel.etiquetas.push_back({l.que, 190, y, kBlanco, Letra::Pequena});
    // Twelve lines from y = 72 put the last at 358; one more moves it 26 lower, and it must stay
    // clear of the text at kAltoOpciones - 36.
    y += 26;
  }
  panel.etiquetas.push_back({"Cualquier tecla o un clic vuelve a los ajustes.", kMargen,
                             kAltoOpciones - 36, kGris, Letra::Pequena});
  return panel;
}

}  // namespace velmora
