#include "platform/sdl/plataforma_sdl.h"

#include <SDL2/SDL_ttf.h>

#include <algorithm>
#include <chrono>
#include <cstdio>

#include "interfaz/nota.h"
#include "io/teclado.h"
#include "io/teclas_virtuales.h"
#include "platform/sdl/dibujo_sdl.h"
#include "platform/sdl/icono.h"
#include "platform/sdl/letras.h"
#include "platform/sdl/mandos_sdl.h"
#include "platform/sdl/teclas_sdl.h"
#include "platform/senales.h"
#include "platform/utf8.h"

namespace velmora::plataforma {

namespace {

// Sin pantalla, SDL se conforma con un controlador que no enseña nada: el programa correría a
// ciegas y esperaría en cajas que nadie ve. Ese controlador sólo vale si se pide a propósito.
bool HayPantalla() {
  const char* controlador = SDL_GetCurrentVideoDriver();
  const char* pedido = SDL_getenv("SDL_VIDEODRIVER");
  if (controlador == nullptr) return false;
  if (pedido != nullptr && *pedido != '\0') return true;
  for (const char* invisible : {"offscreen", "dummy", "evdev"}) {
    if (SDL_strcmp(controlador, invisible) == 0) return false;
  }
  return true;
}

// Por qué no hay pantalla: no se dice cuál, o la que se dice no contesta.
std::string QueFaltaDePantalla() {
  for (const char* variable : {"WAYLAND_DISPLAY", "DISPLAY"}) {
    const char* valor = SDL_getenv(variable);
    if (valor != nullptr && *valor != '\0') {
      return std::string("no se llega a la pantalla «") + valor + "» (" + variable + ")";
    }
  }
  return "no hay pantalla (no están puestas DISPLAY ni WAYLAND_DISPLAY)";
}

}  // namespace

std::unique_ptr<PlataformaSDL> PlataformaSDL::Crea(std::string& error) {
  // Las señales son nuestras (véase senales.h); cerrar la ventana no es salir.
  SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
  SDL_SetHint(SDL_HINT_QUIT_ON_LAST_WINDOW_CLOSE, "0");
  SDL_SetHint(SDL_HINT_VIDEO_MINIMIZE_ON_FOCUS_LOSS, "0");
  if (SDL_Init(SDL_INIT_VIDEO) != 0 || TTF_Init() != 0) {
    error = SDL_GetError();
    SDL_Quit();
    return nullptr;
  }
  if (!HayPantalla()) {
    error = QueFaltaDePantalla() + "; sin pantalla, el programa sólo corre con --sin-ventana.";
    TTF_Quit();
    SDL_Quit();
    return nullptr;
  }
  InstalaSenales();
  SDL_EventState(SDL_DROPFILE, SDL_ENABLE);  // soltar un fichero en la ventana lo abre
  std::unique_ptr<PlataformaSDL> p(new PlataformaSDL);
  p->ventana_ = SDL_CreateWindow("Velmora", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                 kForm12.ancho, kForm12.alto, SDL_WINDOW_HIDDEN);
  if (p->ventana_ != nullptr) p->pintor_ = SDL_CreateRenderer(p->ventana_, -1, 0);
  if (p->ventana_ != nullptr && p->pintor_ == nullptr) {
    p->pintor_ = SDL_CreateRenderer(p->ventana_, -1, SDL_RENDERER_SOFTWARE);
  }
  if (p->pintor_ == nullptr) {
    error = SDL_GetError();
    return nullptr;
  }
  // El icono de la ventana, el mismo que el de la instalación.
  if (SDL_Surface* icono = DibujaIcono(FiguraDelIcono(TextoSprites()), 64)) {
    SDL_SetWindowIcon(p->ventana_, icono);
    SDL_FreeSurface(icono);
  }
  p->dibujo_ = std::make_unique<DibujoSDL>(p->pintor_, nullptr);
  p->mandos_ = std::make_unique<MandosSDL>();  // las letras, con el primer panel
  return p;
}

PlataformaSDL::~PlataformaSDL() {
  if (sonido_ != 0) SDL_CloseAudioDevice(sonido_);
  mandos_.reset();  // antes que SDL_Quit, que cierra los mandos por su cuenta
  dibujo_.reset();
  letras_.reset();
  if (pintor_ != nullptr) SDL_DestroyRenderer(pintor_);
  if (ventana_ != nullptr) SDL_DestroyWindow(ventana_);
  TTF_Quit();
  SDL_Quit();
}

bool PlataformaSDL::AtiendeSuceso(const SDL_Event& suceso) {
  if (suceso.type == SDL_QUIT) {  // el fin de la sesión; las señales no pasan por aquí
    pedirsalir_ = true;
    return true;
  }
  mandos_->AtiendeSuceso(suceso);
  if (suceso.type == SDL_KEYDOWN && !suceso.key.repeat) {
    // Una pulsación nueva: cuenta aunque se suelte antes de la próxima lectura, y aunque la
    // tecla fuera de las que cerraron un panel.
    const uint8_t tecla = TeclaVirtual(suceso.key.keysym.scancode);
    breves_.Baja(tecla);
    retenidas_.Suelta(tecla);
  }
  if (suceso.type == SDL_DROPFILE) {
    // Se queda para el bucle, que lo abre como el menú; la ventana pasa delante.
    if (suceso.drop.file != nullptr) soltado_ = suceso.drop.file;
    SDL_free(suceso.drop.file);
    if (mostrada_) SDL_RaiseWindow(ventana_);
    return false;
  }
  if (suceso.type == SDL_MOUSEMOTION) {
    ultimomovimiento_ = SDL_GetTicks();
    AplicaCursor();
  }
  if (suceso.type == SDL_WINDOWEVENT) {
    switch (suceso.window.event) {
      case SDL_WINDOWEVENT_CLOSE: DaLaPista(); break;  // la orden de cerrar se rechaza
      case SDL_WINDOWEVENT_EXPOSED:
      case SDL_WINDOWEVENT_SIZE_CHANGED:
      case SDL_WINDOWEVENT_RESTORED: Presenta(); break;
      default: break;
    }
  }
  return false;
}

void PlataformaSDL::AtiendeMensajes(Teclado& teclado) {
  SDL_Event suceso;
  while (SDL_PollEvent(&suceso)) AtiendeSuceso(suceso);
  AplicaCursor();
  int cuantas = 0;
  const uint8_t* teclas = SDL_GetKeyboardState(&cuantas);
  // Sólo cuentan las teclas mientras la ventana tiene el foco; sin él, SDL tampoco da lo que
  // se pulsa en los mandos (sí lo que se suelta).
  LeeTecladoSDL(SDL_GetKeyboardFocus() == ventana_ ? teclas : nullptr, cuantas, teclado);
  retenidas_.Filtra(teclado.pulsada);
  breves_.Aplica(teclado);
  mandos_->Lee(teclado);
  AplicaMando(modomando_, teclado);
}

bool PlataformaSDL::PideSalir() { return pedirsalir_ || SenalRecibida(); }

void PlataformaSDL::Presenta() {
  composicion_.Compone(*dibujo_);
  SDL_RenderPresent(pintor_);
}

void PlataformaSDL::DaLaPista() {
  if (pistadada_) return;
  pistadada_ = true;
  AseguraLetras();
  const std::string texto = "Esta ventana no se cierra así: Escape abre el menú y 0 sale.";
  const Panel nota = PanelPista(texto, dibujo_->Ancho(texto, Letra::Pequena));
  composicion_.PonNota(&nota);
  pistahasta_ = std::max<uint32_t>(1, SDL_GetTicks() + 5000);
  Presenta();
}

void PlataformaSDL::CaducaLaPista() {
  if (pistahasta_ == 0 || static_cast<int32_t>(SDL_GetTicks() - pistahasta_) < 0) return;
  pistahasta_ = 0;
  composicion_.PonNota(nullptr);
  Presenta();
}

void PlataformaSDL::MuestraCuadro(const uint8_t* mapa, const MapaBorde& borde) {
  CaducaLaPista();
  // Con los cuadros más seguidos que uno cada 10 ms (el avance rápido, una cinta que carga
  // deprisa) la ventana sólo se pone al día cada kMsEntreImagenesDeprisa: pintarla es lo caro,
  // y así la máquina va más deprisa. El último mapa se guarda para entonces.
  constexpr uint32_t kMsEntreImagenesDeprisa = 100;
  const uint32_t ahora = SDL_GetTicks();
  const bool deprisa = ahora - ultimocuadro_ < 10;
  ultimocuadro_ = ahora;
  if (mapa != nullptr) mapapendiente_ = mapa;
  if (!deprisa || ahora - ultimaimagen_ >= kMsEntreImagenesDeprisa) {
    ultimaimagen_ = ahora;
    // Una forma igual a la que ya se ve no se vuelve a pintar: sin tarjeta gráfica es lo caro.
    const bool cambio = composicion_.Refresca(std::exchange(mapapendiente_, nullptr), borde);
    if (cambio || std::exchange(cintanueva_, false)) Presenta();
  }
  ritmo_.Anota(
      std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count());
  if (pidecompleta_) {
    // Se pide al gestor de ventanas con el primer cuadro ya en pantalla: sin gestor, SDL
    // espera su respuesta unos 100 ms.
    pidecompleta_ = false;
    SDL_SetWindowFullscreen(ventana_, SDL_WINDOW_FULLSCREEN_DESKTOP);
  }
}

void PlataformaSDL::PonTitulo(const std::string& titulo) {
  // SDL sólo acepta UTF-8: un nombre de fichero mal formado no dejaría cambiar el título.
  SDL_SetWindowTitle(ventana_, UTF8Valido(titulo).c_str());
}

void PlataformaSDL::ColocaVentana(const SDL_Rect& sitio) {
  // Sólo lo que cambia: SDL espera un rato a que el gestor de ventanas confirme cada cambio.
  int x = 0, y = 0, ancho = 0, alto = 0;
  SDL_GetWindowPosition(ventana_, &x, &y);
  SDL_GetWindowSize(ventana_, &ancho, &alto);
  if (ancho != sitio.w || alto != sitio.h) SDL_SetWindowSize(ventana_, sitio.w, sitio.h);
  if (x != sitio.x || y != sitio.y) SDL_SetWindowPosition(ventana_, sitio.x, sitio.y);
}

void PlataformaSDL::PonModo(bool pantallacompleta) {
  composicion_.PonForma(pantallacompleta);
  if (pantallacompleta) {
    // Una ventana sin borde del tamaño del escritorio: el modo de pantalla real no se toca
    // nunca. Se coloca también a mano, por si no hay gestor de ventanas que lo haga.
    SDL_Rect escritorio{0, 0, kForm12.ancho, kForm12.alto};
    SDL_GetDisplayBounds(std::max(0, SDL_GetWindowDisplayIndex(ventana_)), &escritorio);
    SDL_SetWindowResizable(ventana_, SDL_FALSE);
    SDL_SetWindowBordered(ventana_, SDL_FALSE);
    ColocaVentana(escritorio);
    pidecompleta_ = true;
  } else {
    pidecompleta_ = false;
    SDL_SetWindowFullscreen(ventana_, 0);
    // Maximizada, el gestor no la dejaría volver a su tamaño.
    if (SDL_GetWindowFlags(ventana_) & SDL_WINDOW_MAXIMIZED) SDL_RestoreWindow(ventana_);
    SDL_SetWindowBordered(ventana_, SDL_TRUE);
    // La ventana se puede agrandar y maximizar: la imagen va a la mayor ampliación entera que
    // quepa, centrada (interfaz/composicion.h); como poco, a dos veces con su borde, para que
    // los paneles aún se lean.
    SDL_SetWindowMinimumSize(ventana_, 2 * (256 + 2 * kBordeVentana), 2 * (192 + 2 * kBordeVentana));
    SDL_SetWindowResizable(ventana_, SDL_TRUE);
    SDL_Rect escritorio{0, 0, kForm12.ancho, kForm12.alto};
    SDL_GetDisplayBounds(std::max(0, SDL_GetWindowDisplayIndex(ventana_)), &escritorio);
    ColocaVentana({escritorio.x + (escritorio.w - kForm3.ancho) / 2,
                   escritorio.y + (escritorio.h - kForm3.alto) / 2, kForm3.ancho, kForm3.alto});
  }
  SDL_ShowWindow(ventana_);
  SDL_RaiseWindow(ventana_);
  mostrada_ = true;
  // Al cambiar de forma el cursor se vuelve a pedir: el cambio de la ventana puede perderlo.
  pantallacompleta_ = pantallacompleta;
  cursorvisto_ = -1;
  AplicaCursor();
  Presenta();
}

void PlataformaSDL::TamanoEscritorio(int& ancho, int& alto) {
  SDL_DisplayMode modo{};
  if (SDL_GetDesktopDisplayMode(0, &modo) != 0) {
    ancho = kForm12.ancho;
    alto = kForm12.alto;
    return;
  }
  ancho = modo.w;
  alto = modo.h;
}

int PlataformaSDL::MuestraCursor(bool mostrar) {
  contadorcursor_ += mostrar ? 1 : -1;
  if (mostrar) ultimomovimiento_ = SDL_GetTicks();  // mostrado, se ve al menos 2 s
  AplicaCursor();
  return contadorcursor_;
}

void PlataformaSDL::AplicaCursor() {
  constexpr uint32_t kMsQuieto = 2000;
  const bool quieto = SDL_GetTicks() - ultimomovimiento_ >= kMsQuieto;
  const bool ver = encaja_ || (contadorcursor_ >= 0 &&
                               (!pantallacompleta_ || composicion_.HayPanel() || !quieto));
  if (static_cast<int>(ver) == cursorvisto_) return;
  cursorvisto_ = ver;
  SDL_ShowCursor(ver ? SDL_ENABLE : SDL_DISABLE);
}

bool PlataformaSDL::AbreSonido(std::string& error) {
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
    error = SDL_GetError();
    return false;
  }
  if (AbreDispositivoSonido(1, error)) return true;
  SDL_QuitSubSystem(SDL_INIT_AUDIO);
  return false;
}

