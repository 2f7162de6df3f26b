// La plataforma de la página web: el lienzo del navegador para la forma (la misma composición
// que la ventana, interfaz/composicion.h), las teclas de toda la página, el ratón en el
// lienzo, el sonido por Web Audio, los mandos por la Gamepad API, la pantalla completa del
// navegador y su selector de ficheros. Las esperas ceden al navegador (emscripten_sleep): la
// página nunca se queda bloqueada.
#pragma once

#include <array>
#include <cstdint>
#include <deque>
#include <string>

#include "interfaz/caja.h"
#include "interfaz/composicion.h"
#include "io/mando.h"
#include "platform/plataforma.h"
#include "platform/teclas_retenidas.h"
#include "platform/web/dibujo_canvas.h"

namespace velmora::plataforma {

class PlataformaWeb : public Plataforma {
 public:
  PlataformaWeb();
  ~PlataformaWeb() override;
  PlataformaWeb(const PlataformaWeb&) = delete;
  PlataformaWeb& operator=(const PlataformaWeb&) = delete;

  uint32_t HoraMs() override;
  void Duerme(uint32_t ms) override;
  void AtiendeMensajes(Teclado& teclado) override;
  bool PideSalir() override { return false; }  // una página no se cierra desde dentro
  void MuestraCuadro(const uint8_t* mapa, const MapaBorde& borde) override;
  void Repinta() override { Presenta(); }
  void PonTitulo(const std::string& titulo) override;
  void PonModo(bool pantallacompleta) override;
  void TamanoEscritorio(int& ancho, int& alto) override;
  int MuestraCursor(bool mostrar) override { return contadorcursor_ += mostrar ? 1 : -1; }
  bool AbreSonido(std::string& error) override;
  void EntregaSonido(const uint8_t* muestras, int cuantas) override;
  // En estéreo, las parejas tal cual: Web Audio las toca por sus dos canales.
  void EntregaSonidoEstereo(const uint8_t* mono, const uint8_t* parejas, int cuantas) override;
  void EscribeConsola(uint8_t caracter) override;
  void Aviso(const std::string& texto, const std::string& titulo, Icono icono) override;
  bool Pregunta(const std::string& texto, const std::string& titulo,
                bool noporomision) override;
  void MuestraPanel(const Panel* panel) override;
  Pulsacion EsperaPulsacion() override { return Espera(false); }
  void MuestraNota(const Panel* nota) override;
  void MuestraProgresoCinta(const ProgresoCinta* progreso) override {
    composicion_.PonProgresoCinta(progreso);
  }
  bool AbreConElDelSistema(std::string& ruta) override;
  std::string TomaFicheroSoltado() override;

  void PonModoMando(ModoMando modo) override { modomando_ = modo; }
  void PonVolumen(int porcentaje) override;
  bool FormaDeFuera(bool& pantallacompleta) override;
  // F12: el lienzo tal como se ve, en PNG en ruta (y a las descargas del navegador).
  bool Captura(const std::string& ruta, std::string& motivo);
  // El contador de cuadros de la máquina, que la página enseña (para las pruebas y los guiones).
  void PonContador(const int64_t* cuadro) { cuadro_ = cuadro; }
  // Lo que hace el programa al terminar (0 en el menú): una nota que lo dice.
  void Termina();

  // Los sucesos del navegador (desde sus manejadores).
  bool AlPulsar(const char* codigo, const char* texto, bool mayusculas, bool repetida);
  void AlSoltar(const char* codigo);
  void AlPerderElFoco();
  void AlRaton(double x, double y, bool clic, bool arrastre, int rueda);
  void AlCambiarLaForma(bool pantallacompleta);

 private:
  struct Suceso {
    Pulsacion pulsacion;
    bool repetida = false;
  };
  void Presenta();
  Pulsacion Espera(bool enunacaja);
  int MuestraCaja(Caja caja);
  void RetieneLasPulsadas();
  // Cede al navegador si hace rato que no se hace (al cargar deprisa no se duerme nunca).
  void CedeSiHaceFalta();
  void LeeMandos(Teclado& teclado);

  DibujoCanvas dibujo_;
  Composicion composicion_;
  std::deque<Suceso> sucesos_;  // para los paneles; al correr la máquina se tiran
  std::array<bool, 256> pulsada_{};
  // Pulsadas desde la última lectura: una tecla que se pulsa y se suelta dentro de un mismo
  // cuadro cuenta en esa lectura.
  std::array<bool, 256> sinleer_{};
  TeclasRetenidas retenidas_;
  ModoMando modomando_ = ModoMando::Kempston;
  const int64_t* cuadro_ = nullptr;
  int contadorcursor_ = 0;
  int formadefuera_ = -1;  // la pantalla completa del navegador, si cambió (1 o 0; -1: no)
  double ultimacesion_ = 0;
  double ocupado_ = 0, medido_ = 0, iniciomedida_ = 0;  // tiempo de trabajo sin ceder
};

}  // namespace velmora::plataforma
