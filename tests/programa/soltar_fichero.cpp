// Un fichero soltado sobre la ventana de verdad (bajo xvfb-run) se abre como con el menú.
#include <gtest/gtest.h>

#include "proceso.h"
#include "arrastre_x.h"  // el último: Xlib define None, Bool y otros nombres que chocan

namespace velmora::prueba {
namespace {

// Un .z80 de la versión 1 sin comprimir, escrito a mano según el formato: papel verde en toda
// la imagen, borde magenta, DI y JR $ en 0x8000.
std::vector<uint8_t> Z80Verde() {
  std::vector<uint8_t> f(30 + 0xC000, 0);
  f[6] = 0x00;  // PC
  f[7] = 0x80;
  f[8] = 0x00;  // SP
  f[9] = 0xFF;
  f[12] = 3 << 1;  // el borde; sin comprimir
  f[29] = 1;       // IM 1, IFF a 0
  auto memoria = f.begin() + 30 - 0x4000;
  std::fill(memoria + 0x5800, memoria + 0x5B00, 4 << 3);
  memoria[0x8000] = 0x18;
  memoria[0x8001] = 0xFE;
  return f;
}

std::string TituloDe(Display* x, Window w) {
  char* nombre = nullptr;
  std::string t;
  if (XFetchName(x, w, &nombre) && nombre != nullptr) {
    t = nombre;
    XFree(nombre);
  }
  return t;
}

using SoltarFichero = ConServidorX;

TEST_F(SoltarFichero, UnZ80SoltadoSeCargaConSuImagenSuBordeYSuNombre) {
  const std::string verde = Temporal("verde.z80");
  EscribeBytes(verde, Z80Verde());
  // Empieza con la imagen roja y el borde azul.
  auto m = MemoriaConCodigo({0xF3, 0x3E, 0x01, 0xD3, 0xFE, 0x18, 0xFE});
  std::fill(m.begin() + 0x5800, m.begin() + 0x5B00, 0x10);
  const std::string inicial = Temporal("rojo.bin");
  EscribeBytes(inicial, m);

  const Salida s = Lanza({"--memoria", inicial}, [&](pid_t pid) {
    const Window w = EsperaVentana(x_, "Velmora", pid);
    ASSERT_NE(w, 0u);
    ASSERT_EQ(EsperaPixel(x_, 128, 96, 0xC00000), 0xC00000u);
    ASSERT_TRUE(SueltaFichero(x_, w, verde, 500, 400));
    EXPECT_EQ(EsperaPixel(x_, 128, 96, 0x00C000), 0x00C000u);
    EXPECT_EQ(PixelDePantalla(x_, 0, 0), 0xC000C0u);
    EXPECT_EQ(TituloDe(x_, w), "Velmora " + verde);
    kill(pid, SIGTERM);
  });
  EXPECT_EQ(s.estado, 0) << s.errores;
}

}  // namespace
}  // namespace velmora::prueba
