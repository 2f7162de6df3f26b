// Las instantáneas .szx (ZX-State): la cabecera «ZXST» con la versión y la máquina, y trozos
// con un nombre de cuatro letras y su largo. Se leen Z80R (los registros), SPCR (el borde, el
// último byte a la ULA y el de paginar), RAMP (cada página de 16 KB, con zlib o sin comprimir),
// KEYB y JOY (el teclado y las palancas) y AY (el chip de sonido); los demás se saltan por su
// largo. Aquí sólo se pasa de la máquina a bytes y de bytes a la máquina.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "z80/estado.h"

namespace velmora {

struct Maquina;

// Lo más que se lee de un fichero: ocho páginas sin comprimir y mucho más de sobra.
inline constexpr size_t kTopeSzx = 1 << 20;
inline constexpr size_t kPaginaSzx = 0x4000;

// Las máquinas de la cabecera que se conocen (un 48K es la 1).
inline constexpr uint8_t kSzx16K = 0, kSzx48K = 1, kSzx128K = 2;

// El estado del chip de sonido AY del trozo AY: el registro elegido y los dieciséis.
struct AySzx {
  uint8_t banderas = 0;  // 1: el de una caja Fuller; 2: el de un 128K puesto en un 48K
  uint8_t elegido = 0;
  std::array<uint8_t, 16> registros{};
};

// Todo lo que se lee de un fichero, antes de tocar la máquina.
struct InstantaneaSzx {
  uint8_t version = 0, revision = 0;  // de la cabecera: 1.4, 1.5...
  uint8_t maquina = kSzx48K;
  Z80 cpu;          // registros, IFF, IM, el HALT y los T-estados del cuadro
  uint8_t borde = 7;
  uint8_t ula = 0;          // el último byte escrito en el puerto 0xFE
  uint8_t paginacion = 0;   // el último escrito en 0x7FFD (en un 128K)
  // Las páginas de RAM que trae, por su número (un 48K: la 5 en 0x4000, la 2 en 0x8000 y la 0
  // en 0xC000).
  std::array<std::optional<std::vector<uint8_t>>, 8> paginas;
  bool teclado2 = false;  // el teclado del tipo 2 (bit 6 de las lecturas distinto)
  std::optional<uint8_t> palanca;  // la del jugador 1, con los números del formato
  std::optional<AySzx> ay;
};

// Lee y comprueba el fichero; si no vale, false y el motivo (en español, sin punto final).
bool LeeSzx(std::span<const uint8_t> fichero, InstantaneaSzx& s, std::string& motivo);

// Pone una instantánea de un 48K en la máquina: registros, borde, memoria con la ROM debajo
// (limiterom = 0x4000) y la pantalla repintada; el modelo de la máquina no cambia. Lo que
// trae y esta máquina no tiene (un AY, el teclado del tipo 2, otra palanca) queda en notas, una
// frase sin punto por cosa. Si no vale, deja en motivo por qué y no toca nada.
bool PonInstantaneaSzx(Maquina& m, std::span<const uint8_t> fichero, std::string& motivo,
                       std::vector<std::string>& notas);

// ¿Se puede guardar la máquina en un .szx? Como en un .z80: sólo con la ROM debajo.
bool CabeEnSzx(const Maquina& m);

// Compone el fichero (versión 1.4, un 48K, las páginas con zlib). Si no cabe, false.
bool ComponInstantaneaSzx(const Maquina& m, std::vector<uint8_t>& fichero);

}  // namespace velmora
