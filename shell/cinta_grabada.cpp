/*
 * Turns the blocks that the recorder has finished into a .tap on disk. RecogeGrabacion empties the
 * recorder's list into programa.grabacion, which remembers the file in use and the blocks gathered
 * for it, and rewrites that file whole. AcabaGrabacion closes the last block and then takes the
 * same path, so its result also reflects failures from earlier frames.
 */
#include "shell/cinta_grabada.h"


#include <cerrno>
#include <filesystem>
#include <system_error>

#include "formatos/tap.h"
#include "shell/carpetas.h"
#include "shell/ficheros.h"
#include "shell/nota.h"
#include "shell/programa.h"

namespace velmora {

std::string CarpetaDeCintas() { return CarpetaDeDatos() + "/cintas"; }

std::string NombreDeCinta(std::span<const uint8_t> bloque) {
  std::string nombre;
  // Only a 19-byte block that starts with 0 counts as a header. «MI JUEGO 1» gives MI_JUEGO_1 and
  // «A/B» gives AB, since other characters are dropped.
  if (bloque.size() == 19 && bloque[0] == 0) {
    // Los diez caracteres del nombre, sin los blancos de los lados; los de dentro, «_».
    size_t desde = 2, hasta = 12;
    while (desde < hasta && bloque[desde] == ' ') ++desde;
    while (hasta > desde && bloque[hasta - 1] == ' ') --hasta;
    for (size_t i = desde; i < hasta; ++i) {
      const uint8_t c = bloque[i];
      if ((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '-' ||
          c == '_') {
        nombre += static_cast<char>(c);
      } else if (c == ' ') {
        nombre += '_';
      }
    }
  }
  return nombre.empty() ? "cinta" : nombre;
}

void RecogeGrabacion(Programa& p) {
  std::vector<BloqueGrabado>& grabados = p.maquina.cinta.grabadora.grabados;
  if (grabados.empty()) return;
  GrabacionEnCurso& g = p.grabacion;
  std::string motivo;
  for (BloqueGrabado& b : grabados) {
    const bool cabecera = b.datos.size() == 19 && b.datos[0] == 0;
    // The gap runs from the end of one block to the end of the next, so it includes the header's
    // own length.
    const bool otra = g.ruta.empty() || (g.fija.empty() && cabecera &&
                                         b.fin - g.fin > kSegundosEntreCintas * kTciclosPorSegundo);
    if (otra) {
      g.bloques.clear();
      g.ruta = g.fija.empty()
                   ? ReservaFicheroLibre(CarpetaDeCintas(), NombreDeCinta(b.datos), ".tap", motivo)
                   : g.fija;
    }
    // Moved only now, because NombreDeCinta above still needs the bytes.
    g.bloques.push_back(std::move(b.datos));
    g.fin = b.fin;
  }
  grabados.clear();
  if (!g.ruta.empty() && GrabaFichero(g.ruta, ComponeTap(g.bloques), motivo)) {
    g.avisado.clear();
    MuestraNota(p, {"Cinta grabada en", g.ruta});
    return;
  }
  g.fallo = true;
  const std::string aviso = "No se puede grabar la cinta: " + motivo + ".";
  if (aviso != g.avisado) {
    g.avisado = aviso;
    p.maquina.plataforma->Aviso(aviso, "Grabar cinta", plataforma::Icono::Aviso);
  }
  // Lo que no se pudo grabar se pierde; la siguiente cabecera lo vuelve a intentar (y el fichero
  // reservado y vacío no se queda).
  std::error_code error;
  // When file_size fails it returns the largest value, not 0, so nothing is removed then.
  if (g.fija.empty() && !g.ruta.empty() && std::filesystem::file_size(g.ruta, error) == 0) {
    std::filesystem::remove(g.ruta, error);
  }
  // An empty ruta makes the next block, header or not, open a file again.
  g.ruta.clear();
  g.bloques.clear();
}

bool AcabaGrabacion(Programa& p) {
  // Como si hubiera pasado el silencio que cierra un bloque.
  Grabadora& grabadora = p.maquina.cinta.grabadora;
  MiraSilencio(grabadora, grabadora.ultimoflanco + kSilencioFinBloque + 1);
  RecogeGrabacion(p);
  return !p.grabacion.fallo;
}

}  // namespace velmora
