#include "shell/escritorio.h"

#include <cstdio>
#include <memory>

#include "ejecutor/tecleo_en_curso.h"
#include "platform/carga_ventana.h"
#include "shell/captura.h"
#include "shell/ejecucion.h"
#include "shell/ordenes_comunes.h"
#include "shell/programa.h"

namespace velmora {

namespace {

void EscribeRitmo(const plataforma::MedidaRitmo& ritmo, double procesador, double segundos) {
  if (ritmo.cuadros == 0) {
    std::fprintf(stderr, "No se mostró ningún cuadro.\n");
    return;
  }
  // El ritmo, pasado el primer segundo (el arranque).
  std::fprintf(stderr, "Cuadros por segundo: %.2f\n", ritmo.CuadrosPorSegundo());
  std::fprintf(stderr,
               "Intervalo entre cuadros: media %.3f ms, desviación %.3f ms, peor desvío %.3f ms\n",
               ritmo.IntervaloMedio() * 1e3, ritmo.Desviacion() * 1e3, ritmo.peordesvio * 1e3);
  std::fprintf(stderr, "Procesador: %.1f %% de un núcleo\n",
               segundos > 0 ? 100.0 * procesador / segundos : 0.0);
  std::fprintf(stderr, "Primer cuadro: %.0f ms desde que empezó el proceso\n",
               (ritmo.primero - ArranqueDelProceso()) * 1e3);
}

}  // namespace

int EjecutaEscritorio(const Opciones& o, const Entradas& entradas) {
  std::string error;
  const plataforma::CapaDeVentana* capa = plataforma::CargaCapaDeVentana(error);
  auto plataforma = capa != nullptr ? capa->crea(error) : nullptr;
  if (!plataforma) {
    std::fprintf(stderr, "Velmora: no se puede abrir la ventana: %s\n", error.c_str());
    return 1;
  }
  auto programa = std::make_unique<Programa>();
  programa->maquina.plataforma = plataforma.get();
  programa->preguntaeleccion = true;  // la opción de una cinta que ofrece elegir, en un panel
  programa->captura = [&plataforma](const std::string& ruta, std::string& motivo) {
    plataforma::Imagen captura;
    return plataforma->Captura(captura, motivo) && GuardaCapturaPNG(captura, ruta, motivo);
  };

  const double inicio = Ahora();
  const double procesadorinicial = SegundosDeProcesador();
  std::string aviso;
  const Opciones conajustes = AplicaAjustes(*programa, o, aviso);
  // Con ventana, una instantánea que no carga sólo se avisa: el juego arranca igual.
  ArrancaSegunOpciones(*programa, conajustes, entradas);
  if (!aviso.empty()) {
    std::fprintf(stderr, "Velmora: %s\n", aviso.c_str());
    Avisa(*programa, aviso, "Ajustes");
  }
  // Las teclas de --guion y --teclea van a la máquina en sus cuadros, como sin ventana, por
  // encima de las del teclado (no a los menús). Las del cuadro 0, antes de la primera instrucción.
  if (!entradas.teclas.empty()) {
    Teclea(programa->tecleo, entradas.teclas);
    AplicaTecleo(programa->tecleo, programa->maquina.teclado);
  }
  const uint64_t antes = programa->maquina.cpu.instrucciones;
  const ResultadoBucle r = BuclePrincipal(*programa, Parada{o.cuadros, o.pararenhalt});
  const double segundos = Ahora() - inicio;
  if (o.cifras) {
    EscribeCifras(stderr, r.cuadros, r.tciclos, programa->maquina.cpu.instrucciones - antes,
                  segundos);
    std::fprintf(stderr, "Modelo: %s\n", NombreModelo(programa->maquina.modelo));
    EscribeRitmo(plataforma->ritmo(), SegundosDeProcesador() - procesadorinicial, segundos);
  }

  const bool bien = GuardaSalidas(o, *programa, {}, programa->captura);
  return bien ? 0 : 1;
}

}  // namespace velmora
