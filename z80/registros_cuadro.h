// Los registros del procesador mientras corre un cuadro: los de Z80, salvo las banderas S, Z, H
// y C, que se guardan como el resultado del que salen, lo que menos cuesta poner. Se vuelven
// bytes de bandera sólo donde se mira la máquina: al devolver los registros.
#pragma once

#include <cstdint>

#include "z80/banderas.h"

namespace velmora {

// Los campos de Z80 uno a uno (así el compilador los lleva en registros del anfitrión), con el
// mismo tipo y valor inicial. Sin fS, fZ, fH ni fC: el código del procesador sólo llega a las
// banderas por BanderaS, PonSignoCero y las demás de banderas.h, que aquí tienen otra forma.
template <bool exacto>
struct RegistrosDeCuadro {
  static constexpr bool kExacto = exacto;
#define VELMORA_CAMPO(nombre) decltype(Z80::nombre) nombre = Z80{}.nombre;
  VELMORA_CAMPOS_Z80(VELMORA_CAMPO)
#undef VELMORA_CAMPO

  // S es el bit 7 de signo; Z, que cero valga 0; H, el bit 4 de medio; C, el bit 0 de acarreo.
  uint8_t signo = 0, cero = 1, medio = 0, acarreo = 0;

  void Toma(const Z80& z) {
#define VELMORA_TOMA(nombre) nombre = z.nombre;
    VELMORA_CAMPOS_Z80(VELMORA_TOMA)
#undef VELMORA_TOMA
    signo = z.fS;
    cero = z.fZ ? 0 : 1;
    medio = z.fH;
    acarreo = z.fC;
  }
  void Devuelve(Z80& z) const {
#define VELMORA_DEVUELVE(nombre) z.nombre = nombre;
    VELMORA_CAMPOS_Z80(VELMORA_DEVUELVE)
#undef VELMORA_DEVUELVE
    z.fS = signo & kBitS;
    z.fZ = cero == 0 ? kBitZ : 0;
    z.fH = medio & kBitH;
    z.fC = acarreo & kBitC;
  }
};
// Un campo de Z80 que faltara en la lista se perdería en cada cuadro.
// Los del modelo del programa y los del chip exacto (z80/politica.h).
using Z80EnCuadro = RegistrosDeCuadro<false>;
using Z80ExactoEnCuadro = RegistrosDeCuadro<true>;
static_assert(sizeof(Z80EnCuadro) == sizeof(Z80), "VELMORA_CAMPOS_Z80 lleva todos los campos");

template <bool e>
inline uint8_t BanderaS(const RegistrosDeCuadro<e>& z) { return z.signo & kBitS; }
template <bool e>
inline uint8_t BanderaZ(const RegistrosDeCuadro<e>& z) { return z.cero == 0 ? kBitZ : 0; }
template <bool e>
inline uint8_t BanderaH(const RegistrosDeCuadro<e>& z) { return z.medio & kBitH; }
template <bool e>
inline uint8_t BanderaC(const RegistrosDeCuadro<e>& z) { return z.acarreo & kBitC; }

template <bool e>
inline void PonSigno(RegistrosDeCuadro<e>& z, uint8_t v) { z.signo = v; }
template <bool e>
inline void PonCero(RegistrosDeCuadro<e>& z, bool cero) { z.cero = cero ? 0 : 1; }
template <bool e>
inline void PonSignoCero(RegistrosDeCuadro<e>& z, uint8_t v) {
  z.signo = v;
  z.cero = v;
}
template <bool e>
inline void PonMedioAcarreo(RegistrosDeCuadro<e>& z, unsigned x) { z.medio = static_cast<uint8_t>(x); }
template <bool e>
inline void PonAcarreo(RegistrosDeCuadro<e>& z, unsigned x) { z.acarreo = static_cast<uint8_t>(x >> 8); }

}  // namespace velmora
