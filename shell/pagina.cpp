// La página web: el mismo programa que la ventana de escritorio, con la plataforma del
// navegador (platform/web). La página le da sus opciones: el fichero de ?cinta= y los guiones
// de ?guion= y ?teclea=, --cuadros con ?cuadros= y --guarda-sna con ?guarda-sna= (véase
// platform/web/pagina.js).
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <memory>

#include "ejecutor/tecleo_en_curso.h"
#include "platform/web/plataforma_web.h"
#include "shell/ajustes.h"
#include "shell/ejecucion.h"
#include "shell/entradas.h"
#include "shell/opciones.h"
#include "shell/programa.h"

int main(int argc, char** argv) {
  using namespace velmora;
  // Lo que se graba va a la carpeta de la página, que se guarda en IndexedDB.
  if (const char* casa = std::getenv("HOME")) chdir(casa);
  Opciones o;
  std::string error;
  Entradas entradas;
  auto plataforma = std::make_unique<plataforma::PlataformaWeb>();
  auto programa = std::make_unique<Programa>();
  programa->maquina.plataforma = plataforma.get();
  if (!LeeOpciones(argc, argv, o, error) || !PreparaEntradas(o, entradas, error)) {
    plataforma->Aviso(error, "Velmora", plataforma::Icono::Aviso);
    o = Opciones{};
    entradas = Entradas{};
  }
  std::string aviso;
  const Ajustes ajustes = LeeAjustes(FicheroDeAjustes(), aviso);
  plataforma->PonModoMando(ajustes.mando);
  plataforma->PonContador(&programa->maquina.cinta.cuadro);
  o.cargareal = o.cargareal || ajustes.cargareal;
  o.modelo = o.modelo.value_or(ajustes.modelo);
  // La página es la forma de la pantalla completa a cualquier tamaño; la entrada 6 del menú
  // pide la pantalla completa del navegador.
  o.enventana = true;
  ArrancaSegunOpciones(*programa, o, entradas);
  if (!aviso.empty()) plataforma->Aviso(aviso, "Ajustes", plataforma::Icono::Aviso);
  if (!entradas.teclas.empty()) {
    Teclea(programa->tecleo, entradas.teclas);
    AplicaTecleo(programa->tecleo, programa->maquina.teclado);
  }
  BuclePrincipal(*programa, Parada{o.cuadros, false});
  // Lo que se pidió guardar al acabar (?guarda-sna=), y lo que se estuviera grabando en cinta.
  GuardaSalidas(o, *programa, {}, [](const std::string&, std::string& motivo) {
    motivo = "la página no guarda capturas: la imagen está en el lienzo.";
    return false;
  });
  plataforma->Termina();
  std::printf("Velmora: fin en el cuadro %lld\n", static_cast<long long>(programa->maquina.cinta.cuadro));
  return 0;
}
