// La tecla que cierra un panel no llega a la máquina mientras siga pulsada; pulsada otra vez
// después, sí. Por el ejecutor sin ventana, con guiones de teclas.
#include <gtest/gtest.h>

#include "proceso.h"

namespace velmora::prueba {
namespace {

// Escribe en el puerto 0x99 «5» cuando la máquina ve pulsada la tecla 5 y «.» cuando la ve
// soltarse.
std::string MemoriaQueMiraLaTecla5() {
  const std::string ruta = Temporal("tecla5.bin");
  EscribeBytes(ruta, MemoriaConCodigo({
                         0xF3,              // DI
                         0x1E, 0x10,        // LD E,0x10: suelta
                         0x01, 0xFE, 0xF7,  // L: LD BC,0xF7FE (semifila 1-5)
                         0xED, 0x78,        // IN A,(C)
                         0xE6, 0x10,        // AND 0x10: la tecla 5
                         0xBB,              // CP E
                         0x28, 0xF6,        // JR Z,L
                         0x5F,              // LD E,A
                         0xB7,              // OR A
                         0x3E, 0x35,        // LD A,'5'
                         0x28, 0x02,        // JR Z,+2
                         0x3E, 0x2E,        // LD A,'.'
                         0xD3, 0x99,        // OUT (0x99),A
                         0x18, 0xEA,        // JR L
                     }));
  return ruta;
}

Salida LanzaConGuion(const std::string& memoria, const std::string& guion, int cuadros,
                     const std::string& png = "") {
  const std::string ruta = Temporal("guion.txt");
  EscribeBytes(ruta, std::vector<uint8_t>(guion.begin(), guion.end()));
  std::vector<std::string> args = {"--sin-ventana", "--memoria", memoria, "--guion", ruta,
                                   "--cuadros", std::to_string(cuadros), "--puerto-consola",
                                   "0x99", "--cifras"};
  if (!png.empty()) args.insert(args.end(), {"--guarda-pantalla", png});
  return Lanza(args);
}

// «5» cierra el menú y se queda pulsado 2 s: la máquina no lo ve. Pulsado después, sí.
// --cuadros cuenta también el tiempo del menú (del cuadro 5 al 10): la máquina corre 145.
TEST(TeclasDePaneles, LaTeclaQueCierraElMenuNoLlegaHastaQueSeSuelta) {
  const Salida s = LanzaConGuion(MemoriaQueMiraLaTecla5(),
                                 "5 pulsa VK_ESCAPE\n8 suelta VK_ESCAPE\n"
                                 "10 pulsa 5\n110 suelta 5\n"
                                 "130 pulsa 5\n133 suelta 5\n",
                                 150);
  ASSERT_EQ(s.estado, 0) << s.errores;
  EXPECT_EQ(s.salida, "5.");
  EXPECT_NE(s.errores.find("Cuadros: 145\n"), std::string::npos) << s.errores;
}

// Escape cancela el selector y con él se cierra el menú: seguir pulsándolo no lo vuelve a
// abrir. Pulsado otra vez, lo abre; el guion se acaba con él abierto y el programa termina.
TEST(TeclasDePaneles, ElEscapeQueCierraElSelectorNoReabreElMenu) {
  const std::string png = Temporal("menu.png");
  const Salida s = LanzaConGuion(MemoriaQueMiraLaTecla5(),
                                 "5 pulsa VK_ESCAPE\n8 suelta VK_ESCAPE\n"
                                 "10 pulsa 1\n13 suelta 1\n"
                                 "20 pulsa VK_ESCAPE\n120 suelta VK_ESCAPE\n"
                                 "140 pulsa VK_ESCAPE\n143 suelta VK_ESCAPE\n",
                                 300, png);
  ASSERT_EQ(s.estado, 0) << s.errores;
  // Los cuadros que corrió la máquina: de 5 a 20 estuvo en los paneles; el menú vuelve a
  // abrirse con el Escape del cuadro 140, no antes.
  const auto pos = s.errores.find("Cuadros: ");
  ASSERT_NE(pos, std::string::npos) << s.errores;
  const int cuadros = std::stoi(s.errores.substr(pos + 9));
  EXPECT_GE(cuadros, 120);
  EXPECT_LE(cuadros, 130);
  const Captura c(png);
  ASSERT_NE(c.s, nullptr);
  EXPECT_EQ(c.Pixel((1024 - 250) / 2, (768 - 450) / 2), 0x404040u);
}

}  // namespace
}  // namespace velmora::prueba
