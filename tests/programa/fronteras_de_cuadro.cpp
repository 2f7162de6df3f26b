// Cada fin de cuadro lo es para todo el programa, también cuando el procesador pasa cuadros
// enteros dentro de una sola instrucción de bloque con las interrupciones cerradas: el límite
// de cuadros, su cuenta, el menú, las señales y el ritmo real se atienden en cada uno.
#include <gtest/gtest.h>

#include "proceso.h"

namespace velmora::prueba {
namespace {

// DI; L: LD BC,0xFFD8; LDIR; JR L: copias de casi 64 KB, 65.496 vueltas (unos 20 cuadros) cada una.
std::string MemoriaDeCopiasSinInterrupciones() {
  const std::string ruta = Temporal("copias.bin");
  EscribeBytes(ruta, MemoriaConCodigo({0xF3, 0x01, 0xD8, 0xFF, 0xED, 0xB0, 0x18, 0xF9}));
  return ruta;
}

// Muestras de sonido del WAV según su cabecera (el trozo de datos empieza en el byte 36).
long MuestrasDelWav(const std::string& ruta) {
  const std::string w = LeeTexto(ruta);
  if (w.size() < 44) return -1;
  long n = 0;
  for (int i = 3; i >= 0; --i) n = n << 8 | static_cast<uint8_t>(w[40 + i]);
  return n;
}

TEST(FronterasDeCuadro, CuadrosPedidosSonLosEmulados) {
  const std::string copias = MemoriaDeCopiasSinInterrupciones();
  const struct {
    std::vector<std::string> origen;
    int cuadros;
  } casos[] = {
      {{"--memoria", copias}, 1},
      {{"--memoria", copias}, 45},  // más de dos copias enteras
      {{"--rom"}, 5},               // el arranque de la ROM borra la memoria con DI
      {{}, 3},                      // el cartucho
  };
  for (const auto& c : casos) {
    const std::string wav = Temporal("sonido.wav");
    std::vector<std::string> args = {"--sin-ventana", "--cifras", "--guarda-sonido", wav,
                                     "--cuadros", std::to_string(c.cuadros)};
    args.insert(args.end(), c.origen.begin(), c.origen.end());
    const Salida s = Lanza(args);
    ASSERT_EQ(s.estado, 0) << s.errores;
    EXPECT_NE(s.errores.find("Cuadros: " + std::to_string(c.cuadros) + "\n"), std::string::npos)
        << s.errores;
    EXPECT_EQ(MuestrasDelWav(wav), 441L * c.cuadros) << c.cuadros;
  }
}

TEST(FronterasDeCuadro, EscapeAbreElMenuEnMitadDeUnaCopia) {
  const std::string png = Temporal("menu.png");
  const Salida s = Lanza({"--sin-ventana", "--memoria", MemoriaDeCopiasSinInterrupciones(),
                          "--cuadros", "100", "--teclea", "5:VK_ESCAPE", "--guarda-pantalla",
                          png, "--cifras"});
  ASSERT_EQ(s.estado, 0) << s.errores;
  // El guion se acaba con el menú abierto: el programa termina mucho antes del cuadro 100.
  EXPECT_EQ(s.errores.find("Cuadros: 100\n"), std::string::npos) << s.errores;
  const Captura c(png);
  ASSERT_NE(c.s, nullptr);
  EXPECT_EQ(c.Pixel((1024 - 250) / 2, (768 - 450) / 2), 0x404040u);
}

TEST(FronterasDeCuadro, UnaSenalYElRitmoRealParanEnMitadDeUnaCopia) {
  const std::string copias = MemoriaDeCopiasSinInterrupciones();
  for (bool ritmoreal : {false, true}) {
    std::vector<std::string> args = {"--sin-ventana", "--memoria", copias};
    if (ritmoreal) args.push_back("--ritmo-real");
    const Salida s = Lanza(args, [&](pid_t pid) {
      ASSERT_TRUE(EsperaManejador(pid, SIGTERM));
      std::this_thread::sleep_for(std::chrono::milliseconds(300));
      kill(pid, SIGTERM);
      EXPECT_TRUE(AcabaAntesDe(pid, kPlazoTrasUnaSenal)) << ritmoreal;
    });
    EXPECT_EQ(s.estado, 0) << ritmoreal;
  }
  // A ritmo real, una copia que pasa cuadros enteros espera cada uno a su hora: 10 cuadros son
  // al menos unos 0,15 s de espera (contados por el propio programa; lo bien que lleva el ritmo lo
  // mide bench/ritmo.sh), y la corrida acaba.
  const Salida s = Lanza({"--sin-ventana", "--memoria", copias, "--ritmo-real", "--cuadros", "10",
                          "--cifras"});
  EXPECT_EQ(s.estado, 0);
  EXPECT_NE(s.errores.find("Cuadros: 10\n"), std::string::npos) << s.errores;
  const auto segundos = s.errores.find("Segundos: ");
  ASSERT_NE(segundos, std::string::npos) << s.errores;
  EXPECT_GE(std::stod(s.errores.substr(segundos + 10)), 0.15) << s.errores;
}

}  // namespace
}  // namespace velmora::prueba
