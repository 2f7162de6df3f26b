// Un fichero soltado en la ventana se abre al acabar el cuadro, como desde el menú: una cinta
// arranca la ROM y se carga; una instantánea se pone; uno que no vale se explica y no cambia
// nada.
#include <gtest/gtest.h>

#include "apoyo/apoyo_shell.h"
#include "formatos/sna.h"
#include "formatos/tap.h"
#include "shell/bucle.h"

namespace velmora {
namespace {

using Bytes = std::vector<uint8_t>;

TEST(FicheroSoltado, SeAbreComoDesdeElMenu) {
  prueba::CarpetaTemporal carpeta;
  const Bytes cabecera = {0x00, 0x03, 'd',  'a',  't',  'o',  's',  ' ',  ' ', ' ',
                          ' ',  ' ',  0x01, 0x00, 0x00, 0x80, 0x00, 0x80, 0x00};
  Bytes instantanea;
  {
    prueba::ProgramaDePrueba otro;
    otro.programa->maquina.cpu.SP = 0xF000;
    otro.programa->maquina.cpu.A = 0x42;
    ASSERT_TRUE(ComponInstantanea(otro.programa->maquina, instantanea));
  }
  const struct {
    const char* nombre;
    Bytes bytes;
    bool cinta, instantanea;
  } casos[] = {
      {"juego.TAP", ComponeTap({cabecera, {0xFF, 0x55, 0xAA}}), true, false},
      {"partida.sna", instantanea, false, true},
      {"rota.tap", {19, 0, 0}, false, false},
      {"rota.sna", {1, 2, 3}, false, false},
  };
  for (const auto& caso : casos) {
    SCOPED_TRACE(caso.nombre);
    prueba::ProgramaDePrueba e;
    Maquina& m = e.programa->maquina;
    m.memoria[0] = 0x18;  // JR $
    m.memoria[1] = 0xFE;
    m.cpu.PC = 0xFFFF;
    const auto antes = std::make_unique<Maquina>(m);
    const std::string ruta = carpeta / caso.nombre;
    prueba::EscribeFichero(ruta, caso.bytes);
    e.plataforma.soltado = ruta;
    BuclePrincipal(*e.programa, Parada{1});
    EXPECT_TRUE(e.plataforma.soltado.empty());
    EXPECT_EQ(m.cinta.pletina.puesta, caso.cinta);
    EXPECT_EQ(e.programa->ficherosna == ruta, caso.instantanea);
    EXPECT_EQ(m.cpu.A == 0x42, caso.instantanea);
    if (caso.cinta) {
      EXPECT_EQ(m.limiterom, 0x4000);  // la ROM
      EXPECT_EQ(e.plataforma.titulo, "ZX Spectrum " + ruta);
    }
    if (caso.cinta || caso.instantanea) {
      EXPECT_TRUE(e.plataforma.avisos.empty());
      continue;
    }
    ASSERT_EQ(e.plataforma.avisos.size(), 1u);
    EXPECT_NE(e.plataforma.avisos[0].texto.find(ruta), std::string::npos);
    EXPECT_EQ(m.memoria, antes->memoria);
    EXPECT_EQ(m.limiterom, 0);
  }
}

}  // namespace
}  // namespace velmora
