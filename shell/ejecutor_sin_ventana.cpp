#include "shell/ejecutor_sin_ventana.h"

#include <algorithm>
#include <cstdio>
#include <memory>
#include <optional>

#include "display/refresco.h"
#include "io/teclas_virtuales.h"
#include "platform/sdl/composicion.h"
#include "platform/senales.h"
#include "platform/sin_ventana.h"
#include "shell/captura_png.h"
#include "shell/ejecucion.h"
#include "shell/programa.h"
#include "sound/altavoz.h"

namespace velmora {

namespace {

// La plataforma sin ventana con el guion de teclas. El guion tiene su propio tiempo: los
// cuadros emulados más el tiempo que pasó en los paneles, que avanza hasta el cuadro de cada
// tecla que un panel recibe.
class PlataformaEjecutor : public plataforma::SinVentana {
 public:
  PlataformaEjecutor(bool ritmoreal, std::vector<EventoTecla> teclas)
      : SinVentana(ritmoreal), teclas_(std::move(teclas)) {}

  // Las teclas del cuadro 0, antes de la primera instrucción.
  void EmpiezaGuion(Teclado& teclado) { Aplica(0, teclado); }

  void AtiendeMensajes(Teclado& teclado) override {
    SinVentana::AtiendeMensajes(teclado);
    Aplica(refrescos + desfase_, teclado);
  }

  bool PideSalir() override { return pedirsalir || plataforma::SenalRecibida(); }

  plataforma::Pulsacion EsperaPulsacion() override {
    if (!pulsaciones.empty() || PideSalir()) return SinVentana::EsperaPulsacion();
    while (siguiente_ < teclas_.size()) {
      const EventoTecla& e = teclas_[siguiente_++];
      desfase_ = std::max(desfase_, e.cuadro - refrescos);
      estado_[e.tecla] = e.pulsa;
      if (!e.pulsa) continue;
      plataforma::Pulsacion p;
      p.tecla = e.tecla;
      p.texto = TextoDeTecla(e.tecla, estado_[VK_SHIFT]);
      return p;
    }
    // El guion se acabó con el panel abierto: el programa termina, y la captura lo enseña.
    if (panel) panelfinal_ = *panel;
    return SinVentana::EsperaPulsacion();
  }

  // El panel que había cuando acabó el programa, si había.
  const plataforma::Panel* PanelFinal() const {
    if (panelfinal_) return &*panelfinal_;
    return panel ? &*panel : nullptr;
  }

 private:
  void Aplica(int64_t ahora, Teclado& teclado) {
    for (; siguiente_ < teclas_.size() && teclas_[siguiente_].cuadro <= ahora; ++siguiente_) {
      estado_[teclas_[siguiente_].tecla] = teclas_[siguiente_].pulsa;
    }
    teclado.pulsada = estado_;
  }

  std::vector<EventoTecla> teclas_;
  size_t siguiente_ = 0;
  int64_t desfase_ = 0;
  std::array<bool, 256> estado_{};
  std::optional<plataforma::Panel> panelfinal_;
};

}  // namespace

int EjecutaSinVentana(const Opciones& o, Entradas& entradas) {
  plataforma::InstalaSenales();
  auto plataforma = std::make_unique<PlataformaEjecutor>(o.ritmoreal, std::move(entradas.teclas));
  plataforma->avisosasalidadeerrores = true;
  plataforma->consolaasalida = true;
  auto programa = std::make_unique<Programa>();
  programa->maquina.plataforma = plataforma.get();

  const double inicio = Ahora();
  ArrancaSegunOpciones(*programa, o, entradas);
  plataforma->EmpiezaGuion(programa->maquina.teclado);
  const ResultadoBucle r = BuclePrincipal(*programa, Parada{o.cuadros, o.pararenhalt});
  const double segundos = Ahora() - inicio;
  if (r.final == Final::Halt) {
    // Un programa de prueba acaba a media cuadro: lo último que hizo también se ve y se oye.
    refrescamonitor(programa->maquina);
    EntregaSonidoCuadro(programa->maquina);
  }
  std::fflush(stdout);
  if (o.cifras) EscribeCifras(stderr, r.cuadros, segundos);

  std::string error;
  bool bien = GuardaMemoria(o, *programa, error) && GuardaSonido(o, plataforma->sonido, error);
  if (bien && !o.guardapantalla.empty()) {
    bien = GuardaCapturaPNG(
        plataforma::ComponSinVentana(plataforma->mapa.data(), plataforma->colorborde,
                                     plataforma->PanelFinal(), plataforma->pantallacompleta),
        o.guardapantalla, error);
  }
  if (!bien) {
    std::fprintf(stderr, "Velmora: %s\n", error.c_str());
    return 1;
  }
  return 0;
}

}  // namespace velmora
