// Cintas cargadas de punta a punta en el programa sin ventana: las que escribe pasmo (con y sin
// cargador en BASIC) y un cargador turbo propio que lee un bloque 0x11; la ROM las carga sola.
#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <set>
#include <utility>
#include <string>
#include <vector>

#include "cinta/apoyo_cinta.h"
#include "cinta/ensambla.h"
#include "formatos/tap.h"
#include "programa/proceso.h"

namespace velmora {
namespace {

using prueba::Ensambla;
using prueba::Lanza;
using prueba::LeeBytes;
using prueba::LeeTexto;
using prueba::Pon;
using prueba::Temporal;
using Bytes = std::vector<uint8_t>;

// Los bloques de un .tap.
std::vector<Bytes> BloquesDeTap(const Bytes& tap) {
  std::vector<Bytes> bloques;
  for (size_t i = 0; i + 2 <= tap.size();) {
    const size_t largo = tap[i] | tap[i + 1] << 8;
    bloques.emplace_back(tap.begin() + static_cast<long>(i + 2),
                         tap.begin() + static_cast<long>(i + 2 + largo));
    i += 2 + largo;
  }
  return bloques;
}

prueba::Salida Carga(const std::string& cinta, const std::vector<std::string>& mas = {}) {
  std::vector<std::string> args = {"--sin-ventana", cinta, "--puerto-consola", "1",
                                   "--para-en-halt", "--cuadros", "6000"};
  args.insert(args.end(), mas.begin(), mas.end());
  return Lanza(args);
}

TEST(CargaDeCinta, UnTapDePasmoConCargadorEnBasicSeCargaYCorre) {
  const prueba::Salida s = Carga(Ensambla("consola", "--tapbas", ".tap"));
  EXPECT_EQ(s.estado, 0) << s.errores;
  EXPECT_EQ(s.salida, "CARGADO DE LA CINTA");
}

// Sin cargador en BASIC la cinta empieza por bytes: la orden es LOAD "" CODE, y el código
// queda en su sitio.
TEST(CargaDeCinta, UnTapDePasmoSinCargadorDejaElCodigoEnMemoria) {
  const std::string memoria = Temporal("memoria.bin");
  const prueba::Salida s =
      Lanza({"--sin-ventana", Ensambla("consola", "--tap", ".tap"), "--cuadros", "1500",
             "--guarda-memoria", memoria});
  ASSERT_EQ(s.estado, 0) << s.errores;
  const Bytes codigo = LeeBytes(Ensambla("consola", "--bin", ".bin"));
  const Bytes todo = LeeBytes(memoria);
  ASSERT_EQ(todo.size(), 65536u);
  EXPECT_EQ(Bytes(todo.begin() + 32768, todo.begin() + 32768 + static_cast<long>(codigo.size())),
            codigo);
}

// El cargador turbo viene en bloques normales (un .tzx con el cargador en BASIC de pasmo) y
// carga lo que trae un bloque 0x11 con sus propios tiempos.
TEST(CargaDeCinta, UnCargadorPropioCargaUnBloqueTurbo) {
  Bytes tzx = {'Z', 'X', 'T', 'a', 'p', 'e', '!', 0x1A, 1, 20};
  for (const Bytes& b : BloquesDeTap(LeeBytes(Ensambla("turbo", "--tapbas", ".tap")))) {
    tzx.push_back(0x10);
    Pon(tzx, 1000, 2);
    Pon(tzx, static_cast<uint32_t>(b.size()), 2);
    tzx.insert(tzx.end(), b.begin(), b.end());
  }
  const Bytes carga = LeeBytes(Ensambla("carga_turbo", "--bin", ".bin"));
  ASSERT_EQ(carga.size(), 40u);
  tzx.push_back(0x11);
  for (uint32_t v : {1600, 400, 450, 500, 1000, 3000}) Pon(tzx, v, 2);
  tzx.push_back(8);
  Pon(tzx, 1000, 2);
  Pon(tzx, static_cast<uint32_t>(carga.size()), 3);
  tzx.insert(tzx.end(), carga.begin(), carga.end());
  const std::string ruta = Temporal("turbo.tzx");
  prueba::EscribeBytes(ruta, tzx);

  const prueba::Salida s = Carga(ruta);
  EXPECT_EQ(s.estado, 0) << s.errores;
  EXPECT_EQ(s.salida, "CARGA TURBO BIEN");
}

// F8 mantenida en mitad de la carga, más de lo que lleva la cinta: la máquina no vuelve a antes
// de acabar de teclearse la orden de carga (que no se vuelve a teclear) y, al soltarla, carga.
TEST(CargaDeCinta, RebobinarHastaElPrincipioDejaLaCintaQueCargue) {
  const std::string guion = Temporal("f8.guion");
  const std::string texto = "300 pulsa VK_F8\n700 suelta VK_F8\n";
  prueba::EscribeBytes(guion, Bytes(texto.begin(), texto.end()));
  const prueba::Salida s = Carga(Ensambla("consola", "--tapbas", ".tap"), {"--guion", guion});
  EXPECT_EQ(s.estado, 0) << s.errores;
  EXPECT_EQ(s.salida, "CARGADO DE LA CINTA");
}

// Al ritmo de verdad el borde lleva las rayas del cargador de la ROM: a mitad de la guía de
// la cabecera, rojo y cian a la vez en la franja de encima de la imagen.
TEST(CargaDeCinta, AlRitmoDeVerdadElBordeLlevaLasRayas) {
  const std::string png = Temporal("rayas.png");
  const prueba::Salida s = Lanza({"--sin-ventana", Ensambla("consola", "--tapbas", ".tap"),
                                  "--carga-real", "--cuadros", "400", "--guarda-pantalla", png});
  ASSERT_EQ(s.estado, 0) << s.errores;
  const prueba::Captura c(png);
  ASSERT_NE(c.s, nullptr);
  std::set<uint32_t> colores;
  for (int y = 0; y < 90; ++y) colores.insert(c.Pixel(10, y));
  EXPECT_TRUE(colores.count(0xC00000) && colores.count(0x00C0C0)) << colores.size();
}

// Un .tzx con los bloques del .tap de pasmo: la primera cabecera como bloque normal y los
// demás como hace bloque(datos).
std::string TzxConBloques(const std::string& nombre,
                          const std::function<Bytes(const Bytes& datos)>& bloque) {
  Bytes tzx = {'Z', 'X', 'T', 'a', 'p', 'e', '!', 0x1A, 1, 20};
  bool primero = true;
  for (const Bytes& b : BloquesDeTap(LeeBytes(Ensambla("consola", "--tapbas", ".tap")))) {
    Bytes este;
    if (primero) {
      este = {0x10};
      Pon(este, 1000, 2);
      Pon(este, static_cast<uint32_t>(b.size()), 2);
      este.insert(este.end(), b.begin(), b.end());
    } else {
      este = bloque(b);
    }
    primero = false;
    tzx.insert(tzx.end(), este.begin(), este.end());
  }
  const std::string ruta = Temporal(nombre);
  prueba::EscribeBytes(ruta, tzx);
  return ruta;
}

// Tras una cabecera normal, los datos en bloques 0x19 (datos generalizados) y 0x18 (CSW, en
// RLE y en Z-RLE, muestreados a 44,1 kHz), hechos desde la descripción de los formatos con
// los tiempos de la ROM: la ROM los carga como los de siempre.
TEST(CargaDeCinta, LosDatosEnBloquesGeneralizadosYCswCarganComoLosNormales) {
  const std::pair<const char*, std::function<Bytes(const Bytes&)>> casos[] = {
      {"0x19", [](const Bytes& d) { return prueba::BloqueGeneralizado(d, 1000); }},
      {"0x18 RLE",
       [](const Bytes& d) { return prueba::BloqueCsw(prueba::PulsosDeLaRom(d), 44100, false, 1000); }},
      {"0x18 Z-RLE",
       [](const Bytes& d) { return prueba::BloqueCsw(prueba::PulsosDeLaRom(d), 44100, true, 1000); }},
  };
  for (const auto& [que, bloque] : casos) {
    const prueba::Salida s = Carga(TzxConBloques("datos.tzx", bloque));
    EXPECT_EQ(s.estado, 0) << que << ": " << s.errores;
    EXPECT_EQ(s.salida, "CARGADO DE LA CINTA") << que;
  }
}

// Una señal que pide acabar mientras se lee una cinta que da mucho trabajo (un bucle de
// 30.000 vueltas de mil textos, y un tono) no espera a que acabe la lectura: el programa acaba
// bien, como tras cualquier señal. El plazo es holgado, para una máquina cargada.
TEST(CargaDeCinta, UnaSenalDuranteLaLecturaAcabaElPrograma) {
  Bytes tzx = {'Z', 'X', 'T', 'a', 'p', 'e', '!', 0x1A, 1, 20, 0x24, 0x30, 0x75};
  for (int i = 0; i < 1000; ++i) tzx.insert(tzx.end(), {0x30, 1, 'A'});
  tzx.insert(tzx.end(), {0x25, 0x12, 0xBC, 0x02, 2, 0});
  const std::string ruta = Temporal("sin_fin.tzx");
  prueba::EscribeBytes(ruta, tzx);
  std::chrono::steady_clock::duration tardo{};
  const prueba::Salida s = Lanza({"--sin-ventana", ruta, "--cuadros", "10"}, [&](pid_t pid) {
    ASSERT_TRUE(prueba::EsperaManejador(pid, SIGTERM));
    const auto antes = std::chrono::steady_clock::now();
    kill(pid, SIGTERM);
    EXPECT_TRUE(prueba::AcabaAntesDe(pid, std::chrono::seconds(5)));
    tardo = std::chrono::steady_clock::now() - antes;
  });
  EXPECT_EQ(s.estado, 0) << s.errores;
  EXPECT_LT(tardo, std::chrono::seconds(5));
}

// Sin ventana, un bloque de elegir sigue la opción de --bloque, o la primera, y lo dice; una
// que no está se rechaza, y en una cinta sin bloque de elegir --bloque no cuenta. Aquí la 1
// es un tono suelto y la 2, el programa de pasmo.
TEST(CargaDeCinta, ElBloqueDeElegirSigueLaOpcionPedida) {
  Bytes tzx = {'Z', 'X', 'T', 'a', 'p', 'e', '!', 0x1A, 1, 20,
               0x28, 16, 0, 2, 1, 0, 4, 'T', 'o', 'n', 'o', 3, 0, 5, 'J', 'u', 'e', 'g', 'o',
               0x12, 0x78, 0x08, 0x10, 0x00, 0x23, 5, 0};
  for (const Bytes& b : BloquesDeTap(LeeBytes(Ensambla("consola", "--tapbas", ".tap")))) {
    tzx.push_back(0x10);
    Pon(tzx, 1000, 2);
    Pon(tzx, static_cast<uint32_t>(b.size()), 2);
    tzx.insert(tzx.end(), b.begin(), b.end());
  }
  const std::string ruta = Temporal("elige.tzx");
  prueba::EscribeBytes(ruta, tzx);

  const prueba::Salida primera = Carga(ruta, {});
  EXPECT_EQ(primera.estado, 0) << primera.errores;
  EXPECT_EQ(primera.salida, "");
  EXPECT_NE(primera.errores.find("El bloque 1 (0x28) ofrece 2 opciones: se sigue la 1, «Tono»."),
            std::string::npos)
      << primera.errores;
  const prueba::Salida segunda = Carga(ruta, {"--bloque", "2"});
  EXPECT_EQ(segunda.estado, 0) << segunda.errores;
  EXPECT_EQ(segunda.salida, "CARGADO DE LA CINTA");
  const prueba::Salida tercera = Carga(ruta, {"--bloque", "3"});
  EXPECT_EQ(tercera.estado, 1);
  EXPECT_NE(tercera.errores.find("ofrece 2 opciones, y se pidió la 3"), std::string::npos)
      << tercera.errores;
  // En una cinta que no ofrece elegir, --bloque no cuenta, y se dice (antes, ni una palabra).
  const prueba::Salida sinelegir =
      Carga(Ensambla("consola", "--tapbas", ".tap"), {"--bloque", "2"});
  EXPECT_EQ(sinelegir.estado, 0) << sinelegir.errores;
  EXPECT_EQ(sinelegir.salida, "CARGADO DE LA CINTA");
  EXPECT_NE(sinelegir.errores.find("La cinta no ofrece elegir (no tiene ningún bloque 0x28): "
                                   "--bloque 2 no cuenta."),
            std::string::npos)
      << sinelegir.errores;
}

// Un bloque de la ROM: la marca, los datos y la suma de comprobación.
Bytes BloqueDeLaRom(uint8_t marca, const Bytes& datos) {
  Bytes b = {marca};
  b.insert(b.end(), datos.begin(), datos.end());
  uint8_t suma = 0;
  for (uint8_t x : b) suma ^= x;
  b.push_back(suma);
  return b;
}

// Cargando deprisa, la pantalla sólo se pinta uno de cada 25 cuadros, pero los de un guion son
// los que corre la máquina: un programa en BASIC que tarda unos 2.000 cuadros en cargar, y una
// orden tecleada en el cuadro 2.500 que sale en seguida (antes contaba los refrescos y llegaba
// cientos de cuadros tarde).
TEST(CargaDeCinta, LosCuadrosDeUnGuionNoSeAtrasanCargandoDeprisa) {
  Bytes programa = {0x00, 0x0A, 0, 0, 0xEA};  // 10 REM…
  programa.resize(programa.size() + 5000, 'A');
  programa.push_back(0x0D);
  const uint32_t texto = static_cast<uint32_t>(programa.size() - 4);
  programa[2] = static_cast<uint8_t>(texto);
  programa[3] = static_cast<uint8_t>(texto >> 8);
  Bytes cabecera = {0x00, 'p', 'r', 'u', 'e', 'b', 'a', ' ', ' ', ' ', ' '};
  Pon(cabecera, static_cast<uint32_t>(programa.size()), 2);
  Pon(cabecera, 0x8000, 2);  // sin autoarranque
  Pon(cabecera, static_cast<uint32_t>(programa.size()), 2);
  const std::string ruta = Temporal("basic.tap");
  prueba::EscribeBytes(ruta, ComponeTap({BloqueDeLaRom(0x00, cabecera),
                                         BloqueDeLaRom(0xFF, programa)}));
  const prueba::Salida s = Lanza({"--sin-ventana", ruta, "--teclea-texto", "2500:PRINT 6*7",
                                  "--espera-texto", "42", "--cuadros", "6000", "--cifras"});
  ASSERT_EQ(s.estado, 0) << s.errores;
  const auto cuadros = s.errores.find("Cuadros: ");
  ASSERT_NE(cuadros, std::string::npos) << s.errores;
  const int hasta = std::stoi(s.errores.substr(cuadros + 9));
  EXPECT_GT(hasta, 2500);
  EXPECT_LT(hasta, 2700);
}

TEST(CargaDeCinta, UnaCintaQueNoValeSeExplicaYNoArranca) {
  const std::string ruta = Temporal("rota.tap");
  prueba::EscribeBytes(ruta, {19, 0, 0, 0});
  const prueba::Salida s = Carga(ruta);
  EXPECT_NE(s.estado, 0);
  EXPECT_NE(s.errores.find("No se puede cargar la cinta"), std::string::npos) << s.errores;
  EXPECT_NE(s.errores.find("dice medir 19 bytes"), std::string::npos) << s.errores;
}

}  // namespace
}  // namespace velmora
