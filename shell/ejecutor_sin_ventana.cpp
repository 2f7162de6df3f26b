#include "shell/ejecutor_sin_ventana.h"

#include <algorithm>
#include <cstdio>
#include <memory>

#include "ejecutor/plataforma_ejecutor.h"
#include "io/teclas_virtuales.h"
#include "maquina/ejecuta.h"
#include "platform/carga_ventana.h"
#include "platform/senales.h"
#include "shell/captura.h"
#include "shell/ejecucion.h"
#include "shell/programa.h"
#include "sound/altavoz.h"

namespace velmora {

int EjecutaSinVentana(const Opciones& o, Entradas& entradas) {
  plataforma::InstalaSenales();
  const bool rebobina = std::any_of(entradas.teclas.begin(), entradas.teclas.end(),
                                    [](const EventoTecla& e) { return e.tecla == VK_F8; });
  auto plataforma = std::make_unique<PlataformaEjecutor>(o.ritmoreal, std::move(entradas.teclas),
                                                         !o.guardasonido.empty());
  plataforma->avisosasalidadeerrores = true;
  plataforma->contestaporomision = true;
  plataforma->consolaasalida = true;
  plataforma->copiamapa = false;  // el mapa sólo se mira al acabar, en la captura
  // Sin ventana no se leen los ajustes: lo que hace un guion no depende de quién lo corra.
  plataforma->modomando = o.mando.value_or(ModoMando::Kempston);
  auto programa = std::make_unique<Programa>();
  programa->maquina.plataforma = plataforma.get();
  // Tomar el estado cuesta poco, pero sin ritmo es una parte del cuadro: sólo si se va a usar.
  programa->rebobinado.activo = rebobina;
  // Los ajustes de esta vez, para el panel de F10 (que no los graba: no hay fichero).
  programa->ajustes.mando = plataforma->modomando;
  programa->captura = [&plataforma](const std::string& ruta, std::string& motivo) {
    // La captura se compone como en la ventana, con su capa: sólo entonces se carga.
    const plataforma::CapaDeVentana* capa = plataforma::CargaCapaDeVentana(motivo);
    plataforma::Imagen captura;
    if (capa == nullptr ||
        !capa->componsinventana(plataforma->MapaMostrado(), plataforma->BordeMostrado(),
                                plataforma->PanelFinal(), plataforma->pantallacompleta, captura,
                                motivo)) {
      motivo = "no se puede guardar «" + ruta + "»: " + motivo + ".";
      return false;
    }
    return GuardaCapturaPNG(captura, ruta, motivo);
  };

  const double inicio = Ahora();
  // El aviso ya va a stderr. Una señal que corta la lectura de una cinta no es un error: se
  // acaba como siempre tras una señal, con las salidas guardadas.
  if (!ArrancaSegunOpciones(*programa, o, entradas) && !plataforma->PideSalir()) return 1;
  plataforma->EmpiezaGuion(programa->maquina.teclado);
  const uint64_t antes = programa->maquina.cpu.instrucciones;
  plataforma->tope = o.cuadros;
  const ResultadoBucle r = BuclePrincipal(
      *programa, Parada{o.cuadros, o.pararenhalt, [&] { return plataforma->Reloj(); }});
  const double segundos = Ahora() - inicio;
  if (r.final == Final::Halt) {
    // Un programa de prueba acaba a media cuadro: lo último que hizo también se ve y se oye.
    refrescamonitor(programa->maquina);
    EntregaSonidoCuadro(programa->maquina.altavoz, programa->maquina.plataforma);
  }
  std::fflush(stdout);
  if (o.cifras) {
    EscribeCifras(stderr, r.cuadros, r.tciclos, programa->maquina.cpu.instrucciones - antes,
                  segundos);
    std::fprintf(stderr, "Modelo: %s\n", NombreModelo(programa->maquina.modelo));
  }

  const bool bien = GuardaSalidas(o, *programa, plataforma->sonido, programa->captura);
  return bien ? 0 : 1;
}

}  // namespace velmora