bool PlataformaSDL::AbreDispositivoSonido(int canales, std::string& error) {
  SDL_AudioSpec quiero{};
  quiero.freq = 22050;
  quiero.format = AUDIO_U8;
  quiero.channels = static_cast<uint8_t>(canales);
  // El búfer del propio dispositivo también es latencia: cuanto más pequeño, antes suena.
  quiero.samples = kMuestrasBloqueDispositivo;
  SDL_AudioSpec tengo{};
  sonido_ = SDL_OpenAudioDevice(nullptr, 0, &quiero, &tengo, 0);
  if (sonido_ == 0) {
    error = SDL_GetError();
    return false;
  }
  canales_ = canales;
  mediacola_ = -1;
  SDL_PauseAudioDevice(sonido_, 0);
  return true;
}

void PlataformaSDL::CambiaCanalesSonido(int canales) {
  if (sonido_ == 0 || canales == canales_) return;
  SDL_CloseAudioDevice(sonido_);
  std::string error;
  if (!AbreDispositivoSonido(canales, error)) {
    std::fprintf(stderr, "Velmora: no se puede abrir el sonido con %d canales: %s\n", canales,
                 error.c_str());
  }
}

void PlataformaSDL::EncolaSonido(const uint8_t* muestras, int cuantas) {
  if (sonido_ == 0 || cuantas <= 0) return;
  cuantas = std::min(cuantas, kMuestrasCuadroSonido);
  const auto encola = static_cast<int>(SDL_GetQueuedAudioSize(sonido_)) / canales_;
  const PasoCola paso = DecideBloque(mediacola_, encola, cuantas);
  mediacola_ = paso.media;
  if (paso.vacia) SDL_ClearQueuedAudio(sonido_);
  EstiraBloque(muestras, cuantas, estirado_.data(), paso.salen, canales_);
  AplicaVolumen(estirado_.data(), paso.salen * canales_, volumen_);
  SDL_QueueAudio(sonido_, estirado_.data(), static_cast<uint32_t>(paso.salen * canales_));
}

