// La plataforma del ejecutor sin ventana: la de las pruebas con un guion de teclas. El guion
// tiene su propio tiempo: los cuadros emulados más el que pasó en los paneles, que avanza
// hasta el cuadro de cada tecla que recibe un panel.
#pragma once

#include <array>
#include <optional>
#include <vector>

#include "platform/sin_ventana.h"
#include "shell/guion_teclas.h"

namespace velmora {

class PlataformaEjecutor : public plataforma::SinVentana {
 public:
  // teclas, ordenadas por cuadro.
  PlataformaEjecutor(bool ritmoreal, std::vector<EventoTecla> teclas)
      : SinVentana(ritmoreal), teclas_(std::move(teclas)) {}

  // Las teclas del cuadro 0, antes de la primera instrucción.
  void EmpiezaGuion(Teclado& teclado) { Aplica(0, teclado); }

  void AtiendeMensajes(Teclado& teclado) override;
  bool PideSalir() override;
  // Con un panel abierto, la siguiente tecla pulsada del guion (las sueltas sólo cambian el
  // estado del teclado). Si el guion se acaba, pide salir.
  plataforma::Pulsacion EsperaPulsacion() override;

  // El panel que había cuando acabó el programa, si había.
  const plataforma::Panel* PanelFinal() const;

 private:
  void Aplica(int64_t ahora, Teclado& teclado);

  std::vector<EventoTecla> teclas_;
  size_t siguiente_ = 0;
  int64_t desfase_ = 0;
  std::array<bool, 256> estado_{};
  std::optional<plataforma::Panel> panelfinal_;
};

}  // namespace velmora
