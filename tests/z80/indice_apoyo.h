// Ayuda de las pruebas de DD y FD: cada prueba corre con IX (prefijo 0xDD) y con IY (0xFD);
// cada fichero deriva de ConIndice su propio conjunto.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <initializer_list>
#include <memory>
#include <ostream>
#include <string>

#include "apoyo/maquina_de_prueba.h"
#include "z80/prefijos_apoyo.h"

namespace velmora::prueba {

inline constexpr uint16_t kOrigenIndice = 0x8000;

struct RegistroIndice {
  uint8_t prefijo;
  uint16_t Z80::*registro;
  const char* nombre;
};
inline void PrintTo(const RegistroIndice& r, std::ostream* os) { *os << r.nombre; }

class ConIndice : public testing::TestWithParam<RegistroIndice> {
 protected:
  std::unique_ptr<Maquina> m = NuevaMaquina();
  Z80& z = m->cpu;

  uint16_t& X() { return z.*GetParam().registro; }

  // Una máquina recién reiniciada en el mismo sitio, para cada caso de una tabla.
  void Renueva() {
    std::destroy_at(m.get());
    std::construct_at(m.get());
    ReiniciaZ80(*m);
  }

  // Ejecuta el prefijo y los bytes que siguen en kOrigenIndice: instrucciones del ciclo.
  void Ejecuta(std::initializer_list<uint8_t> resto, int instrucciones = 1) {
    Coloca(*m, kOrigenIndice, {GetParam().prefijo});
    Coloca(*m, kOrigenIndice + 1, resto);
    z.PC = kOrigenIndice;
    for (int i = 0; i < instrucciones; ++i) EjecutaInstruccion(*m);
  }
};

// Los dos registros, para INSTANTIATE_TEST_SUITE_P(IXeIY, Suite, ValoresIndice(), NombreIndice).
inline auto ValoresIndice() {
  return testing::Values(RegistroIndice{0xDD, &Z80::IX, "IX"},
                         RegistroIndice{0xFD, &Z80::IY, "IY"});
}
inline std::string NombreIndice(const testing::TestParamInfo<RegistroIndice>& info) {
  return info.param.nombre;
}

}  // namespace velmora::prueba
