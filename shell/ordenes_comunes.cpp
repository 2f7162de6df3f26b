// Avisos, lectura, grabación y anotaciones de las órdenes de ficheros.
#include "shell/ordenes_comunes.h"

#include <cstdio>
#include <filesystem>
#include <system_error>

#include "maquina/carga.h"
#include "shell/ficheros.h"
#include "shell/programa.h"

namespace velmora {

namespace {

void PonTituloConFichero(Programa& p) {
  // Reads ficherosna, so callers set that field before calling.
  PonTituloDeVentana(p.maquina, p.nombrecartucho + " " + p.ficherosna);
}

}  // namespace

void AnotaPrograma(Programa& p, const std::string& ruta) {
  // stem drops the folder and the last extension: «cintas/juego.tap» leaves «juego».
  p.nombreprograma = std::filesystem::path(ruta).stem().string();
  p.ficherocargado = ruta;
  p.rebobinado.Vacia();
}

void AnotaAbierto(Programa& p, const std::string& ruta) {
  std::error_code error;
  // The recents get a full path, so an entry does not depend on the folder the program is started
  // from. If the path cannot be worked out, nothing is noted.
  const std::filesystem::path absoluta = std::filesystem::absolute(ruta, error);
  if (error) return;
  AnotaReciente(p.ajustes, absoluta.lexically_normal().string());
  // Si los ajustes no se pueden grabar, los recientes valen hasta que acabe el programa: no es
  // motivo para interrumpir a nadie.
  std::string motivo;
  // With ficheroajustes empty nothing is written, and the list stays in memory with no message.
  if (!p.ficheroajustes.empty() && !GrabaAjustes(p.ficheroajustes, p.ajustes, motivo)) {
    std::fprintf(stderr, "Velmora: no se pueden guardar los ficheros recientes: %s.\n",
                 motivo.c_str());
  }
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
  AnotaAbierto(p, ruta);
  PonTituloConFichero(p);
  Maquina& m = p.maquina;
  // This goes before MuestraCuadro, which is handed the pixels as they stand at that moment.
  PintaPendiente(m);
  m.plataforma->MuestraCuadro(m.pantalla.pixeles.data(), BordeDeUnColor(m.borde, m.colorborde));
  p.maquina.plataforma->Repinta();
}

void AnotaGrabado(Programa& p, const std::string& ruta) {
  // Saving does not change what is running, so the program name, the rewind and the recents are
  // left alone, unlike in AnotaCargado.
  p.ficherosna = ruta;
  PonTituloConFichero(p);
  p.maquina.plataforma->Repinta();
}

}  // namespace velmora
