/*
 * Stores the whole machine in one file per program name and puts it back. ComponRanura joins a
 * header and the state, and PonRanura checks that header against the one this machine would write
 * before it changes anything. GrabaRanura and CargaRanura add the paths, the disk and the messages
 * to the user.
 */
#include "shell/ranuras.h"

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <system_error>

#include "maquina/estado_maquina.h"
#include "maquina/maquina.h"
#include "maquina/modelo.h"
#include "shell/carpetas.h"
#include "shell/ficheros.h"
#include "shell/nota.h"
#include "shell/ordenes_comunes.h"
#include "shell/programa.h"

namespace velmora {

namespace {

constexpr std::string_view kMarca = "Velmora ranura\n";

// Lowest byte first, whatever the order of the host: 0x00012345 is written as 45 23 01 00.
void PonU32(std::vector<uint8_t>& bytes, size_t valor) {
  for (int i = 0; i < 4; ++i) bytes.push_back(static_cast<uint8_t>(valor >> (8 * i)));
}

// La cabecera: la marca, cuántos trozos y lo que mide cada uno, y el modelo de la máquina.
constexpr size_t kTrasLaMarca = kMarca.size();
// After the 15 bytes of the mark come the model at offset 15, the number of regions at 16 and,
// from 17, four bytes for each size.
std::vector<uint8_t> Cabecera(Maquina& m) {
  std::vector<uint8_t> cabecera(kMarca.begin(), kMarca.end());
  cabecera.push_back(static_cast<uint8_t>(m.modelo));
  const RegionesDeEstado regiones = Regiones(m);
  cabecera.push_back(static_cast<uint8_t>(regiones.size()));
  for (std::span<uint8_t> r : regiones) PonU32(cabecera, r.size());
  return cabecera;
}

std::string RutaDeRanura(const Programa& p) {
  return CarpetaDeRanuras() + "/" + NombreDeRanura(p.nombreprograma) + kTerminacionRanura;
}

}  // namespace

std::string CarpetaDeRanuras() { return CarpetaDeDatos() + "/ranuras"; }

// The name becomes a single path component: "a/b" gives "a_b", ".x" gives "_.x" and an empty name
// gives "_".
std::string NombreDeRanura(const std::string& programa) {
  std::string nombre = programa;
  std::replace(nombre.begin(), nombre.end(), '/', '_');
  if (nombre.empty() || nombre[0] == '.') nombre.insert(nombre.begin(), '_');
  return nombre;
}

std::vector<uint8_t> ComponRanura(Maquina& m) {
  std::vector<uint8_t> ranura = Cabecera(m);
  // Taken before the resize, as it is the offset where the state begins.
  const size_t cabecera = ranura.size();
  ranura.resize(cabecera + TamanoEstado(m));
  CopiaEstado(m, ranura.data() + cabecera);
  return ranura;
}

bool PonRanura(Maquina& m, std::span<const uint8_t> ranura, std::string& motivo) {
  if (ranura.size() < kMarca.size() ||
      !std::equal(kMarca.begin(), kMarca.end(), ranura.begin())) {
    motivo = "no es una ranura de Velmora";
    return false;
  }
  std::vector<uint8_t> cabecera = Cabecera(m);
  // A file that ends right after the mark has no model byte, so 0 stands in for it; the size check
  // below then rejects it.
  const auto modelo = static_cast<Modelo>(ranura.size() > kTrasLaMarca ? ranura[kTrasLaMarca] : 0);
  // The expected header takes the model of the file, so a slot from the other model is not refused
  // for that byte alone.
  cabecera[kTrasLaMarca] = static_cast<uint8_t>(modelo);
  const bool modeloconocido = std::find(kModelos.begin(), kModelos.end(), modelo) != kModelos.end();
  if (!modeloconocido || ranura.size() != cabecera.size() + TamanoEstado(m) ||
      !std::equal(cabecera.begin(), cabecera.end(), ranura.begin())) {
    motivo = "es de otra versión de Velmora, que guarda la máquina de otra forma";
    return false;
  }
  // Nothing can be refused from here on. The model goes first, so that the stored state has the
  // last word.
  if (modelo != m.modelo) PonModelo(m, modelo);
  PonEstado(m, ranura.data() + cabecera.size());
  return true;
}

void GrabaRanura(Programa& p) {
  const std::string ruta = RutaDeRanura(p);
  std::error_code error;
  std::filesystem::create_directories(CarpetaDeRanuras(), error);
  std::string motivo;
  if (error) {
    motivo = "no se puede crear la carpeta: " + MotivoDelSistema(error.value());
  } else if (GrabaFichero(ruta, ComponRanura(p.maquina), motivo)) {
    MuestraNota(p, {"Ranura de «" + p.nombreprograma + "» grabada (F4 la carga):", ruta});
    return;
  }
  Avisa(p, "No se puede grabar la ranura «" + ruta + "»: " + motivo + ". Si ya había una, sigue como estaba.",
        "Ranura rápida");
}

void CargaRanura(Programa& p) {
  const std::string ruta = RutaDeRanura(p);
  std::error_code error;
  if (!std::filesystem::exists(ruta, error)) {
    MuestraNota(p, {"No hay ranura de «" + p.nombreprograma + "»: F3 la graba."});
    return;
  }
  std::vector<uint8_t> bytes;
  std::string motivo;
  // The exact size PonRanura requires for this machine, used as the reading limit.
  const size_t tope = Cabecera(p.maquina).size() + TamanoEstado(p.maquina);
  if (LeeFichero(ruta, tope, bytes, motivo) && PonRanura(p.maquina, bytes, motivo)) {
    // The stored takes lead back to the machine from before the load, so they no longer belong to
    // this one.
    p.rebobinado.Vacia();
    Maquina& m = p.maquina;
    // Shows the loaded picture at once, without waiting for the machine to run a frame.
    m.plataforma->MuestraCuadro(MapaDeLaFase(m.pantalla), m.borde.mapa);
    MuestraNota(p, {"Ranura de «" + p.nombreprograma + "» cargada."});
    return;
  }
  Avisa(p, "No se puede cargar la ranura «" + ruta + "»: " + motivo + ". No se ha cargado nada.",
        "Ranura rápida");
}

}  // namespace velmora
