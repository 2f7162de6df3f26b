#include "shell/entradas.h"

#include <algorithm>

#include "ejecutor/tecleo_texto.h"
#include "shell/ficheros.h"

namespace velmora {

namespace {
constexpr size_t kTopeGuion = 16 << 20;  // un guion de teclas no pasa de unos pocos KB
}

bool PreparaEntradas(const Opciones& o, Entradas& e, std::string& error) {
  if (o.origen == Origen::Memoria) {
    if (!LeeFichero(o.ficheromemoria, 65536, e.memoria, error)) {
      error = "no se puede leer «" + o.ficheromemoria + "»: " + error + ".";
      return false;
    }
    if (e.memoria.size() != 65536) {
      const std::string mide =
          e.memoria.size() > 65536 ? "más de " + TextoBytes(65536) : TextoBytes(e.memoria.size());
      error = "«" + o.ficheromemoria + "» no es una memoria de 64 KB: mide " + mide +
              " y han de ser 65.536.";
      return false;
    }
  }
  for (const std::string& guion : o.guiones) {
    std::vector<uint8_t> texto;
    if (!LeeFichero(guion, kTopeGuion, texto, error)) {
      error = "no se puede leer el guion «" + guion + "»: " + error + ".";
      return false;
    }
    if (texto.size() > kTopeGuion) {
      error = "el guion «" + guion + "» es demasiado largo.";
      return false;
    }
    std::string porque;
    const std::string_view t(reinterpret_cast<const char*>(texto.data()), texto.size());
    if (!LeeGuion(t, e.teclas, porque)) {
      error = "en el guion de teclas «" + guion + "», " + porque;
      return false;
    }
  }
  // En el orden en que se dieron: el que no dice su cuadro empieza donde acabó el anterior.
  int64_t cuadro = 0;
  for (const Opciones::Tecleo& t : o.tecleos) {
    std::string porque;
    const bool bien = t.texto
                          ? LeeTecleoTexto(t.valor, TipoDeRomIncrustada(), cuadro, e.teclas, porque)
                          : LeeTecleo(t.valor, cuadro, e.teclas, porque);
    if (!bien) {
      error = std::string(t.texto ? "en --teclea-texto «" : "en --teclea «") + t.valor + "»: " +
              porque;
      return false;
    }
  }
  // Por cuadro; dentro de un cuadro, en el orden en que se escribieron.
  std::stable_sort(e.teclas.begin(), e.teclas.end(),
                   [](const EventoTecla& a, const EventoTecla& b) { return a.cuadro < b.cuadro; });
  return true;
}

}  // namespace velmora
