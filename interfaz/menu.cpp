#include "interfaz/menu.h"

#include "io/teclas_virtuales.h"

namespace velmora {

namespace {

using plataforma::Letra;

constexpr uint32_t kVerde = 0x00C000, kGris = 0xC0C0C0, kBlanco = 0xFFFFFF;
constexpr int kIzquierda = 24;

// Las entradas por orden, con su tecla y lo alto de su etiqueta; cada una atiende al ratón en
// una franja de todo el ancho del panel, de 8 píxeles por encima de su etiqueta a la siguiente.
struct Entrada {
  char tecla;
  int y;
};
constexpr Entrada kEntradas[] = {{'1', 40},  {'2', 96},  {'3', 152}, {'4', 208},
                                 {'5', 264}, {'6', 320}, {'0', 376}};
constexpr int kAltoFranja = 56;

char EntradaEn(int x, int y) {
  if (x < 0 || x >= kAnchoMenu) return '\0';
  for (const Entrada& e : kEntradas) {
    if (y >= e.y - 8 && y < e.y - 8 + kAltoFranja) return e.tecla;
  }
  return '\0';
}

}  // namespace

plataforma::Panel PanelDelMenu(const std::string& etiquetacartucho, bool pantallacompleta,
                               bool ventanaposible) {
  plataforma::Panel panel;
  panel.ancho = kAnchoMenu;
  panel.alto = kAltoMenu;
  panel.fondo = 0x404040;
  const auto entrada = [&](const std::string& texto, int y, uint32_t color = kVerde) {
    panel.etiquetas.push_back({texto, kIzquierda, y, color, Letra::Grande});
  };
  entrada("1  CARGAR", kEntradas[0].y);
  entrada("2  GRABAR", kEntradas[1].y);
  entrada(etiquetacartucho, kEntradas[2].y);
  entrada("4  ZX Spectrum", kEntradas[3].y);
  entrada("5  Volver", kEntradas[4].y);
  entrada(pantallacompleta ? "6  Ventana" : "6  Pantalla", kEntradas[5].y,
          ventanaposible ? kVerde : kGris);
  entrada("0  SALIR", kEntradas[6].y);
  panel.etiquetas.push_back({"Tirvano v1.4", 168, 432, kBlanco, Letra::Pequena});
  return panel;
}

char EntradaDelMenu(const plataforma::Pulsacion& pulsacion) {
  if (pulsacion.clic) return EntradaEn(pulsacion.x, pulsacion.y);
  if (pulsacion.tecla == VK_ESCAPE || pulsacion.texto == "\x1b") return '5';
  const char tecla = pulsacion.texto.size() == 1 ? pulsacion.texto[0] : '\0';
  return tecla >= '0' && tecla <= '6' ? tecla : '\0';
}

}  // namespace velmora
