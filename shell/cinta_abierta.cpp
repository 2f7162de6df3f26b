#include "shell/cinta_abierta.h"

#include <algorithm>
#include <cctype>
#include <vector>

#include "memory/imagenes.h"
#include "shell/arranque.h"
#include "shell/ficheros.h"
#include "shell/programa.h"
#include "shell/tap.h"
#include "shell/tzx.h"
#include "maquina/ejecuta.h"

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

// La orden de carga en teclas de la ROM incrustada. La ROM estándar escribe cada palabra
// clave con una tecla (LOAD es la J; CODE, la I en modo extendido); OpenSE BASIC las quiere
// letra a letra.
std::string TeclasDeCarga(const CintaLeida& cinta) {
  const bool estandar = RomIncrustada().find("ROM estándar") != std::string::npos;
  const bool bytes = OrdenDeCarga(cinta).ends_with("CODE");
  std::string teclas = estandar ? "J" : "L O A D";
  teclas += " VK_CONTROL+P VK_CONTROL+P";
  if (bytes) teclas += estandar ? " VK_SHIFT+VK_CONTROL I" : " C O D E";
  return teclas + " VK_RETURN";
}

// Los acordes separados por espacios, cada tecla unida con '+', pulsados y soltados con holgura
// para que la ROM no junte dos iguales seguidos.
std::vector<EventoTecla> Acordes(const std::string& texto) {
  constexpr int64_t kPulsado = 5, kSuelto = 5;
  std::vector<EventoTecla> eventos;
  int64_t cuadro = kCuadroOrdenDeCarga;
  size_t pos = 0;
  while (pos < texto.size()) {
    const size_t fin = std::min(texto.find(' ', pos), texto.size());
    std::vector<uint8_t> teclas;
    for (size_t i = pos; i < fin;) {
      const size_t mas = std::min(texto.find('+', i), fin);
      teclas.push_back(CodigoDeTecla(std::string_view(texto).substr(i, mas - i)));
      i = mas + 1;
    }
    for (uint8_t t : teclas) eventos.push_back({cuadro, t, true});
    for (uint8_t t : teclas) eventos.push_back({cuadro + kPulsado, t, false});
    cuadro += kPulsado + kSuelto;
    pos = fin + 1;
  }
  return eventos;
}

}  // namespace

bool EsFicheroDeCinta(const std::string& ruta) { return Acaba(ruta, ".tap") || Acaba(ruta, ".tzx"); }

bool LeeFicheroDeCinta(const std::string& ruta, CintaLeida& cinta, std::string& motivo) {
  std::vector<uint8_t> bytes;
  if (!LeeFichero(ruta, kTopeFicheroCinta, bytes, motivo)) return false;
  if (bytes.size() > kTopeFicheroCinta) {
    motivo = "mide más de 64 MB";
    return false;
  }
  return Acaba(ruta, ".tzx") ? LeeTzx(bytes, cinta, motivo) : LeeTap(bytes, cinta, motivo);
}

bool AbreCinta(Programa& p, const std::string& ruta) {
  CintaLeida cinta;
  std::string motivo;
  if (!LeeFicheroDeCinta(ruta, cinta, motivo)) {
    p.maquina.plataforma->Aviso("No se puede cargar la cinta «" + ruta + "»: " + motivo +
                                    ". No se ha cargado nada.",
                                "Cargar cinta", plataforma::Icono::Aviso);
    return false;
  }
  Maquina& m = p.maquina;
  ReiniciaZ80(m);
  ArrancaSpectrum(p);
  PonCinta(m.cinta.pletina, std::move(cinta.senal));
  Teclea(p.tecleo, Acordes(TeclasDeCarga(cinta)));
  m.plataforma->PonTitulo("ZX Spectrum " + ruta);
  return true;
}

}  // namespace velmora
