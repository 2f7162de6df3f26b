// La plataforma del ejecutor sin ventana: la de las pruebas con un guion de teclas. El guion
// tiene su propio reloj, en cuadros: cada AtiendeMensajes es uno (uno por cuadro que corre la
// máquina, se vea o no, también cargando deprisa una cinta; y uno por paso de 20 ms mientras
// está quieta), y con un panel abierto avanza hasta el cuadro de cada tecla que recibe.
#pragma once

#include <array>
#include <optional>
#include <vector>

#include "ejecutor/guion_teclas.h"
#include "io/mando.h"
#include "platform/sin_ventana.h"
#include "platform/teclas_retenidas.h"

namespace velmora {

class PlataformaEjecutor : public plataforma::SinVentana {
 public:
  // teclas, ordenadas por cuadro. El sonido sólo se guarda (en sonido) con guardasonido: una
  // corrida larga no ha de ir llenando la memoria.
  PlataformaEjecutor(bool ritmoreal, std::vector<EventoTecla> teclas, bool guardasonido = false)
      : SinVentana(ritmoreal), teclas_(std::move(teclas)), guardasonido_(guardasonido) {}

  // Las teclas del cuadro 0, antes de la primera instrucción.
  void EmpiezaGuion(Teclado& teclado) {
    Aplica(0, teclado);
    AplicaMando(modomando, teclado);
  }

  void AtiendeMensajes(Teclado& teclado) override;
  bool PideSalir() override;
  // Con un panel abierto, la siguiente tecla pulsada del guion (las sueltas sólo cambian el
  // estado del teclado). Si el guion se acaba, pide salir.
  plataforma::Pulsacion EsperaPulsacion() override;
  // Al cerrarse el panel, las teclas que el guion tiene pulsadas no llegan a la máquina hasta
  // que las suelte.
  void MuestraPanel(const plataforma::Panel* panel) override;
  void EntregaSonido(const uint8_t* muestras, int cuantas) override;
  // Lo escrito en el puerto de consola va a la salida estándar y no se queda en memoria.
  void EscribeConsola(uint8_t caracter) override;

  // Cómo llegan a la máquina las teclas del mando del guion (VK_GAMEPAD_…).
  ModoMando modomando = ModoMando::Kempston;
  void PonModoMando(ModoMando modo) override { modomando = modo; }

  // El panel que había cuando acabó el programa, si había.
  const plataforma::Panel* PanelFinal() const;

  // El reloj del guion, y hasta dónde llega la corrida (-1: sin tope): con un panel abierto el
  // guion no pasa de ahí, y el programa acaba.
  int64_t Reloj() const { return pasos_ + desfase_; }
  int64_t tope = -1;

 private:
  void Aplica(int64_t ahora, Teclado& teclado);

  std::vector<EventoTecla> teclas_;
  size_t siguiente_ = 0;
  int64_t pasos_ = 0;  // AtiendeMensajes hechos
  int64_t desfase_ = 0;
  std::array<bool, 256> estado_{};
  plataforma::TeclasRetenidas retenidas_;
  bool haretenido_ = false;  // se cerró algún panel
  std::optional<plataforma::Panel> panelfinal_;
  bool guardasonido_;
};

}  // namespace velmora
