#include "platform/web/plataforma_web.h"

#include <emscripten.h>
#include <emscripten/html5.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <utility>

#include "interfaz/caja.h"
#include "interfaz/nota.h"
#include "io/teclado.h"
#include "io/teclas_virtuales.h"
#include "platform/utf8.h"
#include "platform/web/inflador_web.h"
#include "platform/web/teclas_web.h"

namespace velmora::plataforma {

// La plataforma de la página, para los manejadores de sus sucesos.
PlataformaWeb* activa = nullptr;

namespace {

// Cada cuánto, como mucho, se cede al navegador aunque la máquina no espere (al cargar deprisa).
constexpr double kMsSinCeder = 30;
// Cuánto hay que mover la palanca (de 1) para que cuente como una dirección, como en la ventana.
constexpr double kZonaMuerta = 12000.0 / 32767.0;

EM_BOOL TeclaAbajo(int, const EmscriptenKeyboardEvent* e, void*) {
  return activa != nullptr && activa->AlPulsar(e->code, e->key, e->shiftKey, e->repeat);
}
EM_BOOL TeclaArriba(int, const EmscriptenKeyboardEvent* e, void*) {
  if (activa != nullptr) activa->AlSoltar(e->code);
  return TeclaVirtualWeb(e->code) != 0;
}
EM_BOOL SinFoco(int, const EmscriptenFocusEvent*, void*) {
  if (activa != nullptr) activa->AlPerderElFoco();
  return false;
}

}  // namespace

EM_JS(void, velmora_entrega_sonido, (const uint8_t* muestras, int cuantas, int canales), {
  Module.velmora.sonido.entrega(HEAPU8.subarray(muestras, muestras + cuantas * canales), canales);
});
EM_JS(void, velmora_pon_titulo, (const char* titulo), {
  document.title = UTF8ToString(titulo);
});
EM_JS(void, velmora_pantalla_completa, (int si), { Module.velmora.pantallacompleta(!!si); });
EM_JS(int, velmora_lienzo_cambiado, (), {
  const v = Module.velmora;
  const cambiado = v.cambiado;
  v.cambiado = false;
  return cambiado;
});
EM_JS(void, velmora_publica, (double cuadro, double ocupado), {
  Module.velmora.publica(cuadro, ocupado);
});
EM_JS(void, velmora_pon_volumen, (double parte), { Module.velmora.sonido.ponVolumen(parte); });
EM_JS(int, velmora_captura, (const char* ruta), { return Module.velmora.captura(UTF8ToString(ruta)); });
EM_JS(void, velmora_abre_selector, (), { Module.velmora.abreSelector(); });
EM_JS(int, velmora_selector_contesto, (), { return Module.velmora.eleccion !== null; });
EM_JS(char*, velmora_toma_texto, (int cual), {
  const v = Module.velmora;
  let texto = "";
  if (cual == 0) {
    texto = v.eleccion || "";
    v.eleccion = null;
  } else {
    texto = v.soltados.pop() || "";
    v.soltados.length = 0;
  }
  return texto ? allocateUTF8(texto) : 0;
});

PlataformaWeb::PlataformaWeb() {
  activa = this;
  // Las teclas, de toda la página sin tener que pinchar antes en ella.
  emscripten_set_keydown_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, this, true, TeclaAbajo);
  emscripten_set_keyup_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, this, true, TeclaArriba);
  emscripten_set_blur_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, this, true, SinFoco);
  ultimacesion_ = iniciomedida_ = emscripten_get_now();
  PonInflador(InflaEnElNavegador);  // las CSW en Z-RLE y las páginas de .szx comprimidas
}

PlataformaWeb::~PlataformaWeb() { activa = nullptr; }

uint32_t PlataformaWeb::HoraMs() { return static_cast<uint32_t>(emscripten_get_now()); }

