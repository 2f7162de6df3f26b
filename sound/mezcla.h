// El altavoz y el AY en el mismo flujo de sonido, cuadro a cuadro y con la misma latencia: a un
// canal, o en estéreo ABC (A a la izquierda, B en medio, C a la derecha) o ACB.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string_view>

#include "platform/plataforma.h"
#include "sound/altavoz.h"
#include "sound/ay.h"

namespace velmora {

enum class Estereo : uint8_t { ABC, ACB, Mono };

const char* NombreEstereo(Estereo estereo);  // "abc", "acb", "mono"
std::optional<Estereo> EstereoDeNombre(std::string_view nombre);

// Lo que sube una muestra un canal del AY a todo volumen durante toda ella. En estéreo, el canal
// de un lado sube así el suyo y el de en medio la mitad cada lado; a un canal suman los tres.
inline constexpr int kAlturaAY = 24;
static_assert(kNivelAlto + kSubidaOreja + 3 * kAlturaAY <= 255, "la mezcla cabe en 8 bits");

// Las muestras del cuadro: a un canal en mono (siempre) y, si el estéreo no es Mono, en parejas
// (izquierda, derecha), 2 · 441 bytes. Cada canal del AY entra con su media en la
// muestra, redondeada al nivel más cercano.
void MezclaAY(const std::array<uint8_t, kMuestrasPorCuadro>& altavoz, const AY& ay, Estereo estereo,
              uint8_t* mono, uint8_t* parejas);

// El fin de cuadro de una máquina con AY: el chip corre hasta el final del cuadro, su sonido y
// el del altavoz se entregan mezclados a la plataforma (si el sonido está activo) y los dos
// empiezan el cuadro siguiente. Con entrega = false (cargando deprisa) no se entrega nada.
void EntregaSonidoCuadro(Altavoz& altavoz, AY& ay, Estereo estereo,
                         plataforma::Plataforma* plataforma, bool entrega = true);

}  // namespace velmora
