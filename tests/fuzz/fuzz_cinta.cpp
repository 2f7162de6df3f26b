// Los lectores de cintas (.tap y .tzx) con bytes cualesquiera: nunca se rompen ni se eternizan
// (el trabajo tiene tope), un fichero rechazado deja su motivo y la cinta como estaba, y uno
// aceptado da una señal que se puede recorrer: sus tramos dentro del tope, dónde empieza cada
// bloque en orden y dentro de la señal, y notas pocas, en UTF-8 y sin bytes de control.
#include <cstdlib>
#include <span>
#include <string>

#include "formatos/constructor_senal.h"
#include "formatos/tap.h"
#include "formatos/tzx.h"
#include "platform/utf8.h"

using namespace velmora;

namespace {

void Falla(bool fallo) {
  if (fallo) std::abort();
}

bool TextoLimpio(const std::string& t) {
  for (unsigned char c : t) {
    if (c < 0x20 || c == 0x7F) return false;
  }
  return plataforma::UTF8Valido(t) == t;
}

void CompruebaCinta(const CintaLeida& c) {
  const SenalCinta& s = c.senal;
  Falla(s.tramos.empty() || s.tramos.size() > kMaximoTramos);
  size_t antes = 0;
  for (const InicioBloque& b : s.bloques) {
    Falla(b.tramo < antes || b.tramo > s.tramos.size());
    Falla(b.bloque < 1 || b.bloque > s.bloquesfichero);
    antes = b.tramo;
  }
  Falla(c.notas.size() > kNotasDeCinta || (c.notasdemas > 0 && c.notas.size() < kNotasDeCinta));
  for (const std::string& n : c.notas) Falla(n.empty() || !TextoLimpio(n));
}

template <typename Lector>
void Prueba(Lector lee, std::span<const uint8_t> fichero, const ComoLeerCinta& como) {
  CintaLeida cinta;
  cinta.tipocabecera = 77;  // lo que había: un rechazo no lo toca
  std::string motivo;
  if (!lee(fichero, cinta, motivo, como)) {
    Falla(motivo.empty() || !TextoLimpio(motivo) || cinta.tipocabecera != 77 ||
          !cinta.senal.tramos.empty() || !cinta.notas.empty());
    return;
  }
  Falla(!motivo.empty());
  CompruebaCinta(cinta);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* datos, size_t tamano) {
  const std::span<const uint8_t> fichero(datos, tamano);
  Prueba(LeeTap, fichero, {});
  Prueba(LeeTzx, fichero, {});
  // Las opciones del bloque de elegir, y la cinta con la última elegida.
  const std::vector<std::string> opciones = OpcionesDeEleccion(fichero);
  for (const std::string& o : opciones) Falla(!TextoLimpio(o));
  if (!opciones.empty()) {
    ComoLeerCinta como;
    como.eleccion = static_cast<int>(opciones.size());
    Prueba(LeeTzx, fichero, como);
  }
  return 0;
}
