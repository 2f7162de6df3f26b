/*
 * Lays out a modal dialog box, wraps its text and runs it until a button is chosen. Each pass of
 * the loop draws the box from its current state, shows it, waits for one input and turns that into
 * a button index, or -1 to go on. Drawing and input share the button rectangles, so a click is
 * tested against what was last shown. Text widths come from the caller's measuring function, which
 * keeps the layout free of any font.
 */
#include "interfaz/caja.h"

#include <algorithm>

#include "io/teclas_virtuales.h"
#include "platform/utf8.h"

namespace velmora {

using plataforma::Letra;
using plataforma::LetrasUTF8;
using plataforma::Panel;
using plataforma::Pulsacion;
using plataforma::Recuadro;
using plataforma::SaltosDeLinea;

namespace {

constexpr uint32_t kVerde = 0x00C000, kBlanco = 0xFFFFFF, kOscuro = 0x202020, kGris = 0x404040;

// La geometría, en píxeles del diseño de 1024 x 768 (cabe también en la ventana de 817).
constexpr int kAnchoCaja = 480;
constexpr int kMargen = 24;
constexpr int kAnchoTexto = kAnchoCaja - 2 * kMargen;
constexpr int kAltoTitulo = 36;  // la letra grande y su aire
constexpr int kAltoLinea = 18;
constexpr int kAnchoBoton = 110, kAltoBoton = 28, kEntreBotones = 16;
constexpr int kMarcoFoco = 3;  // el marco blanco alrededor del botón con el foco
constexpr int kFilo = 2;

std::string SinEspaciosALosLados(const std::string& texto) {
  const size_t desde = texto.find_first_not_of(' ');
  if (desde == std::string::npos) return "";
  return texto.substr(desde, texto.find_last_not_of(' ') - desde + 1);
}

// Parte una palabra que no cabe en una línea por sus letras; la última parte queda para seguir.
std::vector<std::string> PartePalabra(const std::string& palabra, int ancho,
                                      const MideTexto& mide) {
  // Starts with one empty part so back() is valid. A letter goes into an empty part without being
  // measured, so one wider than the line still gets placed.
  std::vector<std::string> partes(1);
  for (const std::string& letra : LetrasUTF8(palabra)) {
    if (!partes.back().empty() && mide(partes.back() + letra, Letra::Pequena) > ancho) {
      partes.emplace_back();
    }
    partes.back() += letra;
  }
  return partes;
}

// Fills lines greedily, and runs of spaces count as one. An empty paragraph still adds an empty
// line, which keeps the blank lines of the text.
void PartirParrafo(const std::string& parrafo, int ancho, const MideTexto& mide,
                   std::vector<std::string>& lineas) {
  std::string linea;
  size_t i = 0;
  while (i <= parrafo.size()) {
    const size_t fin = std::min(parrafo.find(' ', i), parrafo.size());
    const std::string palabra = parrafo.substr(i, fin - i);
    i = fin + 1;
    if (palabra.empty()) continue;
    const std::string junta = linea.empty() ? palabra : linea + " " + palabra;
    if (mide(junta, Letra::Pequena) <= ancho) {
      linea = junta;
      continue;
    }
    if (!linea.empty()) lineas.push_back(linea);
    // A word that fits on its own comes back as a single part, so this path serves both cases.
    // With room for 10 equal letters, a 12-letter word adds a line of 10 and leaves 2 in linea,
    // where the next word may join them.
    std::vector<std::string> partes = PartePalabra(palabra, ancho, mide);
    linea = partes.back();
    partes.pop_back();
    lineas.insert(lineas.end(), partes.begin(), partes.end());
  }
  lineas.push_back(linea);
}

}  // namespace

std::vector<std::string> PartirEnLineas(const std::string& texto, int ancho,
                                        const MideTexto& mide) {
  const std::string saltos = SaltosDeLinea(texto);
  std::vector<std::string> lineas;
  size_t i = 0;
  // The exit is tested after adding the paragraph, so an empty text gives one empty line, and so
  // does whatever follows a final line break.
  for (;;) {
    const size_t fin = std::min(saltos.find('\n', i), saltos.size());
    PartirParrafo(SinEspaciosALosLados(saltos.substr(i, fin - i)), ancho, mide, lineas);
    if (fin >= saltos.size()) break;
    i = fin + 1;
  }
  return lineas;
}

CajaDibujada DibujaCaja(const Caja& caja, const MideTexto& mide) {
  const std::vector<std::string> lineas = PartirEnLineas(caja.texto, kAnchoTexto, mide);
  CajaDibujada d;
  Panel& p = d.panel;
  p.ancho = kAnchoCaja;
  const int ytexto = kMargen / 2 + kAltoTitulo;
  // The height grows with the text: two lines put the buttons at 48 + 36 + 24 = 108 and make the
  // box 160 high.
  const int ybotones = ytexto + static_cast<int>(lineas.size()) * kAltoLinea + kMargen;
  p.alto = ybotones + kAltoBoton + kMargen;
  // Un filo verde la separa del panel que pueda tener debajo, del mismo gris.
  p.fondo = kVerde;
  p.recuadros.push_back({kFilo, kFilo, p.ancho - 2 * kFilo, p.alto - 2 * kFilo, kGris});
  p.etiquetas.push_back(
      {SinEspaciosALosLados(caja.titulo), kMargen, kMargen / 2, kVerde, Letra::Grande});
  for (size_t i = 0; i < lineas.size(); ++i) {
    p.etiquetas.push_back(
        {lineas[i], kMargen, ytexto + static_cast<int>(i) * kAltoLinea, kBlanco, Letra::Pequena});
  }
  // Los botones, a la derecha como en el selector.
  const int n = static_cast<int>(caja.botones.size());
  // Two buttons start at 480 - 24 - 220 - 16 = 220 and the second ends at 456, right at the
  // margin.
  int x = kAnchoCaja - kMargen - n * kAnchoBoton - (n - 1) * kEntreBotones;
  for (int b = 0; b < n; ++b, x += kAnchoBoton + kEntreBotones) {
    const Recuadro boton{x, ybotones, kAnchoBoton, kAltoBoton, kVerde};
    if (b == caja.elegido) {
      // Goes in before the button, which then covers its middle and leaves just the frame in view.
      p.recuadros.push_back({x - kMarcoFoco, ybotones - kMarcoFoco, kAnchoBoton + 2 * kMarcoFoco,
                             kAltoBoton + 2 * kMarcoFoco, kBlanco});
    }
    p.recuadros.push_back(boton);
    const std::string& texto = caja.botones[b];
    p.etiquetas.push_back({texto, x + (kAnchoBoton - mide(texto, Letra::Pequena)) / 2, ybotones + 6,
                           kOscuro, Letra::Pequena});
    // Same order as caja.botones, since AtiendeCaja uses one index for both.
    d.botones.push_back(boton);
  }
  return d;
}

int AtiendeCaja(Caja& caja, const CajaDibujada& dibujada, const Pulsacion& p) {
  const int n = static_cast<int>(caja.botones.size());
  // Closing, like Escape below, answers with the last button, so the order of the buttons matters.
  if (p.salir) return n - 1;
  if (p.clic) {
    for (int b = 0; b < n; ++b) {
      const Recuadro& r = dibujada.botones[b];
      if (p.x >= r.x && p.x < r.x + r.ancho && p.y >= r.y && p.y < r.y + r.alto) return b;
    }
    // A click outside the buttons changes nothing and the box stays open.
    return -1;
  }
  // The arrows stop at the ends, while the tab wraps. Going back adds n - 1 so the remainder is
  // never negative: with 3 buttons, 0 goes to 2.
  switch (p.tecla) {
    case VK_RETURN:
    case VK_SPACE: return caja.elegido;
    case VK_ESCAPE: return n - 1;
    case VK_LEFT: caja.elegido = std::max(0, caja.elegido - 1); return -1;
    case VK_RIGHT: caja.elegido = std::min(n - 1, caja.elegido + 1); return -1;
    // El tabulador da la vuelta, como en cualquier caja de diálogo; con Mayús, hacia atrás.
    case VK_TAB: caja.elegido = (caja.elegido + (p.mayusculas ? n - 1 : 1)) % n; return -1;
    default: break;
  }
  // La inicial de un botón lo elige: S de «Sí», N de «No», A de «Aceptar».
  for (int b = 0; b < n; ++b) {
    // Compares the label's first byte with the key code, which for letters is the ASCII capital.
    // If two labels share an initial, the first one wins.
    if (p.tecla != 0 && !caja.botones[b].empty() && caja.botones[b][0] == p.tecla) return b;
  }
  return -1;
}

// Takes the box by value, so moving the focus does not alter the caller's copy.
int ContestaCaja(Caja caja, Composicion& composicion, const MideTexto& mide,
                 const std::function<void()>& presenta, const std::function<Pulsacion()>& espera) {
  int elegido = -1;
  while (elegido < 0) {
    const CajaDibujada dibujada = DibujaCaja(caja, mide);
    // The panel lives for one pass only, so its address is handed over anew each time and
    // withdrawn after the loop.
    composicion.PonCaja(&dibujada.panel);
    presenta();
    elegido = AtiendeCaja(caja, dibujada, espera());
  }
  composicion.PonCaja(nullptr);
  return elegido;
}

}  // namespace velmora