void PlataformaWeb::Duerme(uint32_t ms) {
  const double antes = emscripten_get_now();
  ocupado_ += antes - ultimacesion_;
  emscripten_sleep(ms);  // cede al navegador: pinta, suena y atiende las teclas
  ultimacesion_ = emscripten_get_now();
  // Lo ocupado, en cada segundo.
  if (ultimacesion_ - iniciomedida_ >= 1000) {
    medido_ = ocupado_ / (ultimacesion_ - iniciomedida_);
    ocupado_ = 0;
    iniciomedida_ = ultimacesion_;
  }
}

void PlataformaWeb::CedeSiHaceFalta() {
  if (emscripten_get_now() - ultimacesion_ >= kMsSinCeder) Duerme(0);
}

bool PlataformaWeb::AlPulsar(const char* codigo, const char* texto, bool mayusculas,
                             bool repetida) {
  const uint8_t tecla = TeclaVirtualWeb(codigo);
  // El texto, si la tecla escribe una sola letra («a», «ñ», «/»), no «Enter» ni «Shift».
  const std::string escrito = texto;
  const bool escribe = LetrasUTF8(escrito).size() == 1 && static_cast<uint8_t>(escrito[0]) >= 0x20;
  if (tecla != 0) {
    pulsada_[tecla] = true;
    sinleer_[tecla] = true;
  }
  if (tecla == 0 && !escribe) return false;
  Suceso s;
  s.pulsacion.tecla = tecla;
  if (escribe) s.pulsacion.texto = escrito;
  s.pulsacion.mayusculas = mayusculas;
  s.repetida = repetida;
  sucesos_.push_back(std::move(s));
  // La acción del navegador de cada tecla que se usa no ocurre (F5 no recarga, F1 no pide
  // ayuda, la barra no corre la página); lo que sólo escribe, sólo con un panel abierto.
  return tecla != 0 || composicion_.HayPanel();
}

void PlataformaWeb::AlSoltar(const char* codigo) {
  const uint8_t tecla = TeclaVirtualWeb(codigo);
  if (tecla == 0) return;
  pulsada_[tecla] = false;
  retenidas_.Suelta(tecla);
}

void PlataformaWeb::AlPerderElFoco() { pulsada_.fill(false); }

void PlataformaWeb::AlRaton(double x, double y, bool clic, bool arrastre, int rueda) {
  if (!composicion_.HayPanel()) return;
  int ancho = 0, alto = 0;
  dibujo_.Tamano(ancho, alto);
  Suceso s;
  composicion_.PuntoDelPanel(ancho, alto, x, y, s.pulsacion.x, s.pulsacion.y);
  s.pulsacion.clic = clic;
  s.pulsacion.arrastre = arrastre;
  s.pulsacion.rueda = rueda;
  sucesos_.push_back(std::move(s));
}

void PlataformaWeb::AlCambiarLaForma(bool pantallacompleta) {
  formadefuera_ = pantallacompleta ? 1 : 0;
  // Un panel abierto (el menú) se entera en el acto: una pulsación de nada lo despierta.
  if (composicion_.HayPanel()) sucesos_.emplace_back();
}

bool PlataformaWeb::FormaDeFuera(bool& pantallacompleta) {
  if (formadefuera_ < 0) return false;
  pantallacompleta = formadefuera_ == 1;
  formadefuera_ = -1;
  return true;
}

void PlataformaWeb::PonVolumen(int porcentaje) {
  velmora_pon_volumen(std::clamp(porcentaje, 0, 100) / 100.0);
}

bool PlataformaWeb::Captura(const std::string& ruta, std::string& motivo) {
  if (velmora_captura(ruta.c_str()) != 0) return true;
  motivo = "el navegador no da la imagen del lienzo";
  return false;
}

