// La escritura del puerto 0xFE y el puerto de consola.
#include "maquina/puertos.h"

#include <gtest/gtest.h>

#include "apoyo/maquina_de_prueba.h"
#include "platform/sin_ventana.h"

namespace velmora {
namespace {

// Writes bytes to ports on a fresh machine and checks what changes: on 0xFE the low three bits
// become the border and bit 4 the speaker level, and a port equal to puertoconsola also copies the
// byte to the platform's console.
struct CasoSalida {
  uint8_t puerto, valor;
  uint8_t borde, nivel;
};

TEST(EscribePuerto, BordeYAltavoz) {
  const CasoSalida casos[] = {
      {0xFE, 0x12, 2, kNivelAlto}, {0xFE, 0x07, 7, kNivelBajo},
      {0xFE, 0x08, 0, kNivelBajo}, {0xFE, 0xFF, 7, kNivelAlto},
      {0xFE, 0xE8, 0, kNivelBajo}, {0xFF, 0x12, 5, kNivelAlto},  // otro puerto: nada cambia
      {0x00, 0x00, 5, kNivelAlto},
  };
  for (const CasoSalida& caso : casos) {
    auto m = prueba::NuevaMaquina();
    // Both fields start at values an ignored write must leave standing, hence 5 and high in the
    // rows for other ports.
    m->colorborde = 5;
    m->altavoz.nivelaltavoz = kNivelAlto;
    EscribePuerto(*m, caso.puerto, caso.valor);
    EXPECT_EQ(m->colorborde, caso.borde) << std::hex << int{caso.puerto} << " " << int{caso.valor};
    EXPECT_EQ(m->altavoz.nivelaltavoz, caso.nivel) << std::hex << int{caso.valor};
  }
}

TEST(EscribePuerto, ElPuertoDeConsolaCopiaSinQuitarSuEfecto) {
  auto m = prueba::NuevaMaquina();
  plataforma::SinVentana plataforma;
  m->plataforma = &plataforma;
  EscribePuerto(*m, 0x10, 'x');  // sin puerto de consola
  m->puertoconsola = 0x10;
  EscribePuerto(*m, 0x10, 'o');
  // Not copied, as the console is still on 0x10; bit 4 raises the speaker, which 'k' must then
  // lower.
  EscribePuerto(*m, 0xFE, 0x13);
  m->puertoconsola = 0xFE;
  EscribePuerto(*m, 0xFE, 'k');  // 0x6B: borde 3, altavoz bajo
  EXPECT_EQ(plataforma.consola, "ok");
  EXPECT_EQ(m->colorborde, 3);
  EXPECT_EQ(m->altavoz.nivelaltavoz, kNivelBajo);
}

}  // namespace
}  // namespace velmora
