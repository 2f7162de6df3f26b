/*
 * Starts the machine from the options, measures the run and writes the results at the end.
 * ArrancaSegunOpciones comes before the main loop and GuardaSalidas after it, on the same
 * Programa, because the tape recording set up at the start is closed at the end. Ahora and
 * ArranqueDelProceso share one time base, so their readings can be subtracted.
 */
#include "shell/ejecucion.h"

#include <sys/resource.h>
#include <time.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <sstream>

#include "formatos/wav.h"
#include "shell/arranque.h"
#include "shell/carga_fichero.h"
#include "shell/cinta_grabada.h"
#include "shell/ficheros.h"
#include "shell/ordenes_comunes.h"
#include "shell/programa.h"

namespace velmora {

bool ArrancaSegunOpciones(Programa& programa, const Opciones& o, const Entradas& e) {
  PonModelo(programa.maquina, o.modelo.value_or(Modelo::Velmora));
  programa.maquina.puertoconsola = o.puertoconsola;
  programa.maquina.cinta.ritmoreal = o.cargareal;
  // Left empty when no tape file was requested, which is what makes RecogeGrabacion choose and
  // split files by itself.
  programa.grabacion.fija = o.grabacinta;
  programa.eleccioncinta = o.bloque;
  PreparaArranque(programa);
  if (o.enventana) EmpiezaEnVentana(programa);
  switch (o.origen) {
    case Origen::Cartucho: ArrancaCartucho(programa); break;
    case Origen::Spectrum: ArrancaSpectrum(programa); break;
    case Origen::Memoria:
      ArrancaMemoria(programa, e.memoria);
      AnotaPrograma(programa, o.ficheromemoria);
      break;
  }
  return o.cargasna.empty() || CargaFicheroDesde(programa, o.cargasna);
}

double Ahora() {
  using namespace std::chrono;
  return duration<double>(steady_clock::now().time_since_epoch()).count();
}

// Gives the instant, on the clock of Ahora, at which the process was created. /proc counts on
// another clock, so the age is worked out there and then taken from Ahora: with a boot time of
// 1000.50 s, a start of 100000 at 100 ticks per second and Ahora at 700.20, the age is 0.50 and
// the result 699.70. Both statics are set on the first call; an age that cannot be read counts as
// 0.
double ArranqueDelProceso() {
  static const double desdeelarranque = [] {
    // El campo 22 de /proc/self/stat: cuándo empezó el proceso, en centésimas desde el
    // arranque del sistema (CLOCK_BOOTTIME cuenta lo mismo).
    std::ifstream f("/proc/self/stat");
    const std::string linea((std::istreambuf_iterator<char>(f)), std::istreambuf_iterator<char>());
    // The process name, in parentheses, may itself hold spaces or «)», so the fields are counted
    // from the last one; skipping two characters lands on field 3.
    const size_t parentesis = linea.rfind(')');
    if (parentesis == std::string::npos) return 0.0;
    std::istringstream campos(linea.substr(parentesis + 2));
    std::string campo;
    for (int i = 3; i <= 22 && campos >> campo; ++i) {
    }
    timespec t{};
    clock_gettime(CLOCK_BOOTTIME, &t);
    const double ahora = static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) * 1e-9;
    const double centesimas = std::strtod(campo.c_str(), nullptr);  // 0 si no se entiende
    if (centesimas <= 0) return 0.0;
    return ahora - centesimas / static_cast<double>(sysconf(_SC_CLK_TCK));
  }();
  static const double instante = Ahora() - desdeelarranque;
  return instante;
}

// Adds user and system time over all the threads, so it can exceed the elapsed time.
double SegundosDeProcesador() {
  rusage uso{};
  getrusage(RUSAGE_SELF, &uso);
  auto segundos = [](const timeval& t) {
    return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_usec) * 1e-6;
  };
  return segundos(uso.ru_utime) + segundos(uso.ru_stime);
}

void EscribeCifras(std::FILE* salida, int64_t cuadros, int64_t tciclos, uint64_t instrucciones,
                   double segundos) {
  // At 3.5 MHz, 35,000,000 T-states are 10 emulated seconds; done in 2 seconds, the last line
  // prints 5.00.
  const double emulados = static_cast<double>(tciclos) / static_cast<double>(kTciclosPorSegundo);
  std::fprintf(salida, "Cuadros: %lld\n", static_cast<long long>(cuadros));
  std::fprintf(salida, "T-estados: %lld\n", static_cast<long long>(tciclos));
  std::fprintf(salida, "Instrucciones: %llu\n", static_cast<unsigned long long>(instrucciones));
  std::fprintf(salida, "Segundos: %.3f\n", segundos);
  std::fprintf(salida, "Instrucciones por segundo: %.0f\n",
               segundos > 0 ? static_cast<double>(instrucciones) / segundos : 0.0);
  std::fprintf(salida, "Veces el tiempo real: %.2f\n", segundos > 0 ? emulados / segundos : 0.0);
}

bool GuardaSalidas(
    const Opciones& o, Programa& programa, const std::vector<uint8_t>& sonido,
    const std::function<bool(const std::string& ruta, std::string& error)>& pantalla) {
  bool bien = AcabaGrabacion(programa);  // avisa ella
  // The write stands to the left of && so that it still runs when the tape has failed.
  bien = (o.guardasna.empty() || GrabaFicheroEn(programa, o.guardasna)) && bien;
  // An empty path means the output was not requested. A failure clears bien but the next outputs
  // are still tried; error is printed unchanged, so graba must leave a whole sentence in it.
  auto guarda = [&](const std::string& ruta, const std::function<bool(std::string&)>& graba) {
    std::string error;
    if (ruta.empty() || graba(error)) return;
    std::fprintf(stderr, "Velmora: %s\n", error.c_str());
    bien = false;
  };
  auto grabafichero = [](const std::string& ruta, std::span<const uint8_t> bytes,
                         std::string& error) {
    if (GrabaFichero(ruta, bytes, error)) return true;
    error = "no se puede guardar «" + ruta + "»: " + error + ".";
    return false;
  };
  guarda(o.guardamemoria, [&](std::string& error) {
    return grabafichero(o.guardamemoria, programa.maquina.memoria, error);
  });
  guarda(o.guardapantalla, [&](std::string& error) { return pantalla(o.guardapantalla, error); });
  guarda(o.guardasonido, [&](std::string& error) {
    return grabafichero(o.guardasonido, ComponeWav(sonido), error);
  });
  return bien;
}

}  // namespace velmora