void PlataformaWeb::LeeMandos(Teclado& teclado) {
  if (emscripten_sample_gamepad_data() != EMSCRIPTEN_RESULT_SUCCESS) return;
  const int n = emscripten_get_num_gamepads();
  for (int i = 0; i < n; ++i) {
    EmscriptenGamepadEvent e{};
    if (emscripten_get_gamepad_status(i, &e) != EMSCRIPTEN_RESULT_SUCCESS || !e.connected) continue;
    const auto boton = [&](int b) { return b < e.numButtons && e.digitalButton[b]; };
    const double x = e.numAxes > 0 ? e.axis[0] : 0, y = e.numAxes > 1 ? e.axis[1] : 0;
    // La distribución estándar: 0 a 3 los de la cara, 12 a 15 la cruceta.
    auto& p = teclado.pulsada;
    p[VK_GAMEPAD_A] = p[VK_GAMEPAD_A] || boton(0);
    p[VK_GAMEPAD_B] = p[VK_GAMEPAD_B] || boton(1);
    p[VK_GAMEPAD_X] = p[VK_GAMEPAD_X] || boton(2);
    p[VK_GAMEPAD_Y] = p[VK_GAMEPAD_Y] || boton(3);
    p[VK_GAMEPAD_DPAD_UP] = p[VK_GAMEPAD_DPAD_UP] || boton(12) || y < -kZonaMuerta;
    p[VK_GAMEPAD_DPAD_DOWN] = p[VK_GAMEPAD_DPAD_DOWN] || boton(13) || y > kZonaMuerta;
    p[VK_GAMEPAD_DPAD_LEFT] = p[VK_GAMEPAD_DPAD_LEFT] || boton(14) || x < -kZonaMuerta;
    p[VK_GAMEPAD_DPAD_RIGHT] = p[VK_GAMEPAD_DPAD_RIGHT] || boton(15) || x > kZonaMuerta;
  }
}

void PlataformaWeb::AtiendeMensajes(Teclado& teclado) {
  CedeSiHaceFalta();
  sucesos_.clear();  // con la máquina en marcha, las teclas llegan por su estado
  for (size_t i = 0; i < pulsada_.size(); ++i) {
    teclado.pulsada[i] = pulsada_[i] || sinleer_[i];
  }
  sinleer_.fill(false);
  retenidas_.Filtra(teclado.pulsada);
  LeeMandos(teclado);
  AplicaMando(modomando_, teclado);
  velmora_publica(cuadro_ != nullptr ? static_cast<double>(*cuadro_) : 0, medido_);
}

void PlataformaWeb::Presenta() { composicion_.Compone(dibujo_); }

void PlataformaWeb::MuestraCuadro(const uint8_t* mapa, const MapaBorde& borde) {
  // Una forma igual a la que ya se ve no se vuelve a pintar, salvo que el lienzo cambie.
  const bool cambio = composicion_.Refresca(mapa, borde);
  if (velmora_lienzo_cambiado() || cambio) Presenta();
}

void PlataformaWeb::PonTitulo(const std::string& titulo) {
  velmora_pon_titulo(UTF8Valido(titulo).c_str());
}

void PlataformaWeb::PonModo(bool pantallacompleta) {
  // La página tiene la forma de la pantalla completa en cualquier tamaño; la entrada 6 del
  // menú pide o deja la pantalla completa del navegador.
  velmora_pantalla_completa(pantallacompleta);
  Presenta();
}

void PlataformaWeb::TamanoEscritorio(int& ancho, int& alto) {
  // La pantalla completa del navegador siempre se puede pedir.
  ancho = std::max(EM_ASM_INT({ return screen.width; }), 1024);
  alto = std::max(EM_ASM_INT({ return screen.height; }), 768);
}

bool PlataformaWeb::AbreSonido(std::string&) {
  // El contexto de Web Audio lo abre la página con la primera tecla o el primer clic, como
  // piden los navegadores; hasta entonces el sonido se pierde.
  return true;
}

void PlataformaWeb::EntregaSonido(const uint8_t* muestras, int cuantas) {
  if (cuantas > 0) velmora_entrega_sonido(muestras, cuantas, 1);
}

void PlataformaWeb::EntregaSonidoEstereo(const uint8_t*, const uint8_t* parejas, int cuantas) {
  if (cuantas > 0) velmora_entrega_sonido(parejas, cuantas, 2);
}

void PlataformaWeb::EscribeConsola(uint8_t caracter) {
  std::fputc(caracter, stdout);
  if (caracter == '\n') std::fflush(stdout);
}

void PlataformaWeb::RetieneLasPulsadas() { retenidas_.Retiene(pulsada_); }

