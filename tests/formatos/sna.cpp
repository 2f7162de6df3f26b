// El formato .sna: ida y vuelta en los dos modos, la cabecera y los tamaños que no valen.
#include "formatos/sna.h"

#include <gtest/gtest.h>

#include "apoyo/apoyo_shell.h"
#include "apoyo/maquina_de_prueba.h"
#include "maquina/carga.h"
#include "memory/imagenes.h"
#include "memory/memoria.h"
#include "z80/banderas.h"

namespace velmora {
namespace {

using prueba::EstadoGuardado;
using prueba::MismaMaquina;
using prueba::NuevaMaquina;
using prueba::PantallaPintada;

// Una máquina con cada registro distinto, memoria llena y la pantalla pintada desde ella.
std::unique_ptr<Maquina> MaquinaLlena(int32_t limiterom) {
  auto m = NuevaMaquina();
  if (limiterom != 0) CargaSpectrum(*m);
  for (uint32_t a = static_cast<uint32_t>(limiterom); a < 0x10000; ++a) {
    m->memoria[a] = static_cast<uint8_t>(a * 7 + (a >> 8));
  }
  for (uint32_t a = kInicioPantalla; a < kFinPantalla; ++a) {
    EscribeMemoria(*m, static_cast<uint16_t>(a), m->memoria[a]);
  }
  Z80& z = m->cpu;
  z.A = 0x11, z.B = 0x22, z.C = 0x33, z.D = 0x44, z.E = 0x55, z.H = 0x66, z.L = 0x77;
  z.Aprima = 0x88, z.Fprima = 0x28, z.Bprima = 0x99, z.Cprima = 0xAA, z.Dprima = 0xBB;
  z.Eprima = 0xCC, z.Hprima = 0xDD, z.Lprima = 0xEE;
  z.IX = 0x1234, z.IY = 0xFEDC, z.SP = 0xC000, z.PC = 0x8123, z.I = 0x39;
  z.R = 0x5A, z.R7 = 0x80, z.IM = 2, z.IFF = 1;
  z.F = 0xEB;  // con los bits 3 y 5, como tras POP AF
  DescomponeF(z);
  m->colorborde = 5;
  return m;
}

// Se graba en un modo y se carga en una máquina que corre el otro: manda el tamaño del fichero.
class IdaYVuelta : public testing::TestWithParam<int32_t> {};

TEST_P(IdaYVuelta, DevuelveRegistrosMemoriaPantallaYBorde) {
  const int32_t limiterom = GetParam();
  auto original = MaquinaLlena(limiterom);
  auto antes = std::make_unique<Maquina>(*original);

  std::vector<uint8_t> fichero;
  ASSERT_TRUE(ComponInstantanea(*original, fichero));
  EXPECT_EQ(fichero.size(), limiterom == 0 ? kTamanoSNA64 : kTamanoSNA48);
  // Grabar no cambia nada salvo los dos bytes bajo SP, que guardan el PC.
  antes->memoria[0xBFFE] = 0x23;
  antes->memoria[0xBFFF] = 0x81;
  EXPECT_TRUE(MismaMaquina(*original, *antes));

  auto cargada = NuevaMaquina();
  cargada->limiterom = limiterom == 0 ? 0x4000 : 0;
  cargada->cpu.R = 0x80;  // el bit 7 de R no se ve: sólo cuenta R7
  ASSERT_TRUE(PonInstantanea(*cargada, fichero));
  EXPECT_EQ(EstadoGuardado(cargada->cpu), EstadoGuardado(original->cpu));
  EXPECT_EQ(cargada->limiterom, limiterom);
  EXPECT_EQ(cargada->memoria, original->memoria);
  EXPECT_EQ(cargada->pantalla.pixeles, PantallaPintada(*original).pixeles);
  EXPECT_EQ(cargada->pantalla.pixelesflash, PantallaPintada(*original).pixelesflash);
  EXPECT_EQ(cargada->colorborde, 5);
}

INSTANTIATE_TEST_SUITE_P(Modos, IdaYVuelta, testing::Values(0, 0x4000),
                         [](const auto& caso) { return caso.param == 0 ? "Cartucho" : "Rom"; });

std::vector<uint8_t> Fichero64K() {
  std::vector<uint8_t> f(kTamanoSNA64, 0);
  f[23] = 0x00, f[24] = 0x80;  // SP = 0x8000
  return f;
}

TEST(Instantanea, LeeLaCabeceraEnSuSitio) {
  std::vector<uint8_t> f = Fichero64K();
  for (size_t i = 0; i < kCabeceraSNA; ++i) f[i] = static_cast<uint8_t>(0x10 + i);
  f[23] = 0x00, f[24] = 0x90;       // SP
  f[25] = 2;                        // IM (sólo valen 0, 1 y 2)
  f[kCabeceraSNA + 0x9000] = 0x34;  // el PC en la pila
  f[kCabeceraSNA + 0x9001] = 0x12;
  auto m = NuevaMaquina();
  ASSERT_TRUE(PonInstantanea(*m, f));
  const Z80& z = m->cpu;
  EXPECT_EQ(std::make_tuple(z.I, z.Lprima, z.Hprima, z.Eprima, z.Dprima, z.Cprima, z.Bprima,
                            z.Fprima, z.Aprima, z.L, z.H, z.E, z.D, z.C, z.B),
            std::make_tuple(0x10, 0x11, 0x12, 0x13, 0x14, 0x15, 0x16, 0x17, 0x18, 0x19, 0x1A, 0x1B,
                            0x1C, 0x1D, 0x1E));
  EXPECT_EQ(z.IY, 0x201F);
  EXPECT_EQ(z.IX, 0x2221);
  EXPECT_EQ(z.R, 0x24);
  EXPECT_EQ(z.F, 0x25);
  EXPECT_EQ(z.A, 0x26);
  EXPECT_EQ(z.IM, 2);
  EXPECT_EQ(z.IFF, 1);
  EXPECT_EQ(m->colorborde, 2);
  EXPECT_EQ(z.PC, 0x1234);
  EXPECT_EQ(z.SP, 0x9002);
}

TEST(Instantanea, LasBanderasSalenDeFComoEnPOPAF) {
  std::vector<uint8_t> f = Fichero64K();
  f[21] = 0xFF;
  auto m = NuevaMaquina();
  ASSERT_TRUE(PonInstantanea(*m, f));
  EXPECT_EQ(m->cpu.F, 0xFF);
  EXPECT_EQ(std::make_tuple(m->cpu.fS, m->cpu.fZ, m->cpu.fH, m->cpu.fPV, m->cpu.fN, m->cpu.fC),
            std::make_tuple(kBitS, kBitZ, kBitH, kBitPV, kBitN, kBitC));
  f[21] = 0x41;
  ASSERT_TRUE(PonInstantanea(*m, f));
  EXPECT_EQ(std::make_tuple(m->cpu.fS, m->cpu.fZ, m->cpu.fH, m->cpu.fPV, m->cpu.fN, m->cpu.fC),
            std::make_tuple(0, kBitZ, 0, 0, 0, kBitC));
}

// Byte 19 leído: IFF2, que la carga devuelve a IFF1; activo con el bit 0 (los nuestros) o el
// bit 2 (los de los demás).
// Byte 26: el borde se queda con sus tres bits bajos.
struct CasoCabecera {
  uint8_t interrupcion, iff, borde, colorborde;
};
class CabeceraLeida : public testing::TestWithParam<CasoCabecera> {};

TEST_P(CabeceraLeida, InterrupcionYBorde) {
  const CasoCabecera caso = GetParam();
  std::vector<uint8_t> f = Fichero64K();
  f[19] = caso.interrupcion;
  f[26] = caso.borde;
  auto m = NuevaMaquina();
  ASSERT_TRUE(PonInstantanea(*m, f));
  EXPECT_EQ(std::make_tuple(m->cpu.IFF, m->cpu.IFF2), std::make_tuple(caso.iff, caso.iff));
  EXPECT_EQ(m->colorborde, caso.colorborde);
}

INSTANTIATE_TEST_SUITE_P(Casos, CabeceraLeida,
                         testing::Values(CasoCabecera{0x00, 0, 0, 0}, CasoCabecera{0x01, 1, 7, 7},
                                         CasoCabecera{0x04, 1, 8, 0},
                                         CasoCabecera{0x05, 1, 0x0D, 5},
                                         CasoCabecera{0x02, 0, 0xFF, 7},
                                         CasoCabecera{0xFA, 0, 0x10, 0}));

// El bit 2 es IFF2 (el que vuelve con el RETN de la carga), no IFF1.
TEST(Instantanea, GrabaIFF2ComoBit2YRConSuBit7) {
  struct Caso {
    uint8_t iff, iff2, r, r7, byte19, byte20;
  };
  for (const Caso c : {Caso{1, 1, 0x05, 0x80, 0x04, 0x85}, Caso{0, 0, 0x85, 0x00, 0x00, 0x05},
                       Caso{1, 1, 0xFF, 0x80, 0x04, 0xFF}, Caso{0, 1, 0x00, 0x00, 0x04, 0x00},
                       Caso{1, 0, 0x00, 0x00, 0x00, 0x00}}) {
    auto m = NuevaMaquina();
    m->cpu.IFF = c.iff, m->cpu.IFF2 = c.iff2, m->cpu.R = c.r, m->cpu.R7 = c.r7;
    std::vector<uint8_t> f;
    ASSERT_TRUE(ComponInstantanea(*m, f));
    EXPECT_EQ(f[19], c.byte19);
    EXPECT_EQ(f[20], c.byte20);
  }
}

TEST(Instantanea, UnTamanoQueNoValeNoTocaNada) {
  for (const size_t tamano : {size_t{0}, size_t{26}, size_t{27}, kTamanoSNA48 - 1, kTamanoSNA48 + 1,
                              kTamanoSNA64 - 1, kTamanoSNA64 + 1}) {
    auto m = MaquinaLlena(0x4000);
    auto antes = std::make_unique<Maquina>(*m);
    const std::vector<uint8_t> f(tamano, 0x55);
    EXPECT_FALSE(PonInstantanea(*m, f)) << tamano;
    EXPECT_TRUE(MismaMaquina(*m, *antes)) << tamano;
  }
}

// Sólo hay tres modos de interrupción; con otro byte la máquina no atendería ninguna, y el
// fichero se rechaza como cualquier otro defectuoso.
TEST(Instantanea, UnModoDeInterrupcionQueNoExisteNoTocaNada) {
  for (const int modo : {0, 1, 2, 3, 0x29, 0xFF}) {
    auto m = MaquinaLlena(0x4000);
    auto antes = std::make_unique<Maquina>(*m);
    std::vector<uint8_t> f = Fichero64K();
    f[25] = static_cast<uint8_t>(modo);
    const bool vale = modo <= 2;
    EXPECT_EQ(PonInstantanea(*m, f), vale) << modo;
    EXPECT_EQ(DefectoSNA(f).empty(), vale) << modo;
    if (vale) {
      EXPECT_EQ(m->cpu.IM, modo);
    } else {
      EXPECT_TRUE(MismaMaquina(*m, *antes)) << modo;
      EXPECT_NE(DefectoSNA(f).find("el modo de interrupción es " + std::to_string(modo)),
                std::string::npos);
    }
  }
}

// Con la ROM en marcha el PC ha de caber por encima de 0x4000 (SP - 1 y SP - 2, con la vuelta).
TEST(Instantanea, SinSitioParaElPCNoSeCompone) {
  struct Caso {
    uint16_t sp;
    bool cabe;
  };
  for (const Caso c : {Caso{0x4002, true}, Caso{0x4001, false}, Caso{0x3000, false},
                       Caso{0x0001, false}, Caso{0x0000, true}}) {
    auto m = MaquinaLlena(0x4000);
    m->cpu.SP = c.sp;
    auto antes = std::make_unique<Maquina>(*m);
    std::vector<uint8_t> f;
    EXPECT_EQ(ComponInstantanea(*m, f), c.cabe) << c.sp;
    if (!c.cabe) {
      EXPECT_TRUE(MismaMaquina(*m, *antes)) << c.sp;
    }
  }
  auto cartucho = MaquinaLlena(0);
  cartucho->cpu.SP = 0x0001;
  std::vector<uint8_t> f;
  EXPECT_TRUE(ComponInstantanea(*cartucho, f));
}

}  // namespace
}  // namespace velmora
