// La imagen como la pinta el haz en el modelo exacto: cada byte de la pantalla con lo que había
// en la memoria cuando el haz pasó por él.
#include "display/haz.h"

#include <gtest/gtest.h>

#include <array>
#include <random>
#include <vector>

#include "apoyo/maquina_de_prueba.h"
#include "display/tablas.h"

namespace velmora {
namespace {

constexpr int32_t kPrimeraLectura = 14338;  // el mapa de la línea 0, columna 0
constexpr int32_t kLinea = 224;

std::unique_ptr<Maquina> Exacta() {
  auto m = prueba::NuevaMaquina();
  PonModelo(*m, Modelo::Exacto48);
  return m;
}

// Los cuatro bytes de los mapas (la fase normal) de la columna x de la línea y.
std::array<uint8_t, 4> Pintado(const Maquina& m, int y, int x) {
  const uint16_t sitio = tabladib[PrimeroDeLinea(y) + x];
  return {m.pantalla.pixeles[sitio], m.pantalla.pixeles[sitio + 1u], m.pantalla.pixeles[sitio + 2u],
          m.pantalla.pixeles[sitio + 3u]};
}

// 0xF0 con la tinta t y el papel p (sin brillo).
std::array<uint8_t, 4> MitadYMitad(int tinta, int papel) {
  const auto t = static_cast<uint8_t>(tinta * 0x11), p = static_cast<uint8_t>(papel * 0x11);
  return {t, t, p, p};
}

uint16_t Mapa(int y, int x) { return static_cast<uint16_t>(0x4000 + PrimeroDeLinea(y) + x); }

// Fin de cuadro de la pantalla: el haz acaba y empieza otro.
void AcabaCuadro(Maquina& m) {
  CompletaHaz(m.pantalla, m.memoria.data());
  EmpiezaCuadroHaz(m.pantalla);
}

// Una celda multicolor: el atributo cambia antes de cada una de sus ocho líneas, y cada línea
// sale con el suyo, no con el último. En el cuadro siguiente, sin escrituras, la celda entera
// lleva el último.
TEST(Haz, UnaCeldaMulticolorSalePintadaComoLaPintaElHaz) {
  auto m = Exacta();
  const int x = 5, fila = 3;  // la celda de la fila 3, columna 5: líneas 24 a 31
  for (int j = 0; j < 8; ++j) EscribeMemoria48(*m, Mapa(8 * fila + j, x), 0xF0, 100);
  for (int j = 0; j < 8; ++j) {
    const int32_t antes = kPrimeraLectura + (8 * fila + j) * kLinea + 4 * x - 30;
    EscribeMemoria48(*m, static_cast<uint16_t>(0x5800 + 32 * fila + x),
                     static_cast<uint8_t>((7 - j) << 3 | j), antes);
  }
  AcabaCuadro(*m);
  for (int j = 0; j < 8; ++j) EXPECT_EQ(Pintado(*m, 8 * fila + j, x), MitadYMitad(j, 7 - j)) << j;
  AcabaCuadro(*m);
  for (int j = 0; j < 8; ++j) EXPECT_EQ(Pintado(*m, 8 * fila + j, x), MitadYMitad(7, 0)) << j;
}

// Una escritura en un byte por el que el haz ya pasó se ve en el cuadro siguiente; en uno por el
// que aún no pasó, en éste. El haz lee el mapa de la columna 2k en el T 8k y el de la 2k + 1 en
// el 8k + 2 de su línea.
TEST(Haz, LoYaLeidoSaleEnElCuadroSiguiente) {
  struct Caso {
    const char* que;
    int y, x;
    int32_t t;
    bool enestecuadro;
  };
  const Caso casos[] = {
      {"antes de la imagen", 0, 0, 5000, true},
      {"el T de antes de su lectura", 0, 0, kPrimeraLectura - 1, true},
      {"el de su lectura", 0, 0, kPrimeraLectura, false},
      {"la columna 1, antes de la suya", 0, 1, kPrimeraLectura + 1, true},
      {"la columna 1, en la suya", 0, 1, kPrimeraLectura + 2, false},
      {"la columna 31 a media línea", 0, 31, kPrimeraLectura + 64, true},
      {"la línea 100, leída ya la 99", 100, 7, kPrimeraLectura + 99 * kLinea + 200, true},
      {"la línea 100 en el borde derecho", 100, 31, kPrimeraLectura + 100 * kLinea + 130, false},
      {"la última línea", 191, 31, kPrimeraLectura + 191 * kLinea + 121, true},
      {"la última, leída", 191, 31, kPrimeraLectura + 191 * kLinea + 122, false},
      {"el borde de abajo", 191, 0, 65000, false},
  };
  // Lo mismo escribiendo el byte de mapa (con el atributo ya puesto) o el atributo (con el
  // byte ya puesto): cuenta el T del mapa de la columna en la línea.
  for (const bool atributo : {false, true}) {
    for (const Caso& c : casos) {
      auto m = Exacta();
      const auto celda = static_cast<uint16_t>(0x5800 + 32 * (c.y / 8) + c.x);
      if (atributo) {
        m->memoria[Mapa(c.y, c.x)] = 0xF0;
        EscribeMemoria48(*m, celda, 0x38, c.t);  // papel blanco, tinta negra
      } else {
        m->memoria[celda] = 0x38;
        EscribeMemoria48(*m, Mapa(c.y, c.x), 0xF0, c.t);
      }
      AcabaCuadro(*m);
      const auto pintado = Pintado(*m, c.y, c.x);
      EXPECT_EQ(pintado == MitadYMitad(0, 7), c.enestecuadro) << c.que << " " << atributo;
      AcabaCuadro(*m);
      EXPECT_EQ(Pintado(*m, c.y, c.x), MitadYMitad(0, 7)) << c.que << " " << atributo;
    }
  }
}

// Un atributo escrito a media celda pinta con él las líneas que faltan en este cuadro y las
// leídas en el siguiente; los bytes de mapa de esas líneas sin tocar siguen como estaban.
TEST(Haz, UnAtributoAMediaCeldaYLasCeldasVecinas) {
  auto m = Exacta();
  for (int y = 0; y < 8; ++y) {
    for (int x = 0; x < 3; ++x) EscribeMemoria48(*m, Mapa(y, x), 0xF0, 0);
  }
  AcabaCuadro(*m);  // todo con el atributo 0: negro
  EscribeMemoria48(*m, 0x5801, 0x38, kPrimeraLectura + 3 * kLinea + 10);  // tras la línea 3
  AcabaCuadro(*m);
  for (int y = 0; y < 8; ++y) {
    EXPECT_EQ(Pintado(*m, y, 1), y <= 3 ? MitadYMitad(0, 0) : MitadYMitad(0, 7)) << y;
    EXPECT_EQ(Pintado(*m, y, 0), MitadYMitad(0, 0)) << y;
    EXPECT_EQ(Pintado(*m, y, 2), MitadYMitad(0, 0)) << y;
  }
  AcabaCuadro(*m);
  for (int y = 0; y < 8; ++y) EXPECT_EQ(Pintado(*m, y, 1), MitadYMitad(0, 7)) << y;
}

// Lo que ya está pintado con el mismo valor y atributo no se repinta; tras OlvidaLoPintado (los
// mapas puestos por otro camino), sí.
TEST(Haz, NoRepintaLoIgualSalvoTrasOlvidarLoPintado) {
  auto m = Exacta();
  m->memoria[0x5800] = 0x38;
  EscribeMemoria48(*m, 0x4000, 0xF0, 0);
  AcabaCuadro(*m);
  ASSERT_EQ(Pintado(*m, 0, 0), MitadYMitad(0, 7));
  m->pantalla.pixeles[tabladib[0]] = 0x99;  // como si lo hubiera pintado otro
  EscribeMemoria48(*m, 0x4000, 0xF0, 0);
  AcabaCuadro(*m);
  EXPECT_EQ(m->pantalla.pixeles[tabladib[0]], 0x99);  // el mismo valor: no se repinta
  OlvidaLoPintado(m->pantalla);
  EscribeMemoria48(*m, 0x4000, 0xF0, 0);
  AcabaCuadro(*m);
  EXPECT_EQ(Pintado(*m, 0, 0), MitadYMitad(0, 7));
}

// Muchas escrituras al azar en varios cuadros (y un cuadro sin refresco, como cargando deprisa)
// salen como las pintaría, píxel a píxel, un haz que leyera cada byte y su atributo en el T de
// su columna: con lo escrito antes de ese T.
TEST(Haz, IgualQueUnHazPintadoADedo) {
  auto m = Exacta();
  std::mt19937 azar(18);
  struct Escritura {
    int32_t t;
    uint16_t direccion;
    uint8_t valor;
  };
  for (int cuadro = 0; cuadro < 4; ++cuadro) {
    const std::array<uint8_t, 65536> alempezar = m->memoria;
    std::vector<Escritura> escrituras;
    int32_t t = 0;
    while ((t += static_cast<int32_t>(azar() % 40)) < 69888) {
      // La mitad en los atributos, para que cambien a menudo a media celda.
      const uint16_t d = azar() % 2 ? static_cast<uint16_t>(0x5800 + azar() % 768)
                                    : static_cast<uint16_t>(0x4000 + azar() % 6144);
      escrituras.push_back({t, d, static_cast<uint8_t>(azar())});
    }
    for (const Escritura& e : escrituras) EscribeMemoria48(*m, e.direccion, e.valor, e.t);
    if (cuadro == 1) {  // sin refresco: sólo empieza el siguiente
      EmpiezaCuadroHaz(m->pantalla);
      continue;
    }
    AcabaCuadro(*m);
    for (int y = 0; y < 192; ++y) {
      for (int x = 0; x < 32; ++x) {
        const int32_t lectura = kPrimeraLectura + y * kLinea + 8 * (x / 2) + 2 * (x % 2);
        const uint16_t mapa = Mapa(y, x), atributo = static_cast<uint16_t>(0x5800 + y / 8 * 32 + x);
        uint8_t valor = alempezar[mapa], color = alempezar[atributo];
        for (const Escritura& e : escrituras) {
          if (e.t >= lectura) break;
          if (e.direccion == mapa) valor = e.valor;
          if (e.direccion == atributo) color = e.valor;
        }
        const int brillo = color & 0x40 ? 8 : 0;
        const int tinta = (color & 7) | brillo, papel = (color >> 3 & 7) | brillo;
        const uint16_t sitio = tabladib[PrimeroDeLinea(y) + x];
        for (int k = 0; k < 8; ++k) {
          const bool encendido = valor & (0x80 >> k);
          const int normal = encendido ? tinta : papel;
          const int cambiado = (color & 0x80) ? (encendido ? papel : tinta) : normal;
          const auto nibble = [&](const std::array<uint8_t, kBytesMapa>& mapas) {
            const uint8_t b = mapas[sitio + k / 2u];
            return k % 2 == 0 ? b >> 4 : b & 15;
          };
          ASSERT_EQ(nibble(m->pantalla.pixeles), normal)
              << "cuadro " << cuadro << " línea " << y << " columna " << x << " píxel " << k;
          ASSERT_EQ(nibble(m->pantalla.pixelesflash), cambiado)
              << "cuadro " << cuadro << " línea " << y << " columna " << x << " píxel " << k;
        }
      }
    }
  }
}

}  // namespace
}  // namespace velmora
