#include "interfaz/menu.h"

namespace velmora {

namespace {

using plataforma::Letra;

constexpr uint32_t kVerde = 0x00C000, kGris = 0xC0C0C0, kBlanco = 0xFFFFFF;
constexpr int kIzquierda = 24;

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
  entrada("1  CARGAR", 40);
  entrada("2  GRABAR", 96);
  entrada(etiquetacartucho, 152);
  entrada("4  ZX Spectrum", 208);
  entrada("5  Volver", 264);
  entrada(pantallacompleta ? "6  Ventana" : "6  Pantalla", 320, ventanaposible ? kVerde : kGris);
  entrada("0  SALIR", 376);
  panel.etiquetas.push_back({"Tirvano v1.4", 168, 432, kBlanco, Letra::Pequena});
  return panel;
}

char EntradaDelMenu(const plataforma::Pulsacion& pulsacion) {
  const char tecla = pulsacion.texto.size() == 1 ? pulsacion.texto[0] : '\0';
  return tecla >= '0' && tecla <= '6' ? tecla : '\0';
}

}  // namespace velmora
