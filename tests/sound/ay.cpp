// El AY-3-8912 contra su hoja: registros, tono, ruido, envolventes, mezclador, y la salida
// mezclada de un cuadro muestra a muestra.
#include "sound/ay.h"

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <memory>
#include <vector>

#include "platform/sin_ventana.h"
#include "sound/mezcla.h"

namespace velmora {
namespace {

constexpr int32_t kCuadro128 = 70908;

std::unique_ptr<AY> NuevoAY() {
  auto ay = std::make_unique<AY>();
  ReiniciaAY(*ay, kCuadro128);
  return ay;
}

void Escribe(AY& ay, uint8_t registro, uint8_t valor, int32_t t = 0) {
  SeleccionaRegistroAY(ay, registro);
  EscribeRegistroAY(ay, t, valor);
}

// Los T-estados (contados desde el primer cuadro) en que cambia algo dado, mirado en cada
// T-estado durante varios cuadros.
template <class Mira>
std::vector<int64_t> Cambios(AY& ay, int cuadros, Mira mira) {
  std::vector<int64_t> cambios;
  auto antes = mira(ay);
  for (int cuadro = 0; cuadro < cuadros; ++cuadro) {
    for (int32_t t = 1; t <= kCuadro128; ++t) {
      CorreAY(ay, t);  // ya ha pasado lo que cambia en t - 1
      const auto ahora = mira(ay);
      if (ahora != antes) cambios.push_back(int64_t{cuadro} * kCuadro128 + t - 1);
      antes = ahora;
    }
    EmpiezaCuadroAY(ay);
  }
  return cambios;
}

TEST(RegistrosAY, CadaRegistroGuardaSusBitsYLosDemasSeLeenA0) {
  // La hoja: periodos de tono de 12 bits (el grueso, 4), ruido de 5, volúmenes de 5 (el 4, el
  // modo de envolvente), la forma de 4; los demás, de 8.
  constexpr std::array<uint8_t, 16> kBits = {0xFF, 0x0F, 0xFF, 0x0F, 0xFF, 0x0F, 0x1F, 0xFF,
                                             0x1F, 0x1F, 0x1F, 0xFF, 0xFF, 0x0F, 0xFF, 0xFF};
  auto ay = NuevoAY();
  for (uint8_t r = 0; r < 16; ++r) {
    if (r == kMezclador) continue;
    Escribe(*ay, r, 0xFF);
  }
  Escribe(*ay, kMezclador, 0xFF);  // los dos puertos de E/S, de salida: se leen como se escriben
  for (uint8_t r = 0; r < 16; ++r) {
    SeleccionaRegistroAY(*ay, r);
    EXPECT_EQ(LeeRegistroAY(*ay), kBits[r]) << "registro " << int{r};
  }
  // De entrada, los puertos leen sus patas, al aire: 0xFF.
  Escribe(*ay, kPuertoA, 0x12);
  Escribe(*ay, kPuertoB, 0x34);
  Escribe(*ay, kMezclador, 0x3F);
  for (uint8_t r : {kPuertoA, kPuertoB}) {
    SeleccionaRegistroAY(*ay, r);
    EXPECT_EQ(LeeRegistroAY(*ay), 0xFF);
  }
  Escribe(*ay, kMezclador, 0x40);
  SeleccionaRegistroAY(*ay, kPuertoA);
  EXPECT_EQ(LeeRegistroAY(*ay), 0x12);
}

TEST(RegistrosAY, ConUnNumeroDeRegistroDe16OMasElChipNoContesta) {
  auto ay = NuevoAY();
  Escribe(*ay, 1, 0x05);
  for (uint8_t fuera : {16, 0x11, 0x80, 0xFF}) {
    SeleccionaRegistroAY(*ay, fuera);
    EXPECT_EQ(LeeRegistroAY(*ay), 0xFF);
    EscribeRegistroAY(*ay, 0, 0x0A);  // a nadie: el 1 (y el 0, el 16 - 16) siguen igual
  }
  EXPECT_EQ(ay->registros[0], 0);
  EXPECT_EQ(ay->registros[1], 0x05);
}

TEST(TonoAY, CambiaCada16PeriodosDeTEstadosYSuenaAReloj16Periodo) {
  // f = 1,7734 MHz / (16 · periodo): medio ciclo son 8 · periodo ciclos del chip, 16 · periodo
  // T-estados del procesador. Un periodo de 0 suena como uno de 1.
  struct Caso {
    uint16_t registro;
    int32_t medio;  // T-estados entre cambios
    double hz;
  };
  const Caso casos[] = {{1, 16, 110840.6},
                        {0, 16, 110840.6},
                        {2, 32, 55420.3},
                        {252, 4032, 439.84},
                        {0xFFF, 65520, 27.07}};
  for (const Caso& c : casos) {
    auto ay = NuevoAY();
    Escribe(*ay, kTonoFinoA + 2, c.registro & 0xFF);  // el canal B
    Escribe(*ay, kTonoGruesoA + 2, c.registro >> 8);
    Escribe(*ay, kMezclador, 0x3D);
    Escribe(*ay, kVolumenA + 1, 15);
    const auto cambios = Cambios(*ay, 5, [](const AY& a) { return SalidaCanal(a, 1); });
    ASSERT_GE(cambios.size(), 4u) << c.registro;
    for (size_t i = 1; i < cambios.size(); ++i) {
      EXPECT_EQ(cambios[i] - cambios[i - 1], c.medio) << "periodo " << c.registro;
    }
    EXPECT_NEAR(3546900.0 / (2.0 * c.medio), c.hz, 0.05) << c.registro;
  }
}

TEST(TonoAY, UnPeriodoMenorQueLaCuentaCambiaEnElPasoSiguiente) {
  auto ay = NuevoAY();
  Escribe(*ay, kTonoFinoA, 100);
  Escribe(*ay, kMezclador, 0x3E);
  Escribe(*ay, kVolumenA, 15);
  CorreAY(*ay, 50 * 16 + 8);  // 50 pasos contados, a medio camino del cambio
  EXPECT_EQ(SalidaCanal(*ay, 0), 0);
  Escribe(*ay, kTonoFinoA, 10, 50 * 16 + 8);
  CorreAY(*ay, 51 * 16);  // hasta justo antes del paso 51
  EXPECT_EQ(SalidaCanal(*ay, 0), 0);
  CorreAY(*ay, 51 * 16 + 1);
  EXPECT_EQ(SalidaCanal(*ay, 0), 1000);
}

TEST(RuidoAY, EsElRegistroDe17BitsConSuPeriodoMaximoYSeDesplazaCada32PeriodosDeT) {
  // El generador publicado: 17 bits, x^17 + x^14 + 1 (entra el bit 0 O exclusivo el 3), y se
  // desplaza a 1,7734 MHz / (16 · periodo). Aquí, la sucesión de bits: b[n + 17] = b[n] ^ b[n + 3],
  // de un registro que empieza en 1.
  constexpr int kLargo = (1 << 17) - 1;
  std::vector<uint8_t> esperados(kLargo + 40);
  esperados[0] = 1;
  for (size_t n = 0; n + 17 < esperados.size(); ++n) {
    esperados[n + 17] = esperados[n] ^ esperados[n + 3];
  }
  auto ay = NuevoAY();
  Escribe(*ay, kPeriodoRuido, 1);
  Escribe(*ay, kMezclador, 0x37);  // sólo el ruido, en A
  Escribe(*ay, kVolumenA, 15);
  // Un desplazamiento cada dos pasos, en 32, 64... (contados desde el primer cuadro): al mirar en
  // 32 · (n + 1) ya van n.
  std::vector<uint8_t> bits;
  int64_t cuadro = 0;  // donde empieza el cuadro en curso
  for (int64_t t = 32; bits.size() < esperados.size(); t += 32) {
    while (t > cuadro + kCuadro128) {
      EmpiezaCuadroAY(*ay);
      cuadro += kCuadro128;
    }
    CorreAY(*ay, static_cast<int32_t>(t - cuadro));
    bits.push_back(SalidaCanal(*ay, 0) ? 1 : 0);
  }
  int unos = 0;
  for (size_t i = 0; i < esperados.size(); ++i) {
    ASSERT_EQ(bits[i], esperados[i]) << "bit " << i;
    if (i < kLargo) unos += bits[i];
  }
  EXPECT_EQ(unos, 1 << 16);  // la sucesión de periodo máximo: 65.536 unos y 65.535 ceros
  for (int i = 0; i < 40; ++i) EXPECT_EQ(bits[kLargo + i], bits[i]);

  // Con el periodo 31 cambia, como mucho, cada 31 · 32 T-estados.
  auto lento = NuevoAY();
  Escribe(*lento, kPeriodoRuido, 31);
  Escribe(*lento, kMezclador, 0x37);
  Escribe(*lento, kVolumenA, 15);
  const auto cambios = Cambios(*lento, 3, [](const AY& a) { return SalidaCanal(a, 0); });
  ASSERT_GT(cambios.size(), 20u);
  for (int64_t t : cambios) EXPECT_EQ(t % (31 * 32), 0) << t;
}

TEST(EnvolventeAY, CadaFormaDaSusNivelesYSuPeriodo) {
  // Las figuras de la hoja, por rampas de 16 escalones: \ baja de 15 a 0, / sube de 0 a 15,
  // _ se queda en 0 y ‾ en 15. Cada escalón dura 16 · periodo ciclos del chip: 32 · periodo T.
  const char* formas[16] = {"\\___", "\\___", "\\___",    "\\___", "/___",   "/___",
                            "/___",  "/___",  "\\\\\\\\", "\\___", "\\/\\/", "\\‾‾‾",
                            "////",  "/‾‾‾",  "/\\/\\",   "/___"};
  for (const uint16_t periodo : {1, 3}) {
    for (uint8_t forma = 0; forma < 16; ++forma) {
      std::vector<int> esperados;
      std::string figura = formas[forma];
      for (size_t i = 0; i < figura.size();) {
        const bool alto = figura.compare(i, 3, "‾") == 0;
        const char c = figura[i];
        i += alto ? 3 : 1;
        for (int e = 0; e < 16; ++e) {
          esperados.push_back(alto ? 15 : c == '_' ? 0 : c == '/' ? e : 15 - e);
        }
      }
      auto ay = NuevoAY();
      Escribe(*ay, kEnvolventeFino, periodo & 0xFF);
      Escribe(*ay, kEnvolventeGrueso, periodo >> 8);
      Escribe(*ay, kVolumenA, 0x10);
      Escribe(*ay, kMezclador, 0x3F);
      Escribe(*ay, kFormaEnvolvente, forma);  // en T 0: el primer escalón acaba en 32 · periodo
      for (size_t e = 0; e < esperados.size(); ++e) {
        CorreAY(*ay, static_cast<int32_t>(32 * periodo * e + 16 * periodo));
        ASSERT_EQ(NivelEnvolvente(*ay), esperados[e])
            << "forma " << int{forma} << ", periodo " << periodo << ", escalón " << e;
        EXPECT_EQ(SalidaCanal(*ay, 0), kVolumenAY[esperados[e]]);
      }
    }
  }
}

TEST(EnvolventeAY, EscribirLaFormaLaEmpiezaDeNuevo) {
  auto ay = NuevoAY();
  Escribe(*ay, kEnvolventeFino, 1);
  Escribe(*ay, kVolumenA, 0x10);
  Escribe(*ay, kFormaEnvolvente, 13);  // /‾‾‾
  CorreAY(*ay, 5000);
  EXPECT_EQ(NivelEnvolvente(*ay), 15);
  Escribe(*ay, kFormaEnvolvente, 13, 5000);
  EXPECT_EQ(NivelEnvolvente(*ay), 0);
  CorreAY(*ay, 5000 + 32 * 4 + 1);
  EXPECT_EQ(NivelEnvolvente(*ay), 4);
}

TEST(MezcladorAY, CadaCanalSuenaSiLoDejanPasarSuTonoYSuRuido) {
  // El bit del mezclador a 1 quita el tono (o el ruido): cuenta como un 1 en la salida, que es
  // el AND de los dos. Con los dos quitados el canal da su volumen fijo.
  struct Caso {
    bool sintono, sinruido, tono, ruido, suena;
  };
  const Caso casos[] = {
      {false, false, true, true, true},   {false, false, true, false, false},
      {false, false, false, true, false}, {true, false, false, true, true},
      {true, false, false, false, false}, {false, true, true, false, true},
      {false, true, false, false, false}, {true, true, false, false, true},
  };
  for (const Caso& c : casos) {
    for (int canal = 0; canal < 3; ++canal) {
      auto ay = NuevoAY();
      ay->registros[kMezclador] =
          static_cast<uint8_t>((c.sintono ? 1 << canal : 0) | (c.sinruido ? 8 << canal : 0));
      ay->registros[kVolumenA + canal] = 12;
      ay->tonos = c.tono ? 7 : 0;
      ay->ruido = c.ruido ? 1 : 2;
      EXPECT_EQ(SalidaCanal(*ay, canal), c.suena ? 354 : 0)
          << "canal " << canal << " sin tono " << c.sintono << " sin ruido " << c.sinruido
          << " tono " << c.tono << " ruido " << c.ruido;
      for (int otro = 0; otro < 3; ++otro) {
        if (otro != canal) {
          EXPECT_EQ(SalidaCanal(*ay, otro), 0);  // volumen 0
        }
      }
    }
  }
}

TEST(VolumenAY, LaTablaDelConversorBaja3DecibeliosPorEscalon) {
  EXPECT_EQ(kVolumenAY[0], 0);
  EXPECT_EQ(kVolumenAY[15], 1000);
  for (int v = 1; v < 16; ++v) {
    EXPECT_NEAR(kVolumenAY[v], 1000.0 * std::pow(2.0, (v - 15) / 2.0), 0.6) << v;
  }
}

TEST(AY, LoQueNoSeOyeSigueContandoComoSiSonara) {
  // Un canal callado no para sus generadores: al subirle el volumen, el tono, el ruido y la
  // envolvente van por donde irían si hubiera sonado todo el rato.
  auto prepara = [](uint8_t volumen) {
    auto ay = NuevoAY();
    Escribe(*ay, kTonoFinoA, 37);
    Escribe(*ay, kTonoFinoA + 2, 0xC3);
    Escribe(*ay, kTonoGruesoA + 2, 1);
    Escribe(*ay, kPeriodoRuido, 7);
    Escribe(*ay, kEnvolventeFino, 5);
    Escribe(*ay, kMezclador, 0x2C);  // tono en A, tono y ruido en B, sólo la envolvente en C
    Escribe(*ay, kFormaEnvolvente, 10);
    Escribe(*ay, kVolumenA, volumen);
    Escribe(*ay, kVolumenA + 1, volumen);
    Escribe(*ay, kVolumenA + 2, volumen ? 0x10 : 0);
    return ay;
  };
  auto siempre = prepara(15), callado = prepara(0);
  for (int cuadro = 0; cuadro < 3; ++cuadro) {
    EmpiezaCuadroAY(*siempre);
    EmpiezaCuadroAY(*callado);
  }
  constexpr int32_t kDespierta = 12345;
  Escribe(*callado, kVolumenA, 15, kDespierta);
  Escribe(*callado, kVolumenA + 1, 15, kDespierta);
  Escribe(*callado, kVolumenA + 2, 0x10, kDespierta);
  AcabaCuadroAY(*siempre);
  AcabaCuadroAY(*callado);
  EXPECT_EQ(siempre->tonos, callado->tonos);
  EXPECT_EQ(siempre->cuentatono, callado->cuentatono);
  EXPECT_EQ(siempre->ruido, callado->ruido);
  EXPECT_EQ(siempre->cuentaruido, callado->cuentaruido);
  EXPECT_EQ(siempre->cuentaenvolvente, callado->cuentaenvolvente);
  EXPECT_EQ(NivelEnvolvente(*siempre), NivelEnvolvente(*callado));
  const int desde = kDespierta * kMuestrasPorCuadro / kCuadro128 + 1;
  for (int k = desde; k < kMuestrasPorCuadro; ++k) {
    ASSERT_EQ(siempre->sumas[k], callado->sumas[k]) << "muestra " << k;
  }
}

// El cuadro del ejemplo: el tono A con periodo 7 a volumen 15 (alto en [112, 224), [336, 448)...,
// cambia cada 112 T-estados desde el primer paso), B a volumen 8 fijo (sin tono ni ruido: 0,088
// del máximo), C callado hasta T 700 y luego a 15 fijo; el altavoz sube desde la muestra 4.
struct Ejemplo {
  std::unique_ptr<AY> ay = NuevoAY();
  std::array<uint8_t, kMuestrasPorCuadro> altavoz{};
  Ejemplo() {
    Escribe(*ay, kTonoFinoA, 7);
    Escribe(*ay, kMezclador, 0x3E);
    Escribe(*ay, kVolumenA, 15);
    Escribe(*ay, kVolumenA + 1, 8);
    Escribe(*ay, kVolumenA + 2, 15, 700);
    AcabaCuadroAY(*ay);
    for (int k = 0; k < kMuestrasPorCuadro; ++k) altavoz[k] = k < 4 ? kNivelBajo : kNivelAlto;
  }
};

TEST(MezclaAY, UnCuadroConocidoDaLasMuestrasCalculadasAMano) {
  // Las muestras empiezan en k · 70908 / 441: 0, 160, 321, 482, 643, 803, 964. Cada canal entra
  // con 24 · su media en la muestra; B, 24 · 0,088 (la mitad a cada lado en estéreo).
  //   0 [0, 160):   A alto 48 de 160 (0,3)       mono 24 · 0,388 = 9,31 -> 137
  //   1 [160, 321): A 64 de 161 (0,3975)         mono 24 · 0,4855 = 11,65 -> 140
  //   2 [321, 482): A 112 de 161 (0,6957)        mono 24 · 0,7837 = 18,81 -> 147
  //   3 [482, 643): A 83 de 161 (0,5155)         mono 24 · 0,6035 = 14,48 -> 142
  //   4 [643, 803): A 48 de 160 (0,3), C 103 de 160 (0,6438), altavoz alto
  //                 mono 159 + 24 · 1,0318 = 159 + 24,76 -> 184
  //   5 [803, 964): A 93 de 161 (0,5776), C todo  mono 159 + 24 · 1,6656 = 159 + 39,98 -> 199
  // ABC: izquierda A + B / 2, derecha C + B / 2; ACB: izquierda A + C / 2, derecha B + C / 2.
  const uint8_t mono[6] = {137, 140, 147, 142, 184, 199};
  const uint8_t abc[6][2] = {{136, 129}, {139, 129}, {146, 129},
                             {141, 129}, {167, 176}, {174, 184}};
  const uint8_t acb[6][2] = {{135, 130}, {138, 130}, {145, 130},
                             {140, 130}, {174, 169}, {185, 173}};
  Ejemplo e;
  std::array<uint8_t, kMuestrasPorCuadro> salida{};
  std::array<uint8_t, 2 * kMuestrasPorCuadro> parejas{};
  MezclaAY(e.altavoz, *e.ay, Estereo::ABC, salida.data(), parejas.data());
  for (int k = 0; k < 6; ++k) {
    EXPECT_EQ(salida[k], mono[k]) << k;
    EXPECT_EQ(parejas[2 * k], abc[k][0]) << k;
    EXPECT_EQ(parejas[2 * k + 1], abc[k][1]) << k;
  }
  MezclaAY(e.altavoz, *e.ay, Estereo::ACB, salida.data(), parejas.data());
  for (int k = 0; k < 6; ++k) {
    EXPECT_EQ(salida[k], mono[k]) << k;
    EXPECT_EQ(parejas[2 * k], acb[k][0]) << k;
    EXPECT_EQ(parejas[2 * k + 1], acb[k][1]) << k;
  }
}

TEST(MezclaAY, TodoElCuadroEsLaMediaDeLaSalidaEnCadaMuestra) {
  // Lo mismo en las 441 muestras, con la salida de cada T-estado sumada una a una.
  Ejemplo e;
  std::array<uint8_t, kMuestrasPorCuadro> salida{};
  std::array<uint8_t, 2 * kMuestrasPorCuadro> parejas{};
  MezclaAY(e.altavoz, *e.ay, Estereo::ABC, salida.data(), parejas.data());
  for (int k = 0; k < kMuestrasPorCuadro; ++k) {
    const int desde = k * kCuadro128 / kMuestrasPorCuadro;
    const int hasta = (k + 1) * kCuadro128 / kMuestrasPorCuadro;
    double a = 0, c = 0;
    for (int t = desde; t < hasta; ++t) {
      a += (t / 112) % 2;
      c += t >= 700;
    }
    a /= hasta - desde;
    c /= hasta - desde;
    const double b = 0.088;
    EXPECT_EQ(salida[k], e.altavoz[k] + std::lround(24 * (a + b + c))) << k;
    EXPECT_EQ(parejas[2 * k], e.altavoz[k] + std::lround(24 * (a + b / 2))) << k;
    EXPECT_EQ(parejas[2 * k + 1], e.altavoz[k] + std::lround(24 * (c + b / 2))) << k;
  }
}

TEST(MezclaAY, UnTonoMuyAgudoSaleComoSuMediaSinSilbido) {
  // Periodo 1: 110 kHz, muy por encima de lo que llevan 22.050 muestras por segundo. Tomando un
  // punto por muestra sonaría un silbido de 24 de alto; con la media de cada muestra queda su
  // nivel medio, 12, con lo que sobra de un medio ciclo (16 T-estados de 160: 1,2 como mucho).
  auto ay = NuevoAY();
  Escribe(*ay, kTonoFinoA, 1);
  Escribe(*ay, kMezclador, 0x3E);
  Escribe(*ay, kVolumenA, 15);
  EmpiezaCuadroAY(*ay);
  AcabaCuadroAY(*ay);
  std::array<uint8_t, kMuestrasPorCuadro> altavoz;
  altavoz.fill(kNivelBajo);
  std::array<uint8_t, kMuestrasPorCuadro> salida{};
  std::array<uint8_t, 2 * kMuestrasPorCuadro> parejas{};
  MezclaAY(altavoz, *ay, Estereo::Mono, salida.data(), parejas.data());
  for (uint8_t s : salida) {
    EXPECT_GE(s, kNivelBajo + 11);
    EXPECT_LE(s, kNivelBajo + 13);
  }
}

TEST(MezclaAY, LaEntregaVaEnEstereoSalvoEnMonoYSinVentanaSeGuardaLaMezclaAUnCanal) {
  for (Estereo estereo : {Estereo::ABC, Estereo::ACB, Estereo::Mono}) {
    Ejemplo e;
    Altavoz altavoz;
    altavoz.sonidoactivo = true;
    altavoz.nivelaltavoz = kNivelAlto;
    plataforma::SinVentana p;
    EntregaSonidoCuadro(altavoz, *e.ay, estereo, &p);
    ASSERT_EQ(p.sonido.size(), size_t{kMuestrasPorCuadro});
    EXPECT_EQ(p.sonido[5], 199);  // la mezcla a un canal, sea cual sea el estéreo
    EXPECT_EQ(e.ay->t, 0);        // y el chip, en el cuadro siguiente
    EXPECT_EQ(e.ay->sumas[5][0], 0u);
  }
  // Sin entrega (cargando deprisa) el chip sigue igual.
  Ejemplo e;
  Altavoz altavoz;
  altavoz.sonidoactivo = true;
  plataforma::SinVentana p;
  EntregaSonidoCuadro(altavoz, *e.ay, Estereo::ABC, &p, false);
  EXPECT_TRUE(p.sonido.empty());
  EXPECT_EQ(e.ay->t, 0);
}

TEST(MezclaAY, ElEstereoSeEligePorSuNombre) {
  for (Estereo e : {Estereo::ABC, Estereo::ACB, Estereo::Mono}) {
    EXPECT_EQ(EstereoDeNombre(NombreEstereo(e)), e);
  }
  EXPECT_EQ(EstereoDeNombre("ABC"), std::nullopt);
  EXPECT_EQ(EstereoDeNombre("bca"), std::nullopt);
}

}  // namespace
}  // namespace velmora
