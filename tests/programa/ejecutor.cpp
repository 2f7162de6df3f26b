// El ejecutor sin ventana de punta a punta: el programa de verdad, lanzado como proceso.
#include <gtest/gtest.h>

#include <algorithm>

#include "proceso.h"

namespace velmora::prueba {
namespace {

TEST(Ejecutor, AyudaYVersionEnEspanol) {
  const Salida ayuda = Lanza({"--help"});
  EXPECT_EQ(ayuda.estado, 0);
  for (const char* texto : {"Uso: velmora", "--sin-ventana", "--teclea", "--guarda-pantalla",
                            "--puerto-consola", "Estado de salida"}) {
    EXPECT_NE(ayuda.salida.find(texto), std::string::npos) << texto;
  }
  const Salida version = Lanza({"--version"});
  EXPECT_EQ(version.estado, 0);
  EXPECT_NE(version.salida.find("ROM incrustada: "), std::string::npos);
}

// El modelo elegido: --version y --cifras lo dicen, también tras cargar una instantánea; uno
// que no existe se niega con la lista de los que hay.
TEST(Ejecutor, ElModeloSeEligeYSeDice) {
  EXPECT_NE(Lanza({"--version"}).salida.find("\nModelo: velmora (con --modelo, velmora o 48k)\n"),
            std::string::npos);
  EXPECT_NE(Lanza({"--version", "--modelo", "48k"}).salida.find("\nModelo: 48k "),
            std::string::npos);
  const std::string entrada = Temporal("modelo.bin"), sna = Temporal("modelo.sna");
  EscribeBytes(entrada, MemoriaConCodigo({0xF3, 0x18, 0xFE}));  // DI; JR $
  const Salida s = Lanza({"--sin-ventana", "--modelo", "48k", "--memoria", entrada, "--cuadros",
                          "2", "--guarda-sna", sna, "--cifras"});
  ASSERT_EQ(s.estado, 0) << s.errores;
  EXPECT_NE(s.errores.find("\nModelo: 48k\n"), std::string::npos) << s.errores;
  const Salida cargada = Lanza({"--sin-ventana", "--modelo", "48k", sna, "--cuadros", "2",
                                "--cifras"});
  ASSERT_EQ(cargada.estado, 0) << cargada.errores;
  EXPECT_NE(cargada.errores.find("\nModelo: 48k\n"), std::string::npos) << cargada.errores;
  EXPECT_NE(Lanza({"--sin-ventana", sna, "--cuadros", "1", "--cifras"})
                .errores.find("\nModelo: velmora\n"),
            std::string::npos);
  const Salida mala = Lanza({"--sin-ventana", "--modelo", "spectrum", "--cuadros", "1"});
  EXPECT_EQ(mala.estado, 2);
  EXPECT_NE(mala.errores.find("--modelo ha de ser velmora o 48k, no «spectrum»."),
            std::string::npos)
      << mala.errores;
}

TEST(Ejecutor, LoQueEstaMalDaUnMensajeEnEspanolYUnEstadoDistintoDeCero) {
  const std::string corta = Temporal("corta.bin");
  EscribeBytes(corta, std::vector<uint8_t>(100, 0));
  const std::string guion = Temporal("guion.txt");
  EscribeBytes(guion, {'1', ' ', 'p', 'u', 'l', 's', 'a', ' ', 'A', '\n', '2', ' ', 'p', 'u',
                       'l', 's', 'a', ' ', 'Q', 'Q', '\n'});
  const std::string carpeta = ::testing::TempDir();
  struct Caso {
    std::vector<std::string> args;
    int estado;
    const char* mensaje;
  };
  const Caso casos[] = {
      {{"--sin-ventana", "--bogus"}, 2, "no conozco la opción «--bogus»"},
      {{"--sin-ventana", "--cuadros", "no"}, 2, "--cuadros necesita"},
      {{"--sin-ventana", "--memoria", "/no/existe.bin"}, 1, "no se puede leer «/no/existe.bin»: no existe"},
      {{"--sin-ventana", "--memoria", corta}, 1, "no es una memoria de 64 KB: mide 100 bytes"},
      {{"--sin-ventana", "--guion", guion}, 1, "línea 2: tecla desconocida «QQ»"},
      {{"--sin-ventana", "--teclea", "3:VK_NADA"}, 1, "tecla desconocida «VK_NADA»"},
      {{"--sin-ventana", "--teclea", "9223372036854775807:A"}, 1, "es demasiado grande"},
      {{"--sin-ventana", "--guarda-memoria", "x", "--guarda-sna", "./x"}, 2,
       "--guarda-sna y --guarda-memoria nombran el mismo fichero"},
      {{"--sin-ventana", "--cuadros", "1", "--guarda-pantalla", "/no/existe/p.png"}, 1,
       "no se puede guardar «/no/existe/p.png»"},
      {{"--sin-ventana", "--cuadros", "1", "--guarda-memoria", carpeta}, 1,
       "no se puede guardar"},
  };
  for (const Caso& c : casos) {
    const Salida s = Lanza(c.args);
    EXPECT_EQ(s.estado, c.estado) << c.args.back();
    EXPECT_NE(s.errores.find(c.mensaje), std::string::npos) << s.errores;
    EXPECT_EQ(s.errores.rfind("Velmora: ", 0), 0u) << s.errores;
  }
}

TEST(Ejecutor, LaCapturaEsLaFormaEnteraConSuBorde) {
  for (bool ventana : {false, true}) {
    const std::string png = Temporal("forma.png");
    std::vector<std::string> args = {"--sin-ventana", "--cuadros", "2", "--guarda-pantalla", png};
    if (ventana) args.push_back("--en-ventana");
    ASSERT_EQ(Lanza(args).estado, 0);
    const Captura c(png);
    ASSERT_NE(c.s, nullptr);
    EXPECT_EQ(c.ancho(), ventana ? 817 : 1024);
    EXPECT_EQ(c.alto(), ventana ? 625 : 768);
    const int x0 = ventana ? 24 : 128, y0 = ventana ? 24 : 96;
    EXPECT_EQ(c.Pixel(x0 - 1, y0 + 100), c.Pixel(0, 0));
    EXPECT_EQ(c.Pixel(x0 + 768, y0 + 575), c.Pixel(0, 0));
  }
}

TEST(Ejecutor, LaMemoriaEnBrutoArrancaComoElCartuchoYSeGuardaIgual) {
  auto memoria = MemoriaConCodigo({0xF3, 0x18, 0xFE});  // DI; JR $
  for (int i = 0x8000; i < 0x10000; ++i) memoria[i] = static_cast<uint8_t>(i * 7);
  const std::string entrada = Temporal("entrada.bin"), salida = Temporal("salida.bin");
  EscribeBytes(entrada, memoria);
  const Salida s = Lanza({"--sin-ventana", "--memoria", entrada, "--cuadros", "3",
                          "--guarda-memoria", salida, "--cifras"});
  ASSERT_EQ(s.estado, 0) << s.errores;
  EXPECT_EQ(LeeTexto(salida), LeeTexto(entrada));
  EXPECT_NE(s.errores.find("Cuadros: 3\nT-estados: 210000\n"), std::string::npos) << s.errores;
  EXPECT_NE(s.errores.find("Veces el tiempo real: "), std::string::npos);
}

// --cifras cuenta las instrucciones del Z80: cada vuelta de LDIR es una, también cuando la
// instrucción se corta en un fin de cuadro y vuelve a empezar; la espera en HALT no cuenta.
// Y los T-estados del cuadro a medias en que acaba.
TEST(Ejecutor, LasCifrasCuentanCadaVueltaDeUnBloqueComoUnaInstruccion) {
  for (const int vueltas : {5, 0x6000}) {  // 0x6000 vueltas de 21 T-estados: siete cuadros
    // DI; LD HL,0x8000; LD DE,0x9000; LD BC,vueltas; LDIR; HALT.
    const auto memoria =
        MemoriaConCodigo({0xF3, 0x21, 0x00, 0x80, 0x11, 0x00, 0x90, 0x01,
                          static_cast<uint8_t>(vueltas), static_cast<uint8_t>(vueltas >> 8),
                          0xED, 0xB0, 0x76});
    const std::string entrada = Temporal("bloque.bin");
    EscribeBytes(entrada, memoria);
    const Salida s = Lanza({"--sin-ventana", "--memoria", entrada, "--para-en-halt", "--cifras"});
    ASSERT_EQ(s.estado, 0) << s.errores;
    const std::string esperado = "Instrucciones: " + std::to_string(vueltas + 5) + "\n";
    EXPECT_NE(s.errores.find(esperado), std::string::npos) << s.errores;
    // Parado en el primer cuadro, los T-estados son los que corrió: 34 de las cargas, cuatro
    // vueltas de 21, la última de 16 y el HALT (antes decía 0).
    if (vueltas == 5) {
      EXPECT_NE(s.errores.find("Cuadros: 0\nT-estados: 138\n"), std::string::npos) << s.errores;
    }
  }
}

// La instantánea grabada al acabar una corrida se carga al empezar otra, como argumento suelto
// o con --carga-sna, y la máquina sigue donde estaba; una que no vale acaba con estado 1.
TEST(Ejecutor, LaInstantaneaDeUnaCorridaSigueEnLaSiguiente) {
  // Un contador en 0x9000 que sube en cada vuelta: DI; INC (HL) con HL = 0x9000; JR.
  auto memoria = MemoriaConCodigo({0xF3, 0x21, 0x00, 0x90, 0x34, 0x18, 0xFD});
  const std::string entrada = Temporal("entrada.bin"), sna = Temporal("partida.sna");
  const std::string seguida = Temporal("seguida.bin"), directa = Temporal("directa.bin");
  EscribeBytes(entrada, memoria);
  ASSERT_EQ(Lanza({"--sin-ventana", "--memoria", entrada, "--cuadros", "2", "--guarda-sna", sna})
                .estado,
            0);
  EXPECT_EQ(LeeTexto(sna).size(), 65563u);
  const Salida s = Lanza({"--sin-ventana", sna, "--cuadros", "3", "--guarda-memoria", seguida});
  ASSERT_EQ(s.estado, 0) << s.errores;
  ASSERT_EQ(Lanza({"--sin-ventana", "--memoria", entrada, "--cuadros", "5", "--guarda-memoria",
                   directa})
                .estado,
            0);
  // 2 + 3 cuadros son los 5 de una vez; sólo difieren los dos bytes bajo SP (0xFFFF) donde la
  // grabación dejó el PC.
  std::string a = LeeTexto(seguida), b = LeeTexto(directa);
  ASSERT_EQ(a.size(), 65536u);
  ASSERT_EQ(b.size(), 65536u);
  EXPECT_NE(a[0x9000], 0);
  a[0xFFFD] = b[0xFFFD];
  a[0xFFFE] = b[0xFFFE];
  EXPECT_TRUE(a == b) << "primera diferencia en "
                      << std::mismatch(a.begin(), a.end(), b.begin()).first - a.begin();

  // Una memoria no es una instantánea: con su terminación no se sabe abrir (la línea de
  // órdenes está mal); con la de una .sna, se lee y no lo es.
  const Salida bin = Lanza({"--sin-ventana", "--carga-sna", entrada, "--cuadros", "1"});
  EXPECT_EQ(bin.estado, 2);
  EXPECT_NE(bin.errores.find("no sé abrir ficheros .bin (se abren"), std::string::npos)
      << bin.errores;
  const std::string comosna = Temporal("memoria.sna");
  EscribeBytes(comosna, std::vector<uint8_t>(b.begin(), b.end()));
  const Salida mala = Lanza({"--sin-ventana", "--carga-sna", comosna, "--cuadros", "1"});
  EXPECT_EQ(mala.estado, 1);
  EXPECT_NE(mala.errores.find("no es una instantánea SNA"), std::string::npos) << mala.errores;
}

// OUT (0xFE) cambia el borde de la captura y el sonido del WAV; el puerto de consola copia
// los bytes a la salida estándar sin quitarle al puerto su efecto.
TEST(Ejecutor, ElPuertoFEPoneBordeYSonidoYElDeConsolaLoCopia) {
  const auto memoria = MemoriaConCodigo({
      0xF3,              // DI
      0x3E, 0x12,        // LD A,0x12: borde rojo, altavoz arriba
      0xD3, 0xFE,        // OUT (0xFE),A
      0x01, 0x00, 0x04,  // LD BC,0x0400
      0x0B,              // DEC BC
      0x78,              // LD A,B
      0xB1,              // OR C
      0x20, 0xFB,        // JR NZ,-5
      0x3E, 0x05,        // LD A,0x05: borde cian, altavoz abajo
      0xD3, 0xFE,        // OUT (0xFE),A
      0x76,              // HALT
  });
  const std::string entrada = Temporal("borde.bin"), png = Temporal("borde.png"),
                    wav = Temporal("borde.wav");
  EscribeBytes(entrada, memoria);
  const Salida s = Lanza({"--sin-ventana", "--memoria", entrada, "--para-en-halt", "--cuadros",
                          "10", "--puerto-consola", "0xFE", "--guarda-pantalla", png,
                          "--guarda-sonido", wav});
  ASSERT_EQ(s.estado, 0) << s.errores;
  EXPECT_EQ(s.salida, std::string("\x12\x05"));

  const Captura c(png);
  ASSERT_NE(c.s, nullptr);
  // El cian llega a media pantalla (tras unos 24.600 T): arriba el borde sigue rojo.
  EXPECT_EQ(c.Pixel(0, 0), 0xC00000u);
  EXPECT_EQ(c.Pixel(c.s->w - 1, c.s->h - 1), 0x00C0C0u);

  const std::string w = LeeTexto(wav);
  ASSERT_GE(w.size(), 44u);
  EXPECT_EQ(w.substr(0, 4), "RIFF");
  EXPECT_EQ(w.substr(8, 8), "WAVEfmt ");
  EXPECT_EQ(static_cast<uint8_t>(w[24]) | static_cast<uint8_t>(w[25]) << 8, 22050);
  EXPECT_EQ(w[34], 8);  // bits por muestra
  uint32_t datos = 0;
  for (int i = 0; i < 4; ++i) datos |= uint32_t{static_cast<uint8_t>(w[40 + i])} << (8 * i);
  const std::string muestras = w.substr(44, datos);
  EXPECT_EQ(muestras.size(), 441u);  // el único cuadro, completado a 441
  int altas = 0;
  for (char m : muestras) altas += static_cast<uint8_t>(m) == 159;
  EXPECT_GT(altas, 100);  // ~26.000 T-estados con el altavoz arriba
  EXPECT_EQ(static_cast<uint8_t>(muestras.back()), 128);
}

// Un programa que espera una tecla en la media fila que se le diga y escribe lo leído.
TEST(Ejecutor, ElGuionDeTeclasLlegaALaMatrizDelTeclado) {
  struct Caso {
    const char* tecleo;
    uint8_t mediafila, leido;
  };
  for (const Caso c : {Caso{"5:A", 0xFD, 0x1E}, Caso{"5:G", 0xFD, 0x0F},
                       Caso{"5:VK_SHIFT", 0xFE, 0x1E}, Caso{"5:VK_SHIFT+Z", 0xFE, 0x1C}}) {
    SCOPED_TRACE(c.tecleo);
    const auto memoria = MemoriaConCodigo({
        0xF3,              // DI
        0x3E, c.mediafila,  // LD A,mediafila
        0xDB, 0xFE,        // IN A,(0xFE)
        0xE6, 0x1F,        // AND 0x1F
        0xFE, 0x1F,        // CP 0x1F
        0x28, 0xF6,        // JR Z,-10 (otra vez)
        0xD3, 0x99,        // OUT (0x99),A
        0x76,              // HALT
    });
    const std::string entrada = Temporal("teclas.bin");
    EscribeBytes(entrada, memoria);
    const Salida s = Lanza({"--sin-ventana", "--memoria", entrada, "--para-en-halt",
                            "--cuadros", "50", "--puerto-consola", "0x99", "--teclea",
                            c.tecleo, "--cifras"});
    ASSERT_EQ(s.estado, 0) << s.errores;
    EXPECT_EQ(s.salida, std::string(1, static_cast<char>(c.leido)));
    EXPECT_NE(s.errores.find("Cuadros: 5\n"), std::string::npos) << s.errores;
  }
}

// Escape al final del cuadro 5 abre el menú; el guion se acaba con él abierto, así que el
// programa termina y la captura lo enseña encima de la pantalla. (Si Escape no abre el menú,
// la corrida llega al cuadro 100 y esto falla: no se salta.)
TEST(Ejecutor, SiElGuionSeAcabaConElMenuAbiertoLaCapturaLoIncluye) {
  const std::string png = Temporal("menu.png");
  const Salida s = Lanza({"--sin-ventana", "--cuadros", "100", "--teclea", "5:VK_ESCAPE",
                          "--guarda-pantalla", png, "--cifras"});
  ASSERT_EQ(s.estado, 0) << s.errores;
  EXPECT_NE(s.errores.find("Cuadros: 5\n"), std::string::npos) << s.errores;
  const Captura c(png);
  ASSERT_NE(c.s, nullptr);
  EXPECT_EQ(c.Pixel((1024 - 250) / 2, (768 - 450) / 2), 0x404040u);
}

TEST(Ejecutor, UnaSenalLoTerminaEnSeguidaYBien) {
  for (int senal : {SIGTERM, SIGINT, SIGHUP}) {
    const Salida s = Lanza({"--sin-ventana", "--ritmo-real"}, [&](pid_t pid) {
      ASSERT_TRUE(EsperaManejador(pid, senal));
      std::this_thread::sleep_for(std::chrono::milliseconds(300));
      kill(pid, senal);
      EXPECT_TRUE(AcabaAntesDe(pid, kPlazoTrasUnaSenal)) << senal;
    });
    EXPECT_EQ(s.estado, 0) << senal;
  }
}

// Sin pantalla, el programa con ventana no corre a ciegas en un controlador que no enseña
// nada: lo dice y sale con 1, tanto si no hay pantalla como si la que se nombra no contesta.
TEST(Ejecutor, SinPantallaLaVentanaLoDiceYNoCorre) {
  const std::pair<std::vector<std::string>, const char*> casos[] = {
      {{"-u", "DISPLAY"}, "no hay pantalla (no están puestas DISPLAY ni WAYLAND_DISPLAY)"},
      {{"DISPLAY=:9876"}, "no se llega a la pantalla «:9876» (DISPLAY)"},
  };
  for (const auto& [entorno, motivo] : casos) {
    std::vector<std::string> orden = {"/usr/bin/env", "-u", "WAYLAND_DISPLAY"};
    orden.insert(orden.end(), entorno.begin(), entorno.end());
    orden.insert(orden.end(), {VELMORA_PROGRAMA, "--cuadros", "5"});
    const Salida s = LanzaOrden(orden, [](pid_t pid) {
      if (!AcabaAntesDe(pid, std::chrono::seconds(10))) kill(pid, SIGKILL);
    });
    EXPECT_EQ(s.estado, 1) << motivo;
    EXPECT_NE(s.errores.find("Velmora: no se puede abrir la ventana: " + std::string(motivo) +
                             "; sin pantalla, el programa sólo corre con --sin-ventana."),
              std::string::npos)
        << s.errores;
  }
}

}  // namespace
}  // namespace velmora::prueba
