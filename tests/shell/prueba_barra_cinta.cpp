// La barra de la cinta: el bloque que suena de cuántos tiene el fichero y la parte de los
// T-estados ya sonada, en el orden en que suena (un bucle de un .tzx cuenta cada vuelta), hacia
// delante y hacia atrás; y el bucle la enseña mientras la cinta corre.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <vector>

#include "apoyo/apoyo_shell.h"
#include "ejecutor/plataforma_ejecutor.h"
#include "formatos/tap.h"
#include "formatos/tzx.h"
#include "shell/barra_cinta.h"
#include "shell/bucle.h"
#include "shell/cinta_abierta.h"

namespace velmora {
namespace {

// Un bloque de datos de la ROM con tantos bytes, con su suma de comprobación al final.
std::vector<uint8_t> Datos(uint8_t marca, size_t cuantos) {
  std::vector<uint8_t> d(cuantos, 0x55);
  d[0] = marca;
  d.back() = 0;
  for (size_t i = 0; i + 1 < d.size(); ++i) d.back() ^= d[i];
  return d;
}

void PonLargo(std::vector<uint8_t>& bytes, size_t largo) {
  bytes.push_back(static_cast<uint8_t>(largo));
  bytes.push_back(static_cast<uint8_t>(largo >> 8));
}

// La pletina puesta en el tramo de la señal donde ya ha sonado esa parte de sus T-estados.
Pletina PletinaEn(const SenalCinta& senal, double parte) {
  uint64_t total = 0;
  for (uint32_t t : senal.tramos) total += t & kDuracionTramo;
  const auto hasta = static_cast<uint64_t>(parte * static_cast<double>(total));
  Pletina p;
  PonCinta(p, senal);
  uint64_t t = 0;
  while (p.indice < senal.tramos.size() && t + (senal.tramos[p.indice] & kDuracionTramo) <= hasta) {
    t += senal.tramos[p.indice++] & kDuracionTramo;
  }
  p.sonado = static_cast<uint32_t>(hasta - t);
  return p;
}

TEST(BarraCinta, UnTapDaSuBloqueYLaParteSonadaHaciaDelanteYHaciaAtras) {
  std::vector<uint8_t> tap;
  for (size_t largo : {19u, 20000u, 19u, 20000u}) {
    PonLargo(tap, largo);
    const std::vector<uint8_t> d = Datos(largo == 19 ? 0x00 : 0xFF, largo);
    tap.insert(tap.end(), d.begin(), d.end());
  }
  CintaLeida cinta;
  std::string motivo;
  ASSERT_TRUE(LeeTap(tap, cinta, motivo)) << motivo;
  EXPECT_EQ(cinta.senal.bloquesfichero, 4u);
  ASSERT_EQ(cinta.senal.bloques.size(), 4u);
  BarraCinta barra;
  PreparaBarraCinta(barra, cinta.senal);
  ASSERT_EQ(barra.inicios.size(), 4u);
  EXPECT_EQ(barra.inicios[0], 0.0);
  // Los bloques de datos, mucho más largos que las cabeceras.
  EXPECT_GT(barra.inicios[2] - barra.inicios[1], 5 * (barra.inicios[1] - barra.inicios[0]));
  // Adelante y luego atrás (al rebobinar, o al cargar una ranura): en cada punto, el bloque
  // cuya parte de la barra lo tiene.
  for (const double parte : {0.0, 0.05, 0.3, 0.5, 0.75, 1.0, 0.2, 0.01}) {
    const plataforma::ProgresoCinta p = ProgresoDe(barra, PletinaEn(cinta.senal, parte));
    EXPECT_NEAR(p.parte, parte, 1e-6) << parte;
    const auto dentro = std::upper_bound(barra.inicios.begin(), barra.inicios.end(), parte);
    EXPECT_EQ(p.bloque, static_cast<uint32_t>(dentro - barra.inicios.begin())) << parte;
    EXPECT_EQ(p.bloques, 4u);
  }
  EXPECT_EQ(ProgresoDe(barra, PletinaEn(cinta.senal, 0.3)).bloque, 2u);
}

// Un bucle de dos vueltas (0x24 y 0x25) alrededor de un bloque de datos: el bloque suena dos
// veces y la barra cuenta las dos.
TEST(BarraCinta, UnBucleDeUnTzxCuentaCadaVuelta) {
  std::vector<uint8_t> tzx;
  // La cabecera, el bucle de dos vueltas y el bloque de datos de la ROM (pausa y largo).
  for (uint8_t b : {'Z', 'X', 'T', 'a', 'p', 'e', '!', '\x1A', '\x01', '\x14', '\x24', '\x02',
                    '\x00', '\x10'}) {
    tzx.push_back(b);
  }
  PonLargo(tzx, 1000);
  PonLargo(tzx, 500);
  const std::vector<uint8_t> d = Datos(0xFF, 500);
  tzx.insert(tzx.end(), d.begin(), d.end());
  tzx.push_back(0x25);  // el final del bucle
  CintaLeida cinta;
  std::string motivo;
  ASSERT_TRUE(LeeTzx(tzx, cinta, motivo)) << motivo;
  EXPECT_EQ(cinta.senal.bloquesfichero, 3u);
  std::vector<uint32_t> orden;
  for (const InicioBloque& b : cinta.senal.bloques) orden.push_back(b.bloque);
  EXPECT_EQ(orden, (std::vector<uint32_t>{1, 2, 3, 2, 3}));
  BarraCinta barra;
  PreparaBarraCinta(barra, cinta.senal);
  const plataforma::ProgresoCinta primera = ProgresoDe(barra, PletinaEn(cinta.senal, 0.25));
  const plataforma::ProgresoCinta segunda = ProgresoDe(barra, PletinaEn(cinta.senal, 0.75));
  EXPECT_EQ(primera.bloque, 2u);
  EXPECT_EQ(segunda.bloque, 2u);
  EXPECT_NEAR(segunda.parte, 0.75, 1e-6) << "la segunda vuelta, en la segunda mitad de la barra";
}

// Con la cinta abierta como desde el menú, el bucle enseña la barra en cuanto la ROM la carga,
// y la va moviendo.
TEST(BarraCinta, ElBucleLaEnseniaMientrasLaCintaCorre) {
  prueba::CarpetaTemporal carpeta;
  std::vector<uint8_t> tap;
  for (size_t largo : {19u, 300u}) {
    PonLargo(tap, largo);
    std::vector<uint8_t> b = Datos(largo == 19 ? 0x00 : 0xFF, largo);
    if (largo == 19) b[1] = 3;  // bytes
    tap.insert(tap.end(), b.begin(), b.end());
  }
  prueba::EscribeFichero(carpeta / "c.tap", tap);
  // La plataforma del ejecutor, que pone el teclado al día en cada cuadro (la orden de carga
  // se teclea).
  PlataformaEjecutor pl(false, {});
  auto programa = std::make_unique<Programa>();
  programa->maquina.plataforma = &pl;
  ASSERT_TRUE(AbreCinta(*programa, carpeta / "c.tap"));
  double ultima = -1;
  int vistas = 0;
  for (int paso = 0; paso < 60 && vistas < 3; ++paso) {
    BuclePrincipal(*programa, Parada{20, false});
    if (!pl.progresocinta) continue;
    EXPECT_EQ(pl.progresocinta->bloques, 2u);
    EXPECT_GE(pl.progresocinta->parte, ultima);
    ultima = pl.progresocinta->parte;
    ++vistas;
  }
  EXPECT_GE(vistas, 3) << "la barra no se vio con la cinta corriendo";
}

}  // namespace
}  // namespace velmora
