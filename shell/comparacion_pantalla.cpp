/*
 * Decides whether a capture matches a reference PNG and reports on stderr when it does not. The
 * reference is read and decoded first, then compared using the layout worked out from the capture,
 * and the count of differing pixels is held against the tolerance. Only a count above it leads to
 * a map being saved.
 */
#include "shell/comparacion_pantalla.h"

#include <cstdio>
#include <filesystem>
#include <vector>

#include "ejecutor/compara_pantalla.h"
#include "formatos/png.h"
#include "formatos/texto_bytes.h"
#include "interfaz/composicion.h"
#include "shell/captura.h"
#include "shell/ficheros.h"

namespace velmora {

namespace {

constexpr size_t kTopeReferencia = 64u << 20;

}  // namespace

// Just the last extension is replaced: «pruebas/ref.v2.png» gives
// «pruebas/ref.v2-diferencias.png».
std::string RutaDeDiferencias(const std::string& referencia) {
  const std::filesystem::path r(referencia);
  return (r.parent_path() / (r.stem().string() + "-diferencias.png")).string();
}

Comparacion ComparaConReferencia(const plataforma::Imagen& captura, bool pantallacompleta,
                                 const std::string& referencia, int64_t tolerancia) {
  std::vector<uint8_t> bytes;
  std::string motivo;
  plataforma::Imagen ref;
  bool leida = LeeFichero(referencia, kTopeReferencia, bytes, motivo);
  if (leida && bytes.size() > kTopeReferencia) {
    motivo = "mide más de 64 MB";
    leida = false;
  }
  if (!leida || !LeePNG(bytes, ref, motivo)) {
    std::fprintf(stderr, "Velmora: no se puede leer la pantalla de referencia «%s»: %s.\n",
                 referencia.c_str(), motivo.c_str());
    return Comparacion::SinReferencia;
  }
  const Disposicion d = Dispon(captura.ancho, captura.alto, pantallacompleta);
  Diferencias diferencias;
  // A false here gives no count to judge: the result is Distinta whatever the tolerance, and no
  // map is written.
  if (!ComparaPantallas(captura, ref, {d.k, d.ximagen, d.yimagen}, diferencias, motivo)) {
    std::fprintf(stderr, "Velmora: la pantalla no es como «%s»: %s.\n", referencia.c_str(),
                 motivo.c_str());
    return Comparacion::Distinta;
  }
  // The limit is inclusive: with a tolerance of 10, 10 pixels are Igual and 11 are Distinta.
  if (diferencias.pixeles <= tolerancia) return Comparacion::Igual;
  const std::string mapa = RutaDeDiferencias(referencia);
  std::string error;
  std::string texto = "la pantalla difiere de «" + referencia + "» en " +
                      TextoCifra(static_cast<uint64_t>(diferencias.pixeles)) +
                      " píxeles del Spectrum (se admiten " +
                      TextoCifra(static_cast<uint64_t>(tolerancia)) + ")";
  // Failing to save the map changes only the message; the result stays Distinta.
  texto += GuardaCapturaPNG(diferencias.mapa, mapa, error)
               ? "; lo que difiere, en rojo, en «" + mapa + "»."
               : "; el mapa de lo que difiere no se ha podido guardar: " + error;
  std::fprintf(stderr, "Velmora: %s\n", texto.c_str());
  return Comparacion::Distinta;
}

}  // namespace velmora
