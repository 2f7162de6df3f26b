#include "shell/bucle.h"

#include <string>

#include "io/teclas_virtuales.h"
#include "shell/barra_cinta.h"
#include "shell/carga_fichero.h"
#include "shell/marcha.h"
#include "shell/menu.h"
#include "shell/nota.h"
#include "shell/programa.h"
#include "maquina/ejecuta.h"

namespace velmora {

namespace {

enum class FinDelCuadro { Cuadro, Halt, Pc };

// Un cuadro instrucción a instrucción, mirando el PC tras cada una.
FinDelCuadro CuadroHastaPC(Maquina& m, uint16_t pc, bool paraenhalt) {
  const int64_t cuadro = m.cinta.cuadro;  // el fin de cuadro lo cuenta
  while (m.cinta.cuadro == cuadro) {
    EjecutaInstruccion(m);
    if (m.cpu.PC == pc && !m.cpu.enhalt) return FinDelCuadro::Pc;
    if (paraenhalt && m.cpu.enhalt && m.cpu.IFF == 0) return FinDelCuadro::Halt;
  }
  return FinDelCuadro::Cuadro;
}

FinDelCuadro Cuadro(Maquina& m, const Parada& parada) {
  if (parada.hastapc) return CuadroHastaPC(m, *parada.hastapc, parada.enhalt);
  return EjecutaCuadro(m, parada.enhalt) ? FinDelCuadro::Halt : FinDelCuadro::Cuadro;
}

}  // namespace

ResultadoBucle BuclePrincipal(Programa& programa, const Parada& parada) {
  Maquina& m = programa.maquina;
  ResultadoBucle r;
  bool corre = true;
  for (;;) {
    // Un cuadro de la máquina o, en pausa o rebobinando, un paso quieto de lo que dura uno.
    const int32_t largo = m.cpu.tciclosporcuadro;
    if (!corre) {
      PasoQuieto(programa);
    } else if (const FinDelCuadro fin = Cuadro(m, parada); fin != FinDelCuadro::Cuadro) {
      r.tciclos += m.cpu.tciclos;
      r.final = fin == FinDelCuadro::Halt ? Final::Halt : Final::Meta;
      return r;
    } else {
      programa.rebobinado.TrasCuadro(m);
      r.tciclos += largo;
    }
    ++r.cuadros;
    ++programa.pasos;
    AplicaTecleo(programa.tecleo, m.teclado);
    if (programa.pasos < programa.rebobinadesde) programa.rebobinado.Vacia();
    corre = AtiendeMarcha(programa);
    AtiendeBarraCinta(programa);
    RecogeGrabacion(programa);
    AtiendeNota(programa);
    // Un fichero soltado en la ventana se abre como desde el menú.
    const std::string soltado = m.plataforma->TomaFicheroSoltado();
    if (!soltado.empty()) CargaFicheroDesde(programa, soltado);
    if (programa.terminar || programa.maquina.plataforma->PideSalir()) return r;
    if (parada.meta && parada.meta()) {
      r.final = Final::Meta;
      return r;
    }
    if (parada.cuadros >= 0 && (parada.reloj ? parada.reloj() : r.cuadros) >= parada.cuadros) {
      r.final = Final::Cuadros;
      return r;
    }
    if (!m.teclado.pulsada[VK_ESCAPE]) continue;
    programa.maquina.plataforma->AtiendeMensajes(m.teclado);
    MuestraMenu(programa);
    // Lo leído antes del menú ya no vale, y lo pulsado al cerrarlo no llega a la máquina.
    m.teclado.pulsada = {};
    if (programa.terminar || programa.maquina.plataforma->PideSalir()) return r;
  }
}

}  // namespace velmora
