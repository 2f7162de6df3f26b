// Avisos, lectura, grabación y anotaciones de las órdenes de ficheros.
#include "shell/ordenes_comunes.h"

#include <filesystem>

#include "maquina/carga.h"
#include "shell/ficheros.h"
#include "shell/programa.h"

namespace velmora {

namespace {

void PonTituloConFichero(Programa& p) {
  PonTituloDeVentana(p.maquina, p.nombrecartucho + " " + p.ficherosna);
}

}  // namespace

void AnotaPrograma(Programa& p, const std::string& ruta) {
  p.nombreprograma = std::filesystem::path(ruta).stem().string();
  p.rebobinado.Vacia();
}

void Avisa(Programa& p, const std::string& texto, const char* titulo) {
  p.maquina.plataforma->Aviso(texto, titulo, plataforma::Icono::Aviso);
}

bool LeeOAvisa(Programa& p, const std::string& ruta, size_t tope, std::vector<uint8_t>& bytes,
               const char* titulo) {
  std::string motivo;
  if (LeeFichero(ruta, tope, bytes, motivo)) return true;
  Avisa(p, "No se puede leer el fichero «" + ruta + "»: " + motivo + ".", titulo);
  return false;
}

bool GrabaOAvisa(Programa& p, const std::string& ruta, std::span<const uint8_t> bytes,
                 const char* titulo) {
  std::string motivo;
  if (GrabaFichero(ruta, bytes, motivo)) return true;
  Avisa(p,
        "No se puede grabar el fichero «" + ruta + "»: " + motivo +
            ". Si ya existía, sigue como estaba.",
        titulo);
  return false;
}

void AnotaCargado(Programa& p, const std::string& ruta) {
  p.ficherosna = ruta;
  AnotaPrograma(p, ruta);
  PonTituloConFichero(p);
  Maquina& m = p.maquina;
  PintaPendiente(m);
  m.plataforma->MuestraCuadro(m.pantalla.pixeles.data(), BordeDeUnColor(m.borde, m.colorborde));
  p.maquina.plataforma->Repinta();
}

void AnotaGrabado(Programa& p, const std::string& ruta) {
  p.ficherosna = ruta;
  PonTituloConFichero(p);
  p.maquina.plataforma->Repinta();
}

}  // namespace velmora