int PlataformaWeb::MuestraCaja(Caja caja) {
  const MideTexto mide = [this](const std::string& texto, Letra letra) {
    return dibujo_.Ancho(texto, letra);
  };
  const int elegido = ContestaCaja(
      std::move(caja), composicion_, mide, [this] { Presenta(); }, [this] { return Espera(true); });
  RetieneLasPulsadas();
  Presenta();
  return elegido;
}

void PlataformaWeb::Aviso(const std::string& texto, const std::string& titulo, Icono) {
  std::fprintf(stderr, "%s: %s\n", titulo.c_str(), SaltosDeLinea(texto).c_str());
  MuestraCaja({titulo, texto, {"Aceptar"}});
}

bool PlataformaWeb::Pregunta(const std::string& texto, const std::string& titulo,
                             bool noporomision) {
  return MuestraCaja({titulo, texto, {"Sí", "No"}, noporomision ? 1 : 0}) == 0;
}

void PlataformaWeb::MuestraPanel(const Panel* panel) {
  composicion_.PonPanel(panel);
  // Las teclas que siguen pulsadas (la que lo ha cerrado) no han de llegar a la máquina.
  if (panel == nullptr) RetieneLasPulsadas();
  Presenta();
}

void PlataformaWeb::MuestraNota(const Panel* nota) {
  composicion_.PonNota(nota);
  Presenta();
}

Pulsacion PlataformaWeb::Espera(bool enunacaja) {
  for (;;) {
    while (!sucesos_.empty()) {
      Suceso s = std::move(sucesos_.front());
      sucesos_.pop_front();
      const uint8_t tecla = s.pulsacion.tecla;
      // Lo que se repite por seguir pulsado desde antes (el Escape que abrió el menú, el Intro
      // que cerró una caja) no cuenta.
      if (s.repetida && (enunacaja || tecla == VK_ESCAPE || retenidas_.Retenida(tecla))) continue;
      return s.pulsacion;
    }
    if (velmora_lienzo_cambiado()) Presenta();
    Duerme(10);
  }
}

bool PlataformaWeb::AbreConElDelSistema(std::string& ruta) {
  ruta.clear();
  velmora_abre_selector();
  // Hasta que el navegador conteste (un fichero, o cancelar), y Escape también cancela.
  while (!velmora_selector_contesto()) {
    const bool escape = std::any_of(sucesos_.begin(), sucesos_.end(), [](const Suceso& s) {
      return s.pulsacion.tecla == VK_ESCAPE && !s.repetida;
    });
    sucesos_.clear();
    if (escape) break;
    Duerme(20);
  }
  if (char* elegido = velmora_toma_texto(0)) {
    ruta = elegido;
    std::free(elegido);
  }
  RetieneLasPulsadas();
  return true;
}

std::string PlataformaWeb::TomaFicheroSoltado() {
  std::string ruta;
  if (char* soltado = velmora_toma_texto(1)) {
    ruta = soltado;
    std::free(soltado);
  }
  return ruta;
}

void PlataformaWeb::Termina() {
  const std::string texto = "Velmora ha terminado: vuelva a cargar la página para empezar otra vez.";
  const Panel nota = PanelPista(texto, dibujo_.Ancho(texto, Letra::Pequena));
  composicion_.PonNota(&nota);
  Presenta();
  EM_ASM({ Module.velmora.acabado = true; });
}

}  // namespace velmora::plataforma

// El ratón en el lienzo, en sus píxeles (desde la página).
extern "C" EMSCRIPTEN_KEEPALIVE void velmora_raton(double x, double y, int clic, int arrastre,
                                                   int rueda) {
  using velmora::plataforma::activa;
  if (activa != nullptr) activa->AlRaton(x, y, clic != 0, arrastre != 0, rueda);
}

// La pantalla completa del navegador ha cambiado (también con su propio Escape).
extern "C" EMSCRIPTEN_KEEPALIVE void velmora_forma(int pantallacompleta) {
  using velmora::plataforma::activa;
  if (activa != nullptr) activa->AlCambiarLaForma(pantallacompleta != 0);
}
