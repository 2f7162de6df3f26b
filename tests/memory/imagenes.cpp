// El texto de las imágenes y los dos cargadores.
#include "maquina/carga.h"
#include "memory/imagenes.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cctype>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "apoyo/maquina_de_prueba.h"
#include "memory/memoria.h"
#include "memory/rom_elegida.h"
#include "memory/textos_imagen.h"
#include "platform/sin_ventana.h"

namespace velmora {
namespace {

struct CasoTexto {
  std::vector<std::string_view> trozos;
  int campos;
  std::array<uint8_t, 5> memoria;  // empieza toda a 0x55
};

TEST(LeeImagen, CadaCampoASuDireccionYElUltimoVacioEsCero) {
  const CasoTexto casos[] = {
      {{"AB CD "}, 3, {0xAB, 0xCD, 0x00, 0x55, 0x55}},
      // Los trozos sólo cuentan juntos: un campo puede quedar partido entre dos.
      {{"A", "B C", "", "D "}, 3, {0xAB, 0xCD, 0x00, 0x55, 0x55}},
      {{"00 FF 7F 80 "}, 5, {0x00, 0xFF, 0x7F, 0x80, 0x00}},
      // Fuera de lo de siempre: de tres cifras quedan las dos últimas, las minúsculas valen y
      // lo que no es cifra ni blanco no cuenta.
      {{"1AB 0cd x4 5 "}, 5, {0xAB, 0xCD, 0x04, 0x05, 0x00}},
      {{""}, 1, {0x00, 0x55, 0x55, 0x55, 0x55}},
  };
  for (const CasoTexto& caso : casos) {
    std::array<uint8_t, 5> memoria;
    memoria.fill(0x55);
    EXPECT_EQ(LeeImagen(caso.trozos, memoria), caso.campos);
    EXPECT_EQ(memoria, caso.memoria) << caso.trozos.front();
  }
}

TEST(LeeImagen, LosCamposQueNoCabenSePierden) {
  std::array<uint8_t, 2> memoria{};
  const std::string_view texto[] = {"01 02 03 04 "};
  EXPECT_EQ(LeeImagen(texto, memoria), 5);
  EXPECT_EQ(memoria, (std::array<uint8_t, 2>{1, 2}));
}

std::string Junta(std::span<const std::string_view> trozos) {
  std::string texto;
  for (std::string_view t : trozos) texto += t;
  return texto;
}

TEST(TextoCartucho, TieneElFormatoYLos65382Bytes) {
  const std::string texto = Junta(TextoCartucho());
  ASSERT_EQ(texto.size(), 65382u * 3);
  for (size_t i = 0; i < texto.size(); i += 3) {
    ASSERT_TRUE(std::isxdigit(texto[i]) && std::isxdigit(texto[i + 1]) && texto[i + 2] == ' ' &&
                !std::islower(texto[i]) && !std::islower(texto[i + 1]))
        << "byte " << i / 3;
  }
}

// Una máquina con toda la memoria a 0xAA y los mapas sucios, mostrada sin ventana.
struct MaquinaSucia {
  std::unique_ptr<Maquina> m = prueba::NuevaMaquina();
  plataforma::SinVentana plataforma;
  MaquinaSucia() {
    m->memoria.fill(0xAA);
    m->pantalla.pixeles.fill(0x5A);
    m->pantalla.pixelesflash.fill(0x5A);
    m->plataforma = &plataforma;
  }
};

TEST(CargaCartucho, PoneLaImagenRepintaLaPantallaYDejaTodoEscribible) {
  MaquinaSucia s;
  Maquina& m = *s.m;
  m.limiterom = 0x4000;  // como tras la ROM
  CargaCartucho(m);

  // La disposición fija del cartucho: DI; JP 0xF4C0 y la tabla de filas de pantalla.
  EXPECT_EQ(m.memoria[0], 0xF3);
  EXPECT_EQ(m.memoria[1], 0xC3);
  EXPECT_EQ(m.memoria[2] | m.memoria[3] << 8, 0xF4C0);
  for (int fila = 0; fila < 24; ++fila) {
    const int esperada = 0x4000 + (fila / 8) * 0x800 + (fila % 8) * 32;
    EXPECT_EQ(m.memoria[0x23 + 2 * fila] | m.memoria[0x24 + 2 * fila] << 8, esperada) << fila;
  }
  // 65.382 bytes más el campo vacío: 0xFF66 a 0; lo de después no se toca.
  EXPECT_EQ(m.memoria[0xFF66], 0);
  EXPECT_EQ(m.memoria[0xFF67], 0xAA);

  // Los mapas son los de pintar la pantalla cargada en unos mapas limpios.
  Pantalla limpia;
  for (uint16_t d = 0x4000; d < 0x5800; ++d)
    monitorpintaelbytezx(limpia, m.memoria.data(), d, m.memoria[d]);
  EXPECT_EQ(m.pantalla.pixeles, limpia.pixeles);
  EXPECT_EQ(m.pantalla.pixelesflash, limpia.pixelesflash);

  EXPECT_EQ(m.limiterom, 0);
  EXPECT_EQ(s.plataforma.titulo, "Velmora");
  EXPECT_EQ(s.plataforma.repintados, 1);
}

std::vector<uint8_t> LeeFichero(const std::string& ruta) {
  std::ifstream f(ruta, std::ios::binary);
  return {std::istreambuf_iterator<char>(f), std::istreambuf_iterator<char>()};
}

TEST(CargaSpectrum, PoneLaRomYLaProtege) {
  MaquinaSucia s;
  Maquina& m = *s.m;
  CargaSpectrum(m);

  const std::vector<uint8_t> rom = LeeFichero(std::string(kRutaRom));
  ASSERT_EQ(rom.size(), 0x4000u);
  EXPECT_TRUE(std::equal(rom.begin(), rom.end(), m.memoria.begin()));
  EXPECT_EQ(m.memoria[0x4000], 0);  // el 00 de detrás de la ROM
  EXPECT_EQ(m.memoria[0x4001], 0);  // el campo vacío
  EXPECT_EQ(m.memoria[0x4002], 0xAA);
  EXPECT_EQ(std::count(m.pantalla.pixeles.begin(), m.pantalla.pixeles.end(), 0x5A), kBytesMapa);

  EXPECT_EQ(m.limiterom, 0x4000);
  EXPECT_EQ(s.plataforma.titulo, "ZX Spectrum 48k");
  EXPECT_EQ(s.plataforma.repintados, 1);
  const uint8_t primero = m.memoria[0];
  EscribeMemoria(m, 0x0000, static_cast<uint8_t>(~primero));
  EXPECT_EQ(m.memoria[0], primero);

  // Volver al cartucho deja otra vez toda la memoria escribible.
  ReiniciaZ80(m);
  CargaCartucho(m);
  EXPECT_EQ(m.limiterom, 0);
  EXPECT_EQ(s.plataforma.titulo, "Velmora");
}

TEST(CargaSinPlataforma, NoNecesitaVentana) {
  auto m = prueba::NuevaMaquina();
  CargaSpectrum(*m);
  EXPECT_EQ(m->limiterom, 0x4000);
  CargaCartucho(*m);
  EXPECT_EQ(m->limiterom, 0);
}

TEST(RomIncrustada, DiceSuRutaYReconoceLaEstandarPorSuCrc) {
  const std::string_view comprobacion = "123456789";  // el valor de prueba del CRC-32
  EXPECT_EQ(Crc32({reinterpret_cast<const uint8_t*>(comprobacion.data()), comprobacion.size()}),
            0xCBF43926u);
  const std::string descripcion = RomIncrustada();
  EXPECT_TRUE(descripcion.starts_with(std::string(kRutaRom) + " (")) << descripcion;
  const std::vector<uint8_t> rom = LeeFichero(std::string(kRutaRom));
  if (Crc32(rom) == 0xDDEE531F) {
    EXPECT_NE(descripcion.find("ROM estándar"), std::string::npos);
  }
}

}  // namespace
}  // namespace velmora