void PlataformaSDL::EntregaSonido(const uint8_t* muestras, int cuantas) {
  CambiaCanalesSonido(1);
  EncolaSonido(muestras, cuantas);
}

void PlataformaSDL::EntregaSonidoEstereo(const uint8_t*, const uint8_t* parejas, int cuantas) {
  CambiaCanalesSonido(2);
  EncolaSonido(parejas, cuantas);
}

void PlataformaSDL::EscribeConsola(uint8_t caracter) {
  std::fputc(caracter, stdout);
  std::fflush(stdout);
}

void PlataformaSDL::AseguraLetras() {
  if (letras_) return;
  letras_ = std::make_unique<Letras>();
  dibujo_->PonLetras(letras_.get());
}

void PlataformaSDL::RetieneLasPulsadas() {
  SDL_PumpEvents();
  int cuantas = 0;
  const uint8_t* teclas = SDL_GetKeyboardState(&cuantas);
  Teclado pulsadas;
  LeeTecladoSDL(teclas, cuantas, pulsadas);
  retenidas_.Retiene(pulsadas.pulsada);
}

int PlataformaSDL::MuestraCaja(Caja caja) {
  // La caja va dentro de la ventana: si aún no se ve (el aviso del arranque), se muestra ya
  // en la forma con que arranca el programa.
  if (!mostrada_) {
    PonModo(true);
    pidecompleta_ = false;
    SDL_SetWindowFullscreen(ventana_, SDL_WINDOW_FULLSCREEN_DESKTOP);
  }
  AseguraLetras();
  const MideTexto mide = [this](const std::string& texto, Letra letra) {
    return dibujo_->Ancho(texto, letra);
  };
  // Con el ratón se contesta también en pantalla completa.
  encaja_ = true;
  AplicaCursor();
  const int elegido = ContestaCaja(
      std::move(caja), composicion_, mide, [this] { Presenta(); }, [this] { return Espera(true); });
  encaja_ = false;
  AplicaCursor();
  RetieneLasPulsadas();
  Presenta();
  return elegido;
}

