/*
 * Brings the emulator from a bare platform to a machine ready for BuclePrincipal. PreparaArranque
 * goes first: it resets the processor, measures the desktop and opens the sound. EmpiezaEnVentana
 * may follow, and then one of the Arranca functions fills memory, sets names and title, shows the
 * form and places PC. They share the state in Programa: ventanaposible and pantallacompleta, set
 * early, decide which form MuestraForma shows later.
 */
#include "shell/arranque.h"

#include <algorithm>

#include "shell/raton.h"
#include "maquina/carga.h"
#include "memory/imagenes.h"
#include "memory/memoria.h"
#include "shell/bucle.h"
#include "shell/programa.h"
#include "shell/resolucion.h"
#include "sound/altavoz.h"
#include "maquina/ejecuta.h"

namespace velmora {

namespace {

// Muestra la forma del modo de ahora (Form12 salvo que se empiece en ventana) y la pinta.
void MuestraForma(Programa& programa) {
  programa.maquina.plataforma->PonModo(programa.pantallacompleta == 1);
  programa.maquina.plataforma->Repinta();
}

// Shared by ArrancaCartucho and ArrancaMemoria, so a raw memory image runs under the cartridge's
// names. ArrancaCartucho takes its PC from the pcinicial set here, so this must run before that
// assignment.
void PonNombresDelCartucho(Programa& programa) {
  programa.nombreprograma = kNombreCartucho;
  programa.nombresna = "velmora.sna";
  programa.nombrecartucho = "Velmora";
  programa.pcinicial = 0;
  programa.etiquetacartucho = "3  Velmora";
}

}  // namespace

void PreparaArranque(Programa& programa) {
  Maquina& m = programa.maquina;
  // Form12 la crea la plataforma, oculta; la tabla de paridad y las paletas son constantes.
  ReiniciaZ80(m);
  programa.pantallacompleta = 1;

  programa.maquina.plataforma->TamanoEscritorio(programa.anchoescritorio, programa.altoescritorio);
  programa.ventanaposible = 1;
  // Either side falling short is enough: 1366x700 fails on height alone, while exactly 1024x720
  // passes. The start goes on after the notice, only with window mode ruled out.
  if (programa.anchoescritorio < kAnchoMinimoVentana ||
      programa.altoescritorio < kAltoMinimoVentana) {
    programa.ventanaposible = 0;
    programa.maquina.plataforma->Aviso(
        "Con una Resolución inferior a 1024x720,\r      no podrá activar el modo Ventana.",
        "   Iniciación", plataforma::Icono::Ninguno);
  }
  CambiaResolucion(programa, 1024, 768);
  RatonVisible(*programa.maquina.plataforma, false);
  m.altavoz.sonidoactivo = AbreSonido(m.altavoz, m.plataforma);
}

void ArrancaCartucho(Programa& programa) {
  CargaCartucho(programa.maquina);
  PonNombresDelCartucho(programa);
  PonTituloDeVentana(programa.maquina, programa.nombrecartucho);
  MuestraForma(programa);
  programa.maquina.cpu.PC = programa.pcinicial;
}

void ArrancaSpectrum(Programa& programa) {
  CargaSpectrum(programa.maquina);  // pone su título
  programa.nombreprograma = kNombreSpectrum;
  MuestraForma(programa);
  programa.maquina.cpu.PC = 0;
}

// The copy does not check sizes, so memoria must not be longer than the machine's memory; a
// shorter one leaves the rest as it was.
void ArrancaMemoria(Programa& programa, const std::vector<uint8_t>& memoria) {
  Maquina& m = programa.maquina;
  std::copy(memoria.begin(), memoria.end(), m.memoria.begin());
  m.limiterom = 0;
  RepintaPantallaDesdeMemoria(m);  // como el cartucho
  PonNombresDelCartucho(programa);
  PonTituloDeVentana(programa.maquina, programa.nombrecartucho);
  MuestraForma(programa);
  m.cpu.PC = 0;
}

void EmpiezaEnVentana(Programa& programa) {
  // Reads what PreparaArranque measured, so it has to run after it, and before MuestraForma, which
  // looks at pantallacompleta. On a small desktop it changes nothing and the start stays full
  // screen.
  if (programa.ventanaposible != 1) return;
  programa.pantallacompleta = 0;
  CambiaResolucion(programa, programa.anchoescritorio, programa.altoescritorio);
  RatonVisible(*programa.maquina.plataforma, true);
}

int Main(Programa& programa) {
  PreparaArranque(programa);
  ArrancaCartucho(programa);
  BuclePrincipal(programa, Parada{});
  return 0;
}

}  // namespace velmora
