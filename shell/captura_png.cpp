/*
 * Saves an SDL surface as a PNG in two steps: SDL_image writes into a vector through a custom
 * SDL_RWops, and the finished bytes go to GrabaFichero. The callbacks reach their shared buffer
 * and position through the stream's data1 pointer. A failed composition stops before any file is
 * written.
 */
#include "shell/captura_png.h"

#include <SDL2/SDL_image.h>

#include <algorithm>
#include <cstdint>
#include <vector>

#include "shell/ficheros.h"

namespace velmora {

namespace {

// Un SDL_RWops que escribe en un vector: el PNG se compone entero en memoria y sólo entonces
// se graba, por el mismo camino seguro que los demás ficheros (la biblioteca de imágenes no
// siempre avisa de una escritura fallida en el disco).
struct EnMemoria {
  std::vector<uint8_t> bytes;
  size_t posicion = 0;
};

EnMemoria& De(SDL_RWops* rw) { return *static_cast<EnMemoria*>(rw->hidden.unknown.data1); }

Sint64 SDLCALL Mide(SDL_RWops* rw) { return static_cast<Sint64>(De(rw).bytes.size()); }

// Going past the end is allowed, and the vector does not grow until something is written there. A
// negative target fails without moving the position.
Sint64 SDLCALL Busca(SDL_RWops* rw, Sint64 desplazamiento, int desde) {
  EnMemoria& m = De(rw);
  const Sint64 base = desde == RW_SEEK_SET   ? 0
                      : desde == RW_SEEK_CUR ? static_cast<Sint64>(m.posicion)
                                             : static_cast<Sint64>(m.bytes.size());
  if (base + desplazamiento < 0) return SDL_SetError("posición fuera del fichero");
  m.posicion = static_cast<size_t>(base + desplazamiento);
  return static_cast<Sint64>(m.posicion);
}

size_t SDLCALL Lee(SDL_RWops* rw, void* destino, size_t tamano, size_t cuantos) {
  EnMemoria& m = De(rw);
  if (tamano == 0 || m.posicion >= m.bytes.size()) return 0;
  // Only whole elements are delivered: with 10 bytes left and a tamano of 4 it copies 2 elements,
  // 8 bytes, and leaves the last 2 unread.
  const size_t enteros = std::min(cuantos, (m.bytes.size() - m.posicion) / tamano);
  std::copy_n(m.bytes.begin() + static_cast<std::ptrdiff_t>(m.posicion), enteros * tamano,
              static_cast<uint8_t*>(destino));
  m.posicion += enteros * tamano;
  return enteros;
}

size_t SDLCALL Escribe(SDL_RWops* rw, const void* origen, size_t tamano, size_t cuantos) {
  EnMemoria& m = De(rw);
  const size_t n = tamano * cuantos;
  // Grows only when the write passes the end, so going back to rewrite earlier bytes keeps what
  // follows. If Busca had moved past the end, resize fills the gap with zeros.
  if (m.bytes.size() < m.posicion + n) m.bytes.resize(m.posicion + n);
  std::copy_n(static_cast<const uint8_t*>(origen), n,
              m.bytes.begin() + static_cast<std::ptrdiff_t>(m.posicion));
  m.posicion += n;
  return cuantos;
}

// Frees just the SDL_RWops; the bytes belong to the EnMemoria in ComponPNG, which still needs them
// after the close.
int SDLCALL Cierra(SDL_RWops* rw) {
  SDL_FreeRW(rw);
  return 0;
}

bool ComponPNG(SDL_Surface* captura, std::vector<uint8_t>& png, std::string& error) {
  EnMemoria memoria;
  SDL_RWops* rw = SDL_AllocRW();
  if (rw == nullptr) {
    error = "no hay memoria bastante";
    return false;
  }
  rw->size = Mide;
  rw->seek = Busca;
  rw->read = Lee;
  rw->write = Escribe;
  rw->close = Cierra;
  rw->type = SDL_RWOPS_UNKNOWN;
  // memoria is a local, so the stream must not outlive this function; the save call below closes
  // it whatever the result.
  rw->hidden.unknown.data1 = &memoria;
  if (IMG_SavePNG_RW(captura, rw, 1) != 0) {  // 1: la cierra también si falla
    error = std::string("no se pudo componer la imagen PNG (") + SDL_GetError() + ")";
    return false;
  }
  png = std::move(memoria.bytes);
  return true;
}

}  // namespace

// Takes ownership of captura, so the caller must not use it afterwards. For a nullptr the reason
// comes from SDL_GetError, so call this straight after the failed capture, before another SDL call
// replaces the message.
bool GuardaCapturaPNG(SDL_Surface* captura, const std::string& ruta, std::string& error) {
  if (captura == nullptr) {
    error = std::string("no se pudo capturar la pantalla: ") + SDL_GetError();
    return false;
  }
  std::vector<uint8_t> png;
  const bool bien = ComponPNG(captura, png, error) && GrabaFichero(ruta, png, error);
  if (!bien) error = "no se puede guardar «" + ruta + "»: " + error + ".";
  SDL_FreeSurface(captura);
  return bien;
}

}  // namespace velmora
