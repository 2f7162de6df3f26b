// El pintado de los bytes de mapa y de los atributos en los dos mapas.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <random>
#include <vector>

#include "apoyo/maquina_de_prueba.h"
#include "display/tablas.h"
#include "memory/memoria.h"

namespace velmora {
namespace {

using Cuatro = std::array<uint8_t, 4>;

Cuatro CuatroBytes(const std::array<uint8_t, kBytesMapa>& mapa, int desde) {
  return {mapa[desde], mapa[desde + 1], mapa[desde + 2], mapa[desde + 3]};
}

struct CasoByte {
  uint8_t atributo, valor;
  Cuatro normal, cambiado;
};

TEST(PintaByte, TintaPapelBrilloYFlash) {
  const CasoByte casos[] = {
      // Tinta blanca brillante sobre negro.
      {0x47, 0xFF, {0xFF, 0xFF, 0xFF, 0xFF}, {0xFF, 0xFF, 0xFF, 0xFF}},
      // El brillo aviva la tinta y el papel: papel blanco brillante (F), tinta negra (8).
      {0x78, 0x0F, {0xFF, 0xFF, 0x88, 0x88}, {0xFF, 0xFF, 0x88, 0x88}},
      // Brillo y FLASH: tinta roja y papel azul brillantes, cambiados en el segundo mapa.
      {0xCA, 0xF0, {0xAA, 0xAA, 0x99, 0x99}, {0x99, 0x99, 0xAA, 0xAA}},
      // FLASH: el segundo mapa cambia tinta y papel.
      {0x87, 0xF0, {0x77, 0x77, 0x00, 0x00}, {0x00, 0x00, 0x77, 0x77}},
      // El píxel izquierdo va en el nibble alto (tinta 1 azul, papel 2 rojo).
      {0x11, 0x96, {0x12, 0x21, 0x21, 0x12}, {0x12, 0x21, 0x21, 0x12}},
  };
  for (const CasoByte& caso : casos) {
    auto m = prueba::NuevaMaquina();
    EscribeMemoria(*m, 0x5800, caso.atributo);
    EscribeMemoria(*m, 0x4000, caso.valor);
    PintaPendiente(*m);
    EXPECT_EQ(CuatroBytes(m->pantalla.pixeles, 0x5F80), caso.normal) << int{caso.atributo};
    EXPECT_EQ(CuatroBytes(m->pantalla.pixelesflash, 0x5F80), caso.cambiado) << int{caso.atributo};
  }
}

TEST(PintaAtributo, RecoloreaLaCeldaEnLosDosMapasYNadaMas) {
  auto m = prueba::NuevaMaquina();
  // Celda de la fila 9, columna 5: un dibujo distinto en cada una de sus ocho líneas.
  const uint16_t atributo = 0x5800 + 9 * 32 + 5;
  const uint16_t primero = 0x4800 + 1 * 32 + 5;
  for (int j = 0; j < 8; ++j) EscribeMemoria(*m, static_cast<uint16_t>(primero + 256 * j), 1 << j);
  EscribeMemoria(*m, static_cast<uint16_t>(primero + 1), 0xFF);  // la celda vecina
  PintaPendiente(*m);
  const auto vecina = CuatroBytes(m->pantalla.pixeles, tabladib[primero + 1 - 0x4000]);

  EscribeMemoria(*m, atributo, 0xA6);  // FLASH, papel 4 verde, tinta 6 amarilla
  PintaPendiente(*m);
  for (int j = 0; j < 8; ++j) {
    const int o = tabladib[primero + 256 * j - 0x4000];
    for (int k = 0; k < 4; ++k) {
      const bool izquierdo = (1 << j) & (0x80 >> 2 * k), derecho = (1 << j) & (0x40 >> 2 * k);
      EXPECT_EQ(m->pantalla.pixeles[o + k], (izquierdo ? 0x60 : 0x40) | (derecho ? 6 : 4)) << j;
      EXPECT_EQ(m->pantalla.pixelesflash[o + k], (izquierdo ? 0x40 : 0x60) | (derecho ? 4 : 6))
          << j;
    }
  }
  EXPECT_EQ(CuatroBytes(m->pantalla.pixeles, tabladib[primero + 1 - 0x4000]), vecina);
}

TEST(PintaAtributo, ElUltimoAtributoRepintaLasOchoLineasDeSuCelda) {
  auto m = prueba::NuevaMaquina();
  for (uint16_t d = 0x50FF; d <= 0x57FF; d += 0x100) m->memoria[d] = 0xFF;
  m->memoria[0x5AFF] = 0x02;
  monitorpintaelatributozx(m->pantalla, m->memoria.data(), 0x5AFF);
  const auto& pixeles = m->pantalla.pixeles;
  EXPECT_EQ(std::count(pixeles.begin(), pixeles.end(), 0x22), 32);
  for (uint16_t d = 0x50FF; d <= 0x57FF; d += 0x100) {
    EXPECT_EQ(CuatroBytes(pixeles, tabladib[d - 0x4000]), (Cuatro{0x22, 0x22, 0x22, 0x22}))
        << std::hex << d;
  }
}

// Lo que PintaPendiente deja ha de ser lo mismo que pintar, sin saltarse nada, cada celda de
// atributo escrito y después cada byte de mapa escrito fuera de ellas, aunque se escriba lo que
// ya había, la memoria cambie sin apuntarse (como al reiniciar) o los mapas se ensucien antes de
// repintarlo todo.
TEST(PintaPendiente, IgualQuePintarTodoLoEscrito) {
  auto m = prueba::NuevaMaquina();
  Pantalla referencia;
  std::vector<uint16_t> escritas;
  const auto pinta_referencia = [&] {
    std::array<bool, kCeldas> celdapintada{};
    for (uint16_t d : escritas) {
      if (d < 0x5800) continue;
      monitorpintaelatributozx(referencia, m->memoria.data(), d);
      celdapintada[d - 0x5800] = true;
    }
    for (uint16_t d : escritas) {
      if (d < 0x5800 && !celdapintada[tablaatributo[d - 0x4000] - 0x5800])
        monitorpintaelbytezx(referencia, m->memoria.data(), d, m->memoria[d]);
    }
    escritas.clear();
  };
  std::mt19937 azar(7);
  // Pocos valores y las 16 celdas de una esquina de la pantalla (en el primer tercio, donde el
  // primer byte de mapa de la celda n es el n), para que se repitan a menudo.
  const auto direccion = [&] {
    const unsigned celda = azar() % 4 * 32 + azar() % 4;
    return static_cast<uint16_t>(azar() % 3 == 0 ? 0x5800 + celda
                                                 : 0x4000 + celda + 256 * (azar() % 8));
  };
  const std::array<uint8_t, 4> valores = {0x00, 0xFF, 0x81, 0xC7};
  const auto valor = [&] { return valores[azar() % valores.size()]; };
  for (int paso = 0; paso < 20000; ++paso) {
    const unsigned que = azar() % 100;
    if (que < 60) {
      const uint16_t d = direccion();
      EscribeMemoria(*m, d, azar() % 2 ? m->memoria[d] : valor());
      escritas.push_back(d);
    } else if (que < 75) {
      m->memoria[direccion()] = valor();  // sin apuntarlo
    } else if (que < 99) {
      PintaPendiente(*m);
      pinta_referencia();
      ASSERT_EQ(m->pantalla.pixeles, referencia.pixeles) << "paso " << paso;
      ASSERT_EQ(m->pantalla.pixelesflash, referencia.pixelesflash) << "paso " << paso;
    } else {
      m->pantalla.pixeles.fill(static_cast<uint8_t>(azar()));
      m->pantalla.pixelesflash.fill(static_cast<uint8_t>(azar()));
      RepintaPantallaDesdeMemoria(*m);
      escritas.clear();
      for (uint16_t d = 0x4000; d < 0x5B00; ++d) escritas.push_back(d);
      pinta_referencia();
      ASSERT_EQ(m->pantalla.pixeles, referencia.pixeles) << "paso " << paso;
      ASSERT_EQ(m->pantalla.pixelesflash, referencia.pixelesflash) << "paso " << paso;
    }
  }
}

}  // namespace
}  // namespace velmora