void PlataformaSDL::Aviso(const std::string& texto, const std::string& titulo, Icono) {
  MuestraCaja({titulo, texto, {"Aceptar"}});
}

bool PlataformaSDL::Pregunta(const std::string& texto, const std::string& titulo,
                             bool noporomision) {
  return MuestraCaja({titulo, texto, {"Sí", "No"}, noporomision ? 1 : 0}) == 0;
}

void PlataformaSDL::MuestraPanel(const Panel* panel) {
  if (panel != nullptr) AseguraLetras();
  composicion_.PonPanel(panel);
  AplicaCursor();
  if (panel != nullptr) {
    breves_.Olvida();  // lo que se pulse ahora es del panel
    SDL_StartTextInput();
  } else {
    SDL_StopTextInput();
    // Las teclas que siguen pulsadas (la que lo ha cerrado) no han de llegar a la máquina.
    RetieneLasPulsadas();
  }
  Presenta();
}

Pulsacion PlataformaSDL::EsperaPulsacion() { return Espera(false); }

void PlataformaSDL::MuestraNota(const Panel* nota) {
  if (nota != nullptr) AseguraLetras();
  pistahasta_ = 0;  // la pista de cómo salir comparte el pie: la nota la quita
  composicion_.PonNota(nota);
  Presenta();
}

