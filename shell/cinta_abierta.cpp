#include "shell/cinta_abierta.h"

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <vector>

#include "ejecutor/tecleo_texto.h"
#include "formatos/tap.h"
#include "formatos/tzx.h"
#include "maquina/carga.h"
#include "maquina/ejecuta.h"
#include "shell/arranque.h"
#include "shell/ficheros.h"
#include "shell/ordenes_comunes.h"
#include "shell/nota.h"
#include "shell/programa.h"

namespace velmora {

namespace {

// Ningún fichero de cinta de verdad llega a esto; uno mayor no se lee entero.
constexpr size_t kTopeFicheroCinta = 64u << 20;

std::string Minusculas(std::string s) {
  std::transform(s.begin(), s.end(), s.begin(),
                 [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  return s;
}

bool Acaba(const std::string& ruta, const char* fin) { return Minusculas(ruta).ends_with(fin); }

}  // namespace

bool EsFicheroDeCinta(const std::string& ruta) {
  return Acaba(ruta, ".tap") || Acaba(ruta, ".tzx");
}

bool LeeFicheroDeCinta(const std::string& ruta, CintaLeida& cinta, std::string& motivo,
                       const ComoLeerCinta& como) {
  std::vector<uint8_t> bytes;
  if (!LeeFichero(ruta, kTopeFicheroCinta, bytes, motivo)) return false;
  if (bytes.size() > kTopeFicheroCinta) {
    motivo = "mide más de 64 MB";
    return false;
  }
  return Acaba(ruta, ".tzx") ? LeeTzx(bytes, cinta, motivo, como)
                             : LeeTap(bytes, cinta, motivo, como);
}

bool AbreCinta(Programa& p, const std::string& ruta) {
  CintaLeida cinta;
  std::string motivo;
  ComoLeerCinta como;
  como.sigue = [&p] { return !p.maquina.plataforma->PideSalir(); };
  if (!LeeFicheroDeCinta(ruta, cinta, motivo, como)) {
    // Si se dejó de leer porque el programa acaba, no hay nada que avisar.
    if (p.maquina.plataforma->PideSalir()) return false;
    p.maquina.plataforma->Aviso(
        "No se puede cargar la cinta «" + ruta + "»: " + motivo + ". No se ha cargado nada.",
        "Cargar cinta", plataforma::Icono::Aviso);
    return false;
  }
  // La orden de carga escrita con la ROM que arranca, desde que atiende al teclado.
  std::vector<EventoTecla> eventos;
  int64_t cuadro = kCuadroRomLista;
  if (!TecleaTexto(OrdenDeCarga(cinta) + "\n", TipoDeRomIncrustada(), cuadro, eventos, motivo)) {
    p.maquina.plataforma->Aviso("No se puede teclear la orden de carga: " + motivo, "Cargar cinta",
                                plataforma::Icono::Aviso);
    return false;
  }
  Maquina& m = p.maquina;
  ReiniciaZ80(m);
  ArrancaSpectrum(p);
  PonCinta(m.cinta.pletina, std::move(cinta.senal));
  Teclea(p.tecleo, std::move(eventos));
  PonTituloDeVentana(m, "ZX Spectrum " + ruta);
  AnotaPrograma(p, ruta);
  // Lo que hay que saber de la cinta (lo que se salta, la opción que se sigue), en una nota
  // que no para la carga, y en la salida de errores.
  const std::vector<std::string> notas = LineasDeNotas(cinta);
  if (!notas.empty()) {
    for (const std::string& n : notas) std::fprintf(stderr, "Cargar cinta: %s\n", n.c_str());
    std::vector<std::string> lineas = {"«" + ruta + "»:"};
    for (const std::string& n : notas) {
      for (std::string& l : PartaEnLineas(n)) lineas.push_back(std::move(l));
    }
    MuestraNota(p, lineas);
  }
  return true;
}

}  // namespace velmora
