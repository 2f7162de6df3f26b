/*
 * Translates between models and their names, and switches a machine by handing the figures from
 * one TiemposDe call to processor, speaker, tape, border and beam, so they agree on the frame.
 */
#include "maquina/modelo.h"

#include <cctype>

#include "display/haz.h"
#include "maquina/maquina.h"

namespace velmora {

const char* NombreModelo(Modelo modelo) {
  return modelo == Modelo::Exacto48 ? "48k" : "velmora";
}

std::optional<Modelo> ModeloDeNombre(std::string_view nombre) {
  for (Modelo modelo : kModelos) {
    const std::string_view suyo = NombreModelo(modelo);
    if (suyo.size() != nombre.size()) continue;
    bool igual = true;
    for (size_t i = 0; i < nombre.size() && igual; ++i) {
      // Only the typed letter is lowered, so a name in NombreModelo must be lowercase to match;
      // the cast avoids negative arguments to tolower.
      igual = std::tolower(static_cast<unsigned char>(nombre[i])) == suyo[i];
    }
    if (igual) return modelo;
  }
  return std::nullopt;
}

std::string NombresDeModelos() {
  std::string nombres;
  for (size_t i = 0; i < kModelos.size(); ++i) {
    if (i > 0) nombres += i + 1 == kModelos.size() ? " o " : ", ";
    nombres += NombreModelo(kModelos[i]);
  }
  return nombres;
}

void PonModelo(Maquina& m, Modelo modelo) {
  const TiemposModelo t = TiemposDe(modelo);
  m.modelo = modelo;
  // 70,000 T for Velmora, 312 × 224 = 69,888 for Exacto48; tciclos, the position within the
  // current frame, is not touched.
  m.cpu.tciclosporcuadro = t.tporcuadro;
  m.altavoz.muestrasport = MuestrasPorT(t.tporcuadro);
  m.cinta.tporcuadro = t.tporcuadro;
  PonTiemposBorde(m.borde, t.tcontencion + 1, t.tporlinea);
  // Sólo el modelo exacto pinta con el haz; lo pintado del otro camino ya no vale.
  if (modelo == Modelo::Velmora) {
    m.pantalla.haz = Haz{};
  } else {
    PonTiemposHaz(m.pantalla, t.tcontencion + kTLecturaTrasContencion, t.tporlinea);
  }
  OlvidaLoPintado(m.pantalla);
}

}  // namespace velmora