Pulsacion PlataformaSDL::Espera(bool enunacaja) {
  Pulsacion p;
  while (!PideSalir()) {
    SDL_Event suceso;
    if (!SDL_WaitEventTimeout(&suceso, 50)) {  // cada 50 ms se miran las señales
      CaducaLaPista();
      continue;
    }
    switch (suceso.type) {
      case SDL_KEYDOWN: {
        p.tecla = TeclaVirtual(suceso.key.keysym.scancode);
        p.mayusculas = (suceso.key.keysym.mod & KMOD_SHIFT) != 0;
        // El texto de la tecla llega justo detrás, como otro suceso.
        SDL_Event texto;
        SDL_PumpEvents();
        if (SDL_PeepEvents(&texto, 1, SDL_PEEKEVENT, SDL_FIRSTEVENT, SDL_LASTEVENT) == 1 &&
            texto.type == SDL_TEXTINPUT) {
          SDL_PeepEvents(&texto, 1, SDL_GETEVENT, SDL_TEXTINPUT, SDL_TEXTINPUT);
          p.texto = texto.text.text;
        }
        // Lo que se repite por seguir pulsado desde antes (el Escape que abrió el menú, el
        // Intro que cerró una caja) no cuenta.
        if (suceso.key.repeat &&
            (enunacaja || p.tecla == VK_ESCAPE || retenidas_.Retenida(p.tecla))) {
          p = Pulsacion{};
          break;
        }
        if (p.tecla != 0 || !p.texto.empty()) return p;
        break;
      }
      case SDL_KEYUP: retenidas_.Suelta(TeclaVirtual(suceso.key.keysym.scancode)); break;
      case SDL_TEXTINPUT:  // texto compuesto sin tecla propia (acentos muertos, métodos)
        p.texto = suceso.text.text;
        return p;
      case SDL_MOUSEBUTTONDOWN:
        if (suceso.button.button != SDL_BUTTON_LEFT || !composicion_.HayPanel()) break;
        {
          const SDL_Point punto = PuntoDelPanel(suceso.button.x, suceso.button.y);
          p.clic = true;
          p.x = punto.x;
          p.y = punto.y;
        }
        return p;
      case SDL_MOUSEMOTION:
        AtiendeSuceso(suceso);
        if ((suceso.motion.state & SDL_BUTTON_LMASK) == 0 || !composicion_.HayPanel()) break;
        {
          // Sólo el último de los movimientos que ya esperan: el panel no se queda atrás.
          SDL_Event otro;
          int x = suceso.motion.x, y = suceso.motion.y;
          while (SDL_PeepEvents(&otro, 1, SDL_GETEVENT, SDL_MOUSEMOTION, SDL_MOUSEMOTION) == 1) {
            x = otro.motion.x;
            y = otro.motion.y;
          }
          const SDL_Point punto = PuntoDelPanel(x, y);
          p.arrastre = true;
          p.x = punto.x;
          p.y = punto.y;
        }
        return p;
      case SDL_MOUSEWHEEL:
        if (suceso.wheel.y == 0 || !composicion_.HayPanel()) break;
        p.rueda =
            suceso.wheel.direction == SDL_MOUSEWHEEL_FLIPPED ? -suceso.wheel.y : suceso.wheel.y;
        return p;
      default: AtiendeSuceso(suceso); break;
    }
  }
  p = Pulsacion{};
  p.salir = true;
  return p;
}

SDL_Point PlataformaSDL::PuntoDelPanel(int x, int y) const {
  int ancho = 0, alto = 0;
  dibujo_->Tamano(ancho, alto);
  // En una pantalla densa la ventana mide menos puntos que píxeles tiene su destino.
  int anchoventana = ancho, altoventana = alto;
  SDL_GetWindowSize(ventana_, &anchoventana, &altoventana);
  const double px = anchoventana > 0 ? static_cast<double>(x) * ancho / anchoventana : x;
  const double py = altoventana > 0 ? static_cast<double>(y) * alto / altoventana : y;
  SDL_Point punto{};
  composicion_.PuntoDelPanel(ancho, alto, px, py, punto.x, punto.y);
  return punto;
}

bool PlataformaSDL::Captura(Imagen& imagen, std::string& error) {
  composicion_.Compone(*dibujo_);
  const bool bien = dibujo_->Captura(imagen);
  if (!bien) error = std::string("no se pudo capturar la pantalla: ") + SDL_GetError();
  SDL_RenderPresent(pintor_);
  return bien;
}

}  // namespace velmora::plataforma
