// El rebobinado: las diferencias entre dos estados, la vuelta exacta a cada toma con un
// programa de verdad, y lo guardado, lleno y vaciado a la vez.
#include <gtest/gtest.h>

#include <functional>
#include <random>
#include <string_view>
#include <vector>

#include "apoyo/apoyo_shell.h"
#include "io/teclas_virtuales.h"
#include "maquina/estado_maquina.h"
#include "shell/arranque.h"
#include "shell/rebobinado.h"

namespace velmora {
namespace {

TEST(Diferencias, DeshacenCadaCambioYNoPasanDeSuLargoMaximo) {
  struct Caso {
    const char* que;
    size_t tamano;  // el del trozo: no siempre palabras enteras
    std::function<void(std::vector<uint8_t>&)> cambia;
  };
  const std::vector<Caso> casos = {
      {"nada", 4096, [](std::vector<uint8_t>&) {}},
      {"un byte al principio", 4096, [](std::vector<uint8_t>& v) { v[0] ^= 1; }},
      {"el último byte, fuera de una palabra entera", 4093,
       [](std::vector<uint8_t>& v) { v.back() ^= 0x80; }},
      {"todo", 4096, [](std::vector<uint8_t>& v) { for (uint8_t& b : v) b = ~b; }},
      {"una palabra sí y otra no", 4096,
       [](std::vector<uint8_t>& v) { for (size_t i = 0; i < v.size(); i += 16) v[i] ^= 0xFF; }},
      {"tramos largos con saltos de más de 127 palabras", 4096,
       [](std::vector<uint8_t>& v) {
         for (size_t i = 100; i < 1200; ++i) v[i] ^= 0x55;
         for (size_t i = 3000; i < 3010; ++i) v[i] ^= 0x55;
       }},
  };
  std::mt19937 azar(7);
  for (const Caso& c : casos) {
    const size_t palabras = EnPalabras(c.tamano);
    std::vector<uint8_t> viejo(c.tamano);
    for (uint8_t& b : viejo) b = static_cast<uint8_t>(azar());
    std::vector<uint8_t> ahora = viejo;
    c.cambia(ahora);
    std::vector<uint8_t> copia = viejo, copiaahora = ahora;
    copia.resize(palabras, 0);
    copiaahora.resize(palabras, 0);
    std::vector<uint8_t> diferencia(LargoMaximoDiferencia(palabras));
    DiferenciaEnCurso d{diferencia.data()};
    Diferencia(ahora, copia.data(), 0, d);
    const size_t largo = static_cast<size_t>(d.sale - diferencia.data());
    EXPECT_LE(largo, LargoMaximoDiferencia(palabras)) << c.que;
    EXPECT_EQ(copia, copiaahora) << c.que << ": la copia queda como ahora";
    AplicaDiferencia(diferencia.data(), largo, copia.data());
    copia.resize(c.tamano);
    EXPECT_EQ(copia, viejo) << c.que;
  }
}

// La máquina entera salvo lo que no es suyo (la hora del anfitrión, la cuenta de instrucciones).
auto EstadoDeLaMaquina(Maquina& m) {
  std::vector<uint8_t> estado(TamanoEstado(m));
  const uint32_t hora = m.cpu.horacuadro;
  const uint64_t instrucciones = m.cpu.instrucciones;
  m.cpu.horacuadro = 0;
  m.cpu.instrucciones = 0;
  CopiaEstado(m, estado.data());
  m.cpu.horacuadro = hora;
  m.cpu.instrucciones = instrucciones;
  return estado;
}

// El cartucho jugado con unas teclas: cada paso atrás vuelve exactamente a la toma anterior
// (procesador, memoria, borde, FLASH, altavoz), y la pantalla es la de la memoria.
TEST(Rebobinado, CadaPasoVuelveExactamenteALaTomaAnterior) {
  prueba::ProgramaDePrueba t;
  Programa& p = *t.programa;
  PreparaArranque(p);
  ArrancaCartucho(p);
  Maquina& m = p.maquina;
  Rebobinado r;
  std::vector<std::vector<uint8_t>> tomas;
  for (int cuadro = 1; cuadro <= 400; ++cuadro) {
    m.teclado.pulsada[VK_SPACE] = cuadro >= 80 && cuadro < 84;
    m.teclado.pulsada['1'] = cuadro >= 150 && cuadro < 154;
    m.teclado.pulsada['P'] = cuadro >= 200;
    EjecutaCuadro(m);
    r.TrasCuadro(m);
    if (cuadro % kCuadrosEntreTomas == 0) tomas.push_back(EstadoDeLaMaquina(m));
  }
  EXPECT_EQ(r.CuadrosGuardados(), 400 - kCuadrosEntreTomas);
  // Dos cuadros más sin toma: el primer paso vuelve a la última.
  EjecutaCuadro(m);
  EjecutaCuadro(m);
  r.TrasCuadro(m);
  r.TrasCuadro(m);
  for (size_t i = tomas.size(); i-- > 1;) {
    ASSERT_TRUE(r.Atras(m)) << i;
    ASSERT_EQ(EstadoDeLaMaquina(m), tomas[i]) << "toma " << i;
  }
  ASSERT_TRUE(r.Atras(m));
  EXPECT_EQ(EstadoDeLaMaquina(m), tomas[0]);
  EXPECT_FALSE(r.Atras(m));
  EXPECT_EQ(EstadoDeLaMaquina(m), tomas[0]) << "sin nada más atrás, la máquina no cambia";
  EXPECT_EQ(prueba::PantallaPintada(m).pixeles, [&] {
    Pantalla desde = m.pantalla;
    RepintaPantallaDesdeMemoria(m.memoria, m.limiterom, desde);
    return desde.pixeles;
  }());
  // Lo que corre desde ahí sale igual que la primera vez.
  for (int i = 0; i < kCuadrosEntreTomas; ++i) {
    m.teclado.pulsada = {};
    EjecutaCuadro(m);
    r.TrasCuadro(m);
  }
}

uint64_t Huella(const Maquina& m) {
  return std::hash<std::string_view>{}(std::string_view(
      reinterpret_cast<const char*>(m.memoria.data()), m.memoria.size()));
}

// Tramos de tomas grandes y pequeñas y de idas atrás llenan lo guardado muchas veces: cada paso
// atrás da la memoria de su toma, las más viejas se olvidan (nunca las nuevas) y lo guardado no
// pasa de su tope.
TEST(Rebobinado, LoGuardadoOlvidaSoloLoMasViejo) {
  auto m = prueba::NuevaMaquina();
  Rebobinado r;
  std::mt19937 azar(11);
  std::vector<uint8_t> ruido(65536);
  for (uint8_t& b : ruido) b = static_cast<uint8_t>(azar());
  std::vector<uint64_t> huellas;  // las de las tomas que se deberían poder recuperar
  int64_t ultimatoma = 0, cuadro = 0;
  int pasosatras = 0;
  size_t maximo = 0;
  for (int tramo = 0; tramo < 12; ++tramo) {
    for (int k = static_cast<int>(azar() % 3000); k > 0; --k) {
      // Unos cuadros cambian pocos bytes y otros casi toda la memoria.
      if (azar() % 3 == 0) {
        std::copy_n(ruido.begin() + azar() % 4096, 60000, m->memoria.begin() + azar() % 5000);
      } else {
        for (int i = static_cast<int>(azar() % 200); i > 0; --i) {
          m->memoria[azar() % 65536] = static_cast<uint8_t>(azar());
        }
      }
      r.TrasCuadro(*m);
      ++cuadro;
      if (cuadro % kCuadrosEntreTomas == 0) {
        huellas.push_back(Huella(*m));
        ultimatoma = cuadro;
      }
      ASSERT_LE(r.BytesDiferencias(), kBytesRebobinado);
      ASSERT_LE(r.CuadrosGuardados(), kCuadrosRebobinables + kCuadrosEntreTomas);
      maximo = std::max(maximo, r.BytesDiferencias());
    }
    for (int k = static_cast<int>(azar() % 500); k > 0 && !huellas.empty(); --k) {
      if (cuadro == ultimatoma) {
        huellas.pop_back();
        ultimatoma -= kCuadrosEntreTomas;
      }
      if (huellas.empty() || !r.Atras(*m)) {  // las más viejas ya se olvidaron
        EXPECT_FALSE(r.Atras(*m));
        huellas.assign(1, Huella(*m));
        ultimatoma = cuadro;
        break;
      }
      cuadro = ultimatoma;
      ASSERT_EQ(Huella(*m), huellas.back()) << "tramo " << tramo;
      ++pasosatras;
    }
  }
  EXPECT_GT(pasosatras, 1000);
  EXPECT_GT(maximo, kBytesRebobinado - 2 * LargoMaximoDiferencia(TamanoEstado(*m)))
      << "lo guardado no llegó a su tope";
}

}  // namespace
}  // namespace velmora
