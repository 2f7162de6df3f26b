#include "shell/cinta_abierta.h"

#include <algorithm>
#include <cctype>
#include <vector>

#include "ejecutor/tecleo_texto.h"
#include "formatos/tap.h"
#include "formatos/tzx.h"
#include "interfaz/eleccion.h"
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
  // tolower is undefined for negative values other than EOF, which accented bytes can be where
  // char is signed, hence the unsigned parameter.
  std::transform(s.begin(), s.end(), s.begin(),
                 [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  return s;
}

bool Acaba(const std::string& ruta, const char* fin) { return Minusculas(ruta).ends_with(fin); }

}  // namespace

bool EsFicheroDeCinta(const std::string& ruta) {
  return Acaba(ruta, ".tap") || Acaba(ruta, ".tzx");
}

bool LeeBytesDeCinta(const std::string& ruta, std::vector<uint8_t>& bytes, std::string& motivo) {
  if (!LeeFichero(ruta, kTopeFicheroCinta, bytes, motivo)) return false;
  if (bytes.size() <= kTopeFicheroCinta) return true;
  motivo = "mide más de 64 MB";
  return false;
}

bool ConvierteCinta(const std::string& ruta, std::span<const uint8_t> bytes, CintaLeida& cinta,
                    std::string& motivo, const ComoLeerCinta& como) {
  return Acaba(ruta, ".tzx") ? LeeTzx(bytes, cinta, motivo, como)
                             : LeeTap(bytes, cinta, motivo, como);
}

bool LeeFicheroDeCinta(const std::string& ruta, CintaLeida& cinta, std::string& motivo,
                       const ComoLeerCinta& como) {
  std::vector<uint8_t> bytes;
  return LeeBytesDeCinta(ruta, bytes, motivo) && ConvierteCinta(ruta, bytes, cinta, motivo, como);
}

bool AbreCinta(Programa& p, const std::string& ruta) {
  plataforma::Plataforma& pl = *p.maquina.plataforma;
  auto avisa = [&](const std::string& motivo) {
    // Si se dejó de leer porque el programa acaba, no hay nada que avisar.
    if (pl.PideSalir()) return false;
    pl.Aviso("No se puede cargar la cinta «" + ruta + "»: " + motivo + ". No se ha cargado nada.",
             "Cargar cinta", plataforma::Icono::Aviso);
    return false;
  };
  std::vector<uint8_t> bytes;
  std::string motivo;
  if (!LeeBytesDeCinta(ruta, bytes, motivo)) return avisa(motivo);
  ComoLeerCinta como;
  como.eleccion = p.eleccioncinta;
  como.sigue = [&pl] { return !pl.PideSalir(); };
  // Una cinta que ofrece elegir: con ventana, y sin --bloque, se pregunta qué opción seguir.
  if (como.eleccion == 0 && p.preguntaeleccion && Acaba(ruta, ".tzx")) {
    const std::vector<std::string> opciones = OpcionesDeEleccion(bytes);
    if (opciones.size() > 1) {
      como.eleccion = EligeOpcion(pl, {"La cinta «" + ruta + "» ofrece elegir:", opciones});
      if (como.eleccion <= 0) {
        if (como.eleccion < 0) p.terminar = true;
        pl.Repinta();
        return false;
      }
    }
  }
  CintaLeida cinta;
  if (!ConvierteCinta(ruta, bytes, cinta, motivo, como)) return avisa(motivo);
  if (p.eleccioncinta > 0 && OpcionesDeEleccion(bytes).empty()) {
    AnotaEnCinta(cinta, "la cinta no ofrece elegir (no tiene ningún bloque 0x28): --bloque " +
                            std::to_string(p.eleccioncinta) + " no cuenta");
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
  PreparaBarraCinta(p.barracinta, m.cinta.pletina.cinta);
  p.rebobinadesde = p.pasos + (eventos.empty() ? 0 : eventos.back().cuadro + 1);
  Teclea(p.tecleo, std::move(eventos));
  PonTituloDeVentana(m, "ZX Spectrum " + ruta);
  AnotaPrograma(p, ruta);
  AnotaAbierto(p, ruta);
  // Lo que hay que saber de la cinta (lo que se salta, la opción que se sigue), en una nota
  // que no para la carga, y en la salida de errores.
  MuestraNotasDeFichero(p, ruta, LineasDeNotas(cinta), "Cargar cinta");
  return true;
}

}  // namespace velmora
