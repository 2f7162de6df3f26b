#include "shell/ejecutor_sin_ventana.h"

#include <algorithm>
#include <cstdio>
#include <memory>

#include "ejecutor/plataforma_ejecutor.h"
#include "ejecutor/texto_pantalla.h"
#include "io/teclas_virtuales.h"
#include "maquina/ejecuta.h"
#include "platform/carga_ventana.h"
#include "platform/senales.h"
#include "shell/captura.h"
#include "shell/comparacion_pantalla.h"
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
  // La captura se compone como en la ventana, con su capa: sólo entonces se carga.
  auto compon = [&plataforma](plataforma::Imagen& captura, std::string& motivo) {
    const plataforma::CapaDeVentana* capa = plataforma::CargaCapaDeVentana(motivo);
    return capa != nullptr &&
           capa->componsinventana(plataforma->MapaMostrado(), plataforma->BordeMostrado(),
                                  plataforma->PanelFinal(), plataforma->pantallacompleta, captura,
                                  motivo);
  };
  programa->captura = [&](const std::string& ruta, std::string& motivo) {
    plataforma::Imagen captura;
    if (!compon(captura, motivo)) {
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
  // Con una meta (--espera-texto, --hasta-pc), un tope aunque no se dé --cuadros.
  const int64_t cuadros =
      o.cuadros >= 0 ? o.cuadros : (o.esperatexto || o.hastapc ? kCuadrosDeUnaMeta : -1);
  plataforma->tope = cuadros;
  Parada parada{cuadros, o.pararenhalt, [&] { return plataforma->Reloj(); }, o.hastapc};
  if (o.esperatexto) {
    parada.meta = [&] { return TextoEnPantalla(TextoDePantalla(programa->maquina), *o.esperatexto); };
  }
  const ResultadoBucle r = BuclePrincipal(*programa, parada);
  const double segundos = Ahora() - inicio;
  if (r.final == Final::Halt || r.final == Final::Meta) {
    // Un programa de prueba acaba a media cuadro: lo último que hizo también se ve y se oye.
    refrescamonitor(programa->maquina);
    EntregaSonidoCuadro(programa->maquina.altavoz, programa->maquina.plataforma);
  }
  if (o.textopantalla) {
    for (const std::string& linea : TextoDePantalla(programa->maquina)) {
      std::fprintf(stdout, "%s\n", linea.c_str());
    }
  }
  std::fflush(stdout);
  if (o.cifras) {
    EscribeCifras(stderr, r.cuadros, r.tciclos, programa->maquina.cpu.instrucciones - antes,
                  segundos);
    std::fprintf(stderr, "Modelo: %s\n", NombreModelo(programa->maquina.modelo));
  }

  // El estado: 1 si algún fichero falló, 3 si no se llegó a la meta y 4 si la pantalla difiere
  // de la de referencia.
  int estado = GuardaSalidas(o, *programa, plataforma->sonido, programa->captura) ? 0 : 1;
  if ((o.esperatexto || o.hastapc) && r.final != Final::Meta) {
    char pc[8];
    std::snprintf(pc, sizeof pc, "0x%04X", o.hastapc.value_or(0));
    const std::string meta = o.esperatexto ? "el texto «" + *o.esperatexto + "» no ha salido en la pantalla"
                                           : std::string("el PC no ha llegado a ") + pc;
    std::fprintf(stderr, "Velmora: %s en %lld cuadros%s.\n", meta.c_str(),
                 static_cast<long long>(r.cuadros),
                 r.final == Final::Halt ? " (el programa paró en un HALT)" : "");
    if (estado == 0) estado = kEstadoNoLlega;
  }
  if (!o.comparapantalla.empty()) {
    plataforma::Imagen captura;
    std::string motivo;
    Comparacion c = Comparacion::SinReferencia;
    if (!compon(captura, motivo)) {
      std::fprintf(stderr, "Velmora: no se puede componer la pantalla para compararla: %s.\n",
                   motivo.c_str());
    } else {
      c = ComparaConReferencia(captura, plataforma->pantallacompleta, o.comparapantalla,
                               o.tolerancia);
    }
    if (c == Comparacion::SinReferencia) estado = 1;
    if (c == Comparacion::Distinta && estado == 0) estado = kEstadoDifiere;
  }
  return estado;
}

}  // namespace velmora
