#include "ejecutor/plataforma_ejecutor.h"

#include <algorithm>
#include <cstdio>

#include "io/teclado.h"
#include "io/teclas_virtuales.h"
#include "platform/senales.h"

namespace velmora {

void PlataformaEjecutor::AtiendeMensajes(Teclado& teclado) {
  SinVentana::AtiendeMensajes(teclado);
  ++pasos_;
  Aplica(Reloj(), teclado);
  // Hasta que se cierra un panel no hay tecla retenida: nada que filtrar en cada cuadro.
  if (haretenido_) retenidas_.Filtra(teclado.pulsada);
  AplicaMando(modomando, teclado);
}

void PlataformaEjecutor::MuestraPanel(const plataforma::Panel* nuevo) {
  if (nuevo == nullptr) {
    retenidas_.Retiene(estado_);
    haretenido_ = true;
  }
  SinVentana::MuestraPanel(nuevo);
}

bool PlataformaEjecutor::PideSalir() { return pedirsalir || plataforma::SenalRecibida(); }

plataforma::Pulsacion PlataformaEjecutor::EsperaPulsacion() {
  if (!pulsaciones.empty() || PideSalir()) return SinVentana::EsperaPulsacion();
  while (siguiente_ < teclas_.size()) {
    const EventoTecla& e = teclas_[siguiente_];
    if (tope >= 0 && e.cuadro > tope) {
      desfase_ = std::max(desfase_, tope - pasos_);  // se acabó el tiempo con el panel abierto
      break;
    }
    ++siguiente_;
    desfase_ = std::max(desfase_, e.cuadro - pasos_);
    estado_[e.tecla] = e.pulsa;
    if (!e.pulsa) continue;
    plataforma::Pulsacion p;
    p.tecla = e.tecla;
    p.texto = TextoDeTecla(e.tecla, estado_[VK_SHIFT]);
    return p;
  }
  // El guion (o el tiempo) se acabó con el panel abierto: el programa termina, y la captura
  // lo enseña.
  if (panel) panelfinal_ = *panel;
  return SinVentana::EsperaPulsacion();
}

void PlataformaEjecutor::EntregaSonido(const uint8_t* muestras, int cuantas) {
  if (guardasonido_) SinVentana::EntregaSonido(muestras, cuantas);
}

void PlataformaEjecutor::EscribeConsola(uint8_t caracter) {
  if (consolaasalida) std::fputc(caracter, stdout);
}

const plataforma::Panel* PlataformaEjecutor::PanelFinal() const {
  if (panelfinal_) return &*panelfinal_;
  return panel ? &*panel : nullptr;
}

void PlataformaEjecutor::Aplica(int64_t ahora, Teclado& teclado) {
  for (; siguiente_ < teclas_.size() && teclas_[siguiente_].cuadro <= ahora; ++siguiente_) {
    estado_[teclas_[siguiente_].tecla] = teclas_[siguiente_].pulsa;
  }
  teclado.pulsada = estado_;
}

}  // namespace velmora
