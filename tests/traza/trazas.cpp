// El núcleo de ahora contra las trazas doradas grabadas con el de main: la misma huella en
// cada fin de cuadro (registros, memoria, los dos mapas, el sonido y el borde).
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>

#include "memory/imagenes.h"
#include "traza/casos.h"
#include "traza/traza.h"

namespace velmora::traza {
namespace {

const std::string kDatos = VELMORA_DATOS_TRAZA;

std::string LeeFichero(const std::string& ruta) {
  std::ifstream f(ruta);
  return std::string((std::istreambuf_iterator<char>(f)), std::istreambuf_iterator<char>());
}

// Qué parte de la máquina se aparta primero.
std::string QueDifiere(const Huella& a, const Huella& b) {
  std::string que;
  if (a.registros != b.registros) que += " registros";
  if (a.memoria != b.memoria) que += " memoria";
  if (a.pixeles != b.pixeles) que += " pixeles";
  if (a.pixelesflash != b.pixelesflash) que += " pixelesflash";
  if (a.sonido != b.sonido) que += " sonido/borde";
  return que;
}

class TrazaDorada : public testing::TestWithParam<Caso> {};

TEST_P(TrazaDorada, CadaFinDeCuadroComoEnLaGrabada) {
  Caso caso = GetParam();
  const std::string texto = LeeFichero(kDatos + "/" + caso.nombre + ".traza");
  ASSERT_FALSE(texto.empty()) << "falta " << caso.nombre << ".traza";
  if (caso.conrom && texto.rfind("# rom " + RomIncrustada() + "\n", 0) != 0) {
    GTEST_SKIP() << "la traza se grabó con otra ROM";
  }
  for (std::string& o : caso.opciones) {
    if (o.find('.') != std::string::npos) o = kDatos + "/" + o;
  }
  std::string error;
  const std::vector<Huella> ahora = Traza(caso.opciones, error);
  ASSERT_FALSE(ahora.empty()) << error;
  const std::vector<Huella> grabada = LeeTraza(texto);
  for (size_t i = 0; i < std::min(ahora.size(), grabada.size()); ++i) {
    ASSERT_EQ(ahora[i], grabada[i]) << "el cuadro " << grabada[i].cuadro << " difiere en"
                                    << QueDifiere(ahora[i], grabada[i]);
  }
  EXPECT_EQ(ahora.size(), grabada.size());
}

INSTANTIATE_TEST_SUITE_P(Trazas, TrazaDorada, testing::ValuesIn(Casos()),
                         [](const testing::TestParamInfo<Caso>& i) { return i.param.nombre; });

}  // namespace
}  // namespace velmora::traza
