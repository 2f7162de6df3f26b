// La mezcla del altavoz y los tres canales del AY.
#include "sound/mezcla.h"

namespace velmora {

namespace {

// Cuánto de cada canal (A, B, C) va a cada lado, en mitades.
struct Reparto {
  std::array<uint32_t, kCanalesAY> izquierda, derecha;
};
constexpr Reparto kRepartoABC{{2, 1, 0}, {0, 1, 2}};
constexpr Reparto kRepartoACB{{2, 0, 1}, {0, 2, 1}};
constexpr std::array<uint32_t, kCanalesAY> kRepartoMono{2, 2, 2};

// Lo que suben la muestra los canales con su reparto: kAlturaAY · la suma de cada media por su
// peso, redondeado. suma va en milésimas por T-estado y la muestra dura largo T-estados (todo
// cabe en 32 bits: tres canales de 1000 · 161 por un peso de 2, por 2 · kAlturaAY).
uint8_t Subida(const std::array<uint32_t, kCanalesAY>& suma,
               const std::array<uint32_t, kCanalesAY>& pesos, uint32_t largo) {
  uint32_t total = 0;
  for (int c = 0; c < kCanalesAY; ++c) total += suma[c] * pesos[c];
  const uint32_t escala = 2 * 1000 * largo;  // las mitades y las milésimas
  return static_cast<uint8_t>((2 * kAlturaAY * total + escala) / (2 * escala));
}

}  // namespace

const char* NombreEstereo(Estereo estereo) {
  switch (estereo) {
    case Estereo::ABC: return "abc";
    case Estereo::ACB: return "acb";
    case Estereo::Mono: return "mono";
  }
  return "abc";
}

std::optional<Estereo> EstereoDeNombre(std::string_view nombre) {
  for (Estereo e : {Estereo::ABC, Estereo::ACB, Estereo::Mono}) {
    if (nombre == NombreEstereo(e)) return e;
  }
  return std::nullopt;
}

void MezclaAY(const std::array<uint8_t, kMuestrasPorCuadro>& altavoz, const AY& ay, Estereo estereo,
              uint8_t* mono, uint8_t* parejas) {
  const Reparto& reparto = estereo == Estereo::ACB ? kRepartoACB : kRepartoABC;
  for (int k = 0; k < kMuestrasPorCuadro; ++k) {
    const auto largo = static_cast<uint32_t>(LimiteMuestra(ay.tporcuadro, k + 1) -
                                             LimiteMuestra(ay.tporcuadro, k));
    const auto& suma = ay.sumas[k];
    if ((suma[0] | suma[1] | suma[2]) == 0) {  // en silencio, el altavoz solo
      mono[k] = altavoz[k];
      if (estereo != Estereo::Mono) parejas[2 * k] = parejas[2 * k + 1] = altavoz[k];
      continue;
    }
    mono[k] = static_cast<uint8_t>(altavoz[k] + Subida(suma, kRepartoMono, largo));
    if (estereo == Estereo::Mono) continue;
    parejas[2 * k] = static_cast<uint8_t>(altavoz[k] + Subida(suma, reparto.izquierda, largo));
    parejas[2 * k + 1] = static_cast<uint8_t>(altavoz[k] + Subida(suma, reparto.derecha, largo));
  }
}

void EntregaSonidoCuadro(Altavoz& altavoz, AY& ay, Estereo estereo,
                         plataforma::Plataforma* plataforma, bool entrega) {
  CompletaCuadroAltavoz(altavoz);
  AcabaCuadroAY(ay);
  if (entrega && altavoz.sonidoactivo && plataforma) {
    std::array<uint8_t, kMuestrasPorCuadro> mono;
    std::array<uint8_t, 2 * kMuestrasPorCuadro> parejas;
    MezclaAY(altavoz.muestras, ay, estereo, mono.data(), parejas.data());
    if (estereo == Estereo::Mono) {
      plataforma->EntregaSonido(mono.data(), kMuestrasPorCuadro);
    } else {
      plataforma->EntregaSonidoEstereo(mono.data(), parejas.data(), kMuestrasPorCuadro);
    }
  }
  altavoz.indicemuestra = 0;
  EmpiezaCuadroAY(ay);
}

}  // namespace velmora
