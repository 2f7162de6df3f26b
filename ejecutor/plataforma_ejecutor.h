// La plataforma del ejecutor sin ventana: la de las pruebas con un guion de teclas. El guion
// tiene su propio tiempo: los cuadros emulados más el que pasó en los paneles, que avanza
// hasta el cuadro de cada tecla que recibe un panel.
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

 private:
  void Aplica(int64_t ahora, Teclado& teclado);

  std::vector<EventoTecla> teclas_;
  size_t siguiente_ = 0;
  int64_t desfase_ = 0;
  std::array<bool, 256> estado_{};
  plataforma::TeclasRetenidas retenidas_;
  bool haretenido_ = false;  // se cerró algún panel
  std::optional<plataforma::Panel> panelfinal_;
  bool guardasonido_;
};

}  // namespace velmora
