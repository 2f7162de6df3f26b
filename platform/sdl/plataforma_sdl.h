// La plataforma del programa de escritorio sobre SDL2: una ventana para las dos formas
// (pantalla completa sin cambiar el modo del escritorio, o ventana de 817 x 625), pintada en
// píxeles de la pantalla con la ampliación entera que quepa (véase interfaz/composicion.h), el
// teclado, el sonido por una cola de SDL, las cajas de mensaje y los paneles modales.
#pragma once

#include <SDL2/SDL.h>

#include <array>
#include <memory>
#include <string>
#include <utility>

#include "interfaz/caja.h"
#include "platform/pulsaciones_breves.h"
#include "platform/sdl/cola_sonido.h"
#include "platform/teclas_retenidas.h"
#include "platform/ventana.h"

namespace velmora::plataforma {

class DibujoSDL;
class Letras;
class MandosSDL;

class PlataformaSDL : public PlataformaDeVentana {
 public:
  // Inicia SDL y crea la ventana, todavía oculta; nullptr y el texto de SDL si no puede.
  static std::unique_ptr<PlataformaSDL> Crea(std::string& error);
  ~PlataformaSDL() override;

  uint32_t HoraMs() override { return SDL_GetTicks(); }
  void Duerme(uint32_t ms) override { SDL_Delay(ms); }
  void AtiendeMensajes(Teclado& teclado) override;
  bool PideSalir() override;
  void MuestraCuadro(const uint8_t* mapa, const MapaBorde& borde) override;
  void Repinta() override { Presenta(); }
  void PonTitulo(const std::string& titulo) override;
  void PonModo(bool pantallacompleta) override;
  void TamanoEscritorio(int& ancho, int& alto) override;
  int MuestraCursor(bool mostrar) override;
  bool AbreSonido(std::string& error) override;
  void EntregaSonido(const uint8_t* muestras, int cuantas) override;
  void EntregaSonidoEstereo(const uint8_t* mono, const uint8_t* parejas, int cuantas) override;
  void EscribeConsola(uint8_t caracter) override;
  void Aviso(const std::string& texto, const std::string& titulo, Icono icono) override;
  bool Pregunta(const std::string& texto, const std::string& titulo,
                bool noporomision) override;
  void MuestraPanel(const Panel* panel) override;
  Pulsacion EsperaPulsacion() override;
  void MuestraNota(const Panel* nota) override;
  void MuestraProgresoCinta(const ProgresoCinta* progreso) override {
    composicion_.PonProgresoCinta(progreso);
    cintanueva_ = true;
  }
  std::string TomaFicheroSoltado() override { return std::exchange(soltado_, {}); }

  void PonModoMando(ModoMando modo) override { modomando_ = modo; }
  void PonVolumen(int porcentaje) override { volumen_ = porcentaje; }
  const MedidaRitmo& ritmo() const override { return ritmo_; }
  bool Captura(Imagen& imagen, std::string& error) override;

  const MandosSDL& mandos() const { return *mandos_; }
  // Los canales del dispositivo de sonido abierto (0: ninguno).
  int CanalesSonido() const { return sonido_ != 0 ? canales_ : 0; }

 private:
  PlataformaSDL() = default;
  void Presenta();
  // Un punto de la ventana (en sus coordenadas, que en pantallas densas no son píxeles) en
  // coordenadas del diseño de la caja, si la hay, o del panel.
  SDL_Point PuntoDelPanel(int x, int y) const;
  void ColocaVentana(const SDL_Rect& sitio);
  // Atiende un suceso de la ventana; true si la plataforma pide terminar.
  bool AtiendeSuceso(const SDL_Event& suceso);
  // La siguiente pulsación para un panel o una caja. Las teclas que se repiten por seguir
  // pulsadas no cuentan en una caja (la que la abrió no la contesta) ni, en un panel, Escape y
  // las que cerraron el panel anterior.
  Pulsacion Espera(bool enunacaja);
  // Muestra la caja sobre lo que haya hasta que se elige un botón, y devuelve cuál.
  int MuestraCaja(Caja caja);
  void AseguraLetras();
  // Las teclas pulsadas ahora no llegan a la máquina hasta que se suelten.
  void RetieneLasPulsadas();
  // La pista de cómo salir, la primera vez que se rechaza cerrar la ventana; y su final.
  void DaLaPista();
  void CaducaLaPista();
  // Muestra u oculta el cursor según su contador y, en pantalla completa sin panel, según el
  // ratón: se esconde tras 2 s quieto y vuelve al moverse, como en un reproductor de vídeo.
  void AplicaCursor();
  // Abre el dispositivo de sonido con uno o dos canales; error, el texto de SDL si no puede.
  bool AbreDispositivoSonido(int canales, std::string& error);
  // Lo vuelve a abrir con otro número de canales (el sonido del AY en estéreo viene y va con
  // el 128K); sin dispositivo, o si ya los tiene, no hace nada.
  void CambiaCanalesSonido(int canales);
  // Encola un bloque de muestras de los canales del dispositivo, estirado o encogido según la
  // cola (cola_sonido.h).
  void EncolaSonido(const uint8_t* muestras, int cuantas);

  SDL_Window* ventana_ = nullptr;
  SDL_Renderer* pintor_ = nullptr;
  std::unique_ptr<Letras> letras_;
  Composicion composicion_;
  std::unique_ptr<DibujoSDL> dibujo_;
  std::unique_ptr<MandosSDL> mandos_;
  ModoMando modomando_ = ModoMando::Kempston;
  bool pedirsalir_ = false;
  bool mostrada_ = false;
  bool pidecompleta_ = false;  // falta pedir la pantalla completa al gestor de ventanas
  int contadorcursor_ = 0;
  bool pantallacompleta_ = true;
  bool encaja_ = false;            // una caja de mensaje se contesta también con el ratón
  uint32_t ultimomovimiento_ = 0;  // SDL_GetTicks del último movimiento del ratón
  int cursorvisto_ = -1;           // lo último pedido a SDL (-1: nada aún)
  std::string soltado_;        // el último fichero soltado en la ventana, hasta que se lo lleven
  TeclasRetenidas retenidas_;  // las que cerraron un panel
  PulsacionesBreves breves_;   // las que bajaron desde la última lectura del teclado
  bool pistadada_ = false;
  uint32_t pistahasta_ = 0;  // SDL_GetTicks en que se quita la nota; 0: no hay nota
  SDL_AudioDeviceID sonido_ = 0;
  int canales_ = 1;     // los del dispositivo abierto
  int mediacola_ = -1;  // la media de la cola de sonido (véase cola_sonido.h)
  // El bloque como se entrega: hasta el doble de muestras, de hasta dos canales.
  std::array<uint8_t, 2 * 2 * kMuestrasCuadroSonido> estirado_{};
  MedidaRitmo ritmo_;
  uint32_t ultimocuadro_ = 0, ultimaimagen_ = 0;  // SDL_GetTicks del último refresco y del pintado
  const uint8_t* mapapendiente_ = nullptr;         // el último mapa aún sin pintar
  int volumen_ = 100;                              // en tantos por ciento
  bool cintanueva_ = false;  // la barra de la cinta cambió: se pinta con el cuadro siguiente
};

}  // namespace velmora::plataforma
