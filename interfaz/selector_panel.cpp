// El panel del selector: título, carpeta, lista, filtro, campo del nombre y botones.
#include "interfaz/selector_panel.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

#include "platform/utf8.h"

namespace velmora {

namespace fs = std::filesystem;

namespace {

using plataforma::Etiqueta;
using plataforma::Letra;
using plataforma::Recuadro;

constexpr uint32_t kVerde = 0x00C000, kBlanco = 0xFFFFFF, kGris = 0xC0C0C0;
constexpr uint32_t kOscuro = 0x202020, kFondoLista = 0x303030;

// La geometría, la misma para dibujar y para los clics.
constexpr int kMargen = 16;
constexpr int kAltoFila = 20;
constexpr Recuadro kLista{kMargen, 72, kAnchoSelector - 2 * kMargen, kFilasSelector* kAltoFila + 8,
                          kFondoLista};
constexpr int kPrimeraFilaY = kLista.y + 4;
constexpr int kAltoFilas = kFilasSelector * kAltoFila;
// La barra de la lista, cuando no cabe entera: el carril a la derecha de las filas.
constexpr Recuadro kCarril{kLista.x + kLista.ancho - 16, kPrimeraFilaY, 12, kAltoFilas, kOscuro};
constexpr int kPulgarMinimo = 20;
constexpr Recuadro kCampoNombre{88, 348, kAnchoSelector - kMargen - 88, 24, kOscuro};
constexpr Recuadro kBotonAceptar{kAnchoSelector - 2 * kMargen - 220, 388, 110, 28, kVerde};
constexpr Recuadro kBotonCancelar{kAnchoSelector - kMargen - 110, 388, 110, 28, kVerde};

// Letras que caben en una línea de letra pequeña, y lo que mide una más o menos.
constexpr size_t kLetrasFila = 62;
constexpr size_t kLetrasNombre = 52;
constexpr int kAnchoLetra = 7;
constexpr int kYCuenta = 20;  // en la línea del título

bool Dentro(const Recuadro& r, int x, int y) {
  return x >= r.x && x < r.x + r.ancho && y >= r.y && y < r.y + r.alto;
}

// De un reciente, «, en CARPETA» si no es de la carpeta a la vista.
std::string DondeEsta(const EntradaSelector& entrada, const Selector& s) {
  const fs::path carpeta = fs::path(entrada.reciente).parent_path();
  return carpeta.lexically_normal() == s.carpeta ? "" : ", en " + carpeta.string();
}

bool ConBarra(const Selector& s) { return static_cast<int>(s.entradas.size()) > kFilasSelector; }

// El pulgar de la barra: su alto y dónde empieza, según la parte de la lista a la vista.
struct Pulgar {
  int y, alto;
};
Pulgar PulgarDe(const Selector& s) {
  const int total = static_cast<int>(s.entradas.size());
  const int alto = std::max(kPulgarMinimo, kAltoFilas * kFilasSelector / std::max(1, total));
  const int ultima = UltimaPrimera(s);
  // En 64 bits: con millones de entradas, recorrido por primera no cabe en un int.
  const int64_t recorrido = kCarril.alto - alto;
  const int y = kCarril.y + (ultima > 0 ? static_cast<int>(recorrido * s.primera / ultima) : 0);
  return {y, alto};
}

// Pone la vista de modo que el pulgar empiece en y (en píxeles del panel).
void PulgarA(Selector& s, int y) {
  const int recorrido = kCarril.alto - PulgarDe(s).alto;
  if (recorrido <= 0) return;
  const double parte = static_cast<double>(y - kCarril.y) / recorrido;
  s.primera = 0;
  DesplazaVista(s, static_cast<int>(std::lround(parte * UltimaPrimera(s))));
}

// Como mucho maximo letras (los bytes mal formados, como «�»); si sobran se quitan por el
// principio o por el final, con «…».
std::string Recorta(const std::string& texto, size_t maximo, bool porelprincipio) {
  const std::vector<std::string> letras = plataforma::LetrasUTF8(texto);
  const size_t desde = letras.size() > maximo && porelprincipio ? letras.size() - maximo + 1 : 0;
  const size_t hasta = letras.size() > maximo && !porelprincipio ? maximo - 1 : letras.size();
  std::string recortado = desde > 0 ? "…" : "";
  for (size_t i = desde; i < hasta; ++i) recortado += letras[i];
  if (hasta < letras.size()) recortado += "…";
  return recortado;
}

int AnchoAproximado(const std::string& texto) {
  return static_cast<int>(plataforma::LetrasUTF8(texto).size()) * kAnchoLetra;
}

void PonBoton(plataforma::Panel& panel, const Recuadro& boton, const std::string& texto) {
  panel.recuadros.push_back(boton);
  panel.etiquetas.push_back({texto, boton.x + (boton.ancho - AnchoAproximado(texto)) / 2,
                             boton.y + 6, kOscuro, Letra::Pequena});
}

// El campo del nombre; marcado, el texto va sobre verde, como lo que se sustituirá.
void PonNombre(plataforma::Panel& panel, const Selector& s) {
  const std::string texto = Recorta(s.nombre, kLetrasNombre, true);
  const int x = kCampoNombre.x + 6, y = kCampoNombre.y + 5;
  if (s.nombremarcado) {
    const int ancho = std::min(AnchoAproximado(texto) + 6, kCampoNombre.ancho - 4);
    panel.recuadros.push_back({x - 3, kCampoNombre.y + 3, ancho, kCampoNombre.alto - 6, kVerde});
    panel.etiquetas.push_back({texto, x, y, kOscuro, Letra::Pequena});
  } else {
    panel.etiquetas.push_back({texto + "_", x, y, kVerde, Letra::Pequena});
  }
}

}  // namespace

plataforma::Panel PanelSelector(const Selector& s) {
  const bool abrir = s.modo == ModoSelector::Abrir;
  plataforma::Panel panel;
  panel.ancho = kAnchoSelector;
  panel.alto = kAltoSelector;
  panel.recuadros.push_back(kLista);
  panel.recuadros.push_back(kCampoNombre);

  auto& e = panel.etiquetas;
  e.push_back({abrir ? "Cargar instantánea" : "Grabar instantánea", kMargen + 8, 12, kVerde,
               Letra::Grande});
  e.push_back({"Carpeta: " + Recorta(s.carpeta.string(), kLetrasFila - 9, true), kMargen + 8, 50,
               kBlanco, Letra::Pequena});

  const int ultima = std::min(static_cast<int>(s.entradas.size()), s.primera + kFilasSelector);
  const int anchofila = (ConBarra(s) ? kCarril.x - 2 : kLista.x + kLista.ancho - 2) - kLista.x - 2;
  for (int i = s.primera; i < ultima; ++i) {
    const EntradaSelector& entrada = s.entradas[i];
    const int y = kPrimeraFilaY + (i - s.primera) * kAltoFila;
    uint32_t color = entrada.carpeta ? kBlanco : kVerde;
    if (i == s.resaltada) {
      panel.recuadros.push_back({kLista.x + 2, y, anchofila, kAltoFila, kVerde});
      color = kOscuro;
    }
    const std::string texto =
        entrada.nombre == ".."     ? "../  (carpeta de arriba)"
        : entrada.carpeta          ? entrada.nombre + "/"
        : !entrada.reciente.empty() ? entrada.nombre + "  (reciente" + DondeEsta(entrada, s) + ")"
                                    : entrada.nombre;
    e.push_back({Recorta(texto, kLetrasFila, false), kLista.x + 8, y + 3, color, Letra::Pequena});
  }
  if (!s.legible) {
    e.push_back({"No se puede leer esta carpeta.", kLista.x + 8,
                 kPrimeraFilaY + static_cast<int>(s.entradas.size()) * kAltoFila + 3, kGris,
                 Letra::Pequena});
  }
  if (ConBarra(s)) {
    const Pulgar pulgar = PulgarDe(s);
    panel.recuadros.push_back(kCarril);
    panel.recuadros.push_back({kCarril.x + 1, pulgar.y, kCarril.ancho - 2, pulgar.alto, kGris});
    // A la derecha de la línea del título, que deja sitio para cualquier cuenta.
    const std::string cuenta = std::to_string(s.primera + 1) + "-" + std::to_string(ultima) +
                               " de " + std::to_string(s.entradas.size());
    e.push_back({cuenta, kAnchoSelector - kMargen - AnchoAproximado(cuenta), kYCuenta, kGris,
                 Letra::Pequena});
  }

  e.push_back({abrir ? kFiltroAbrir : kFiltroGrabar, kMargen + 8, kLista.y + kLista.alto + 4,
               kBlanco, Letra::Pequena});
  e.push_back({"Nombre:", kMargen + 8, kCampoNombre.y + 5, kBlanco, Letra::Pequena});
  PonNombre(panel, s);

  PonBoton(panel, kBotonAceptar, abrir ? "Abrir" : "Grabar");
  PonBoton(panel, kBotonCancelar, "Cancelar");
  if (!s.aviso.empty()) {
    e.push_back({s.aviso, kMargen + 8, 426, kBlanco, Letra::Pequena});
  } else {
    e.push_back({"Flechas: elegir    Intro: aceptar    Esc: cancelar", kMargen + 8, 426, kGris,
                 Letra::Pequena});
  }
  return panel;
}

Paso AtiendeClic(Selector& s, int x, int y) {
  s.agarre = -1;
  if (ConBarra(s) && Dentro(kCarril, x, y)) {
    // En el pulgar se coge por donde se pincha; fuera de él, la lista salta a ese punto y el
    // pulgar queda cogido por su mitad.
    Pulgar pulgar = PulgarDe(s);
    if (y < pulgar.y || y >= pulgar.y + pulgar.alto) {
      PulgarA(s, y - pulgar.alto / 2);
      pulgar = PulgarDe(s);
    }
    s.agarre = y - pulgar.y;
    return {};
  }
  if (Dentro(kBotonAceptar, x, y)) return Acepta(s);
  if (Dentro(kBotonCancelar, x, y)) return {Paso::Tipo::Cancelado, {}};
  if (Dentro(kLista, x, y) && y >= kPrimeraFilaY && y < kPrimeraFilaY + kAltoFilas) {
    return PulsaFila(s, s.primera + (y - kPrimeraFilaY) / kAltoFila);
  }
  return {};
}

Paso AtiendeRaton(Selector& s, const plataforma::Pulsacion& p) {
  if (p.clic) return AtiendeClic(s, p.x, p.y);
  if (p.arrastre && s.agarre >= 0) PulgarA(s, p.y - s.agarre);
  if (p.rueda != 0) DesplazaVista(s, -p.rueda * kFilasRueda);
  return {};
}

}  // namespace velmora
