// El camino de escritura: la guarda de la ROM y los enganches de la pantalla.
#include <gtest/gtest.h>

#include <algorithm>

#include "apoyo/maquina_de_prueba.h"
#include "memory/memoria.h"

namespace velmora {
namespace {

struct CasoGuarda {
  int32_t limiterom;
  uint16_t direccion;
  bool guardado;
};

TEST(EscribeMemoria, GuardaDeLaRom) {
  const CasoGuarda casos[] = {
      {0x4000, 0x3FFF, false}, {0x4000, 0x0000, false}, {0x4000, 0x4000, true},
      {0x4000, 0xFFFF, true},  {0, 0x0000, true},       {0, 0x3FFF, true},
  };
  for (const CasoGuarda& caso : casos) {
    auto m = prueba::NuevaMaquina();
    m->limiterom = caso.limiterom;
    m->memoria[caso.direccion] = 0xAA;
    EscribeMemoria(*m, caso.direccion, 0x55);
    EXPECT_EQ(m->memoria[caso.direccion], caso.guardado ? 0x55 : 0xAA)
        << std::hex << caso.direccion << " con limiterom " << caso.limiterom;
  }
}

// La memoria de pantalla trae mapa 0xFF y atributos 0x07 (tinta blanca) sin pintar todavía:
// cada escritura del mismo valor que ya hay pinta de blanco justo lo que repinta.
struct CasoEnganche {
  uint16_t direccion;
  int bytespintados;  // en pixeles
  int primero;        // índice del primer byte pintado en pixeles
};

TEST(EscribeMemoria, RepintaSoloLaPantallaYAunqueElValorNoCambie) {
  const CasoEnganche casos[] = {
      {0x3FFF, 0, 0},       {0x4000, 4, 0x5F80},  {0x57FF, 4, 0x007C},
      {0x5800, 32, 0x5C00}, {0x5AFF, 32, 0x007C}, {0x5B00, 0, 0},
  };
  for (const CasoEnganche& caso : casos) {
    auto m = prueba::NuevaMaquina();
    std::fill(&m->memoria[0x4000], &m->memoria[0x5800], 0xFF);
    std::fill(&m->memoria[0x5800], &m->memoria[0x5B00], 0x07);
    EscribeMemoria(*m, caso.direccion, m->memoria[caso.direccion]);
    PintaPendiente(*m);

    const auto& pixeles = m->pantalla.pixeles;
    EXPECT_EQ(std::count(pixeles.begin(), pixeles.end(), 0x77), caso.bytespintados)
        << std::hex << caso.direccion;
    EXPECT_EQ(std::count(pixeles.begin(), pixeles.end(), 0x00), kBytesMapa - caso.bytespintados);
    if (caso.bytespintados > 0) {
      const auto primero = std::find(pixeles.begin(), pixeles.end(), 0x77) - pixeles.begin();
      EXPECT_EQ(primero, caso.primero) << std::hex << caso.direccion;
    }
    EXPECT_EQ(m->pantalla.pixelesflash, pixeles);
  }
}

// La copia de LDIR y LDDR, de una vez o byte a byte, deja memoria y pantalla apuntada igual
// que las escrituras una a una: con el destino dentro del origen (el relleno de LDIR), dando la
// vuelta en 0xFFFF, a caballo de la ROM y sobre la pantalla.
struct CasoCopia {
  uint16_t destino, origen;
  int cuantos, paso;
};

TEST(CopiaEnMemoria, IgualQueEscribirByteAByte) {
  const CasoCopia casos[] = {
      {0x8000, 0x9000, 300, 1},  {0x8001, 0x8000, 40, 1},  {0x8000, 0x8001, 40, 1},
      {0x8000, 0x8010, 40, -1},  {0x8010, 0x800F, 40, -1}, {0xFFF0, 0x7000, 40, 1},
      {0x7000, 0xFFF0, 40, 1},   {0x0008, 0x7000, 40, -1}, {0x3FF0, 0x7000, 40, 1},
      {0x4000, 0x7000, 6912, 1}, {0x5AFF, 0x57FF, 300, -1}, {0x57F0, 0x9000, 32, 1},
  };
  for (const CasoCopia& caso : casos) {
    auto copia = prueba::NuevaMaquina();
    copia->limiterom = 0x4000;
    for (int i = 0; i < 65536; ++i) copia->memoria[i] = static_cast<uint8_t>(i * 7 + (i >> 8));
    auto unoauno = prueba::NuevaMaquina();
    unoauno->limiterom = copia->limiterom;
    unoauno->memoria = copia->memoria;

    CopiaEnMemoria(*copia, caso.destino, caso.origen, caso.cuantos, caso.paso);
    for (int i = 0; i < caso.cuantos; ++i) {
      EscribeMemoria(*unoauno, static_cast<uint16_t>(caso.destino + i * caso.paso),
                     unoauno->memoria[static_cast<uint16_t>(caso.origen + i * caso.paso)]);
    }
    EXPECT_EQ(copia->memoria, unoauno->memoria) << std::hex << caso.destino << " " << caso.origen;
    EXPECT_EQ(copia->pantalla.pendiente, unoauno->pantalla.pendiente)
        << std::hex << caso.destino << " " << caso.origen;
  }
}

}  // namespace
}  // namespace velmora
