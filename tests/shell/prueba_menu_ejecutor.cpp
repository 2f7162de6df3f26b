// De punta a punta con el programa de verdad sin ventana: Escape, «2», un nombre e Intro
// graban la instantánea; otra ejecución la carga con Escape, «1», el nombre e Intro.
#include <gtest/gtest.h>

#include "apoyo/apoyo_shell.h"
#include "formatos/sna.h"
#include "programa/proceso.h"

namespace velmora {
namespace {

using prueba::EnCarpeta;

TEST(MenuDelEjecutor, GrabaConUnNombreTecleadoYOtraEjecucionLaCarga) {
  prueba::CarpetaTemporal carpeta;
  const EnCarpeta aqui(carpeta.ruta);
  auto memoria = prueba::MemoriaConCodigo({0xF3, 0x18, 0xFE});  // DI; JR $
  for (int i = 0x4000; i < 0x10000; ++i) memoria[i] = static_cast<uint8_t>(i * 7);
  prueba::EscribeBytes("entrada.bin", memoria);
  prueba::EscribeBytes("vacia.bin", prueba::MemoriaConCodigo({0xF3, 0x18, 0xFE}));

  const prueba::Salida graba =
      prueba::Lanza({"--sin-ventana", "--memoria", "entrada.bin", "--cuadros", "150", "--teclea",
                     "2:VK_ESCAPE 2 P A R T I D A VK_RETURN"});
  ASSERT_EQ(graba.estado, 0) << graba.errores;
  const std::vector<uint8_t> sna = prueba::LeeTodo("partida.sna");
  ASSERT_EQ(sna.size(), kTamanoSNA64);
  // La memoria es la de entrada salvo el PC, empujado bajo SP (0xFFFF tras el reinicio).
  std::vector<uint8_t> conpc = memoria;
  conpc[0xFFFD] = sna[kCabeceraSNA + 0xFFFD];
  conpc[0xFFFE] = sna[kCabeceraSNA + 0xFFFE];
  EXPECT_TRUE(std::equal(conpc.begin(), conpc.end(), sna.begin() + kCabeceraSNA));
  EXPECT_EQ(sna[23] | sna[24] << 8, 0xFFFD);

  const prueba::Salida carga =
      prueba::Lanza({"--sin-ventana", "--memoria", "vacia.bin", "--cuadros", "150", "--teclea",
                     "2:VK_ESCAPE 1 P A R T I D A VK_RETURN", "--guarda-memoria", "despues.bin"});
  ASSERT_EQ(carga.estado, 0) << carga.errores;
  EXPECT_TRUE(carga.errores.empty()) << carga.errores;
  const std::vector<uint8_t> despues = prueba::LeeTodo("despues.bin");
  EXPECT_TRUE(std::equal(despues.begin(), despues.end(), sna.begin() + kCabeceraSNA));
}

}  // namespace
}  // namespace velmora
