// La ROM 0 del 128K: la del usuario en su carpeta de datos, o la incrustada, o ninguna.
#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <vector>

#include "memory/imagenes.h"
#include "memory/rom_elegida.h"
#include "shell/rom128.h"

namespace velmora {
namespace {

namespace fs = std::filesystem;

// Una carpeta de datos propia durante la prueba.
struct Rom128DelUsuario : ::testing::Test {
  // Una por prueba: corren a la vez.
  fs::path carpeta =
      fs::path(::testing::TempDir()) /
      ("rom128_" + std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
  // Built from carpeta, so it must be declared after it: members are initialised in declaration
  // order.
  fs::path rom = carpeta / "velmora/roms/128-0.rom";
  void SetUp() override {
    // Leftovers of an interrupted run go first, or a ROM from then would be found by the test that
    // expects none.
    fs::remove_all(carpeta);
    fs::create_directories(rom.parent_path());
    setenv("XDG_DATA_HOME", carpeta.c_str(), 1);
  }
  void TearDown() override {
    unsetenv("XDG_DATA_HOME");
    fs::remove_all(carpeta);
  }
  // Each byte is its index times 7, cut to 8 bits: byte 37 holds 259 - 256 = 3. Opening truncates
  // what was there, and the stream closes on return, so the search that follows reads the whole
  // file.
  void Pon(size_t tamano) {
    std::ofstream f(rom, std::ios::binary);
    for (size_t i = 0; i < tamano; ++i) f.put(static_cast<char>(i * 7));
  }
  // Lo que hay sin la del usuario: la incrustada, si se incrustó una.
  Rom128 Incrustada() {
    Rom128 r;
    // With an empty path the result stays as Rom128 is built by default, which is what the tests
    // then expect of the search.
    if (!kRutaRom128.empty()) {
      std::ifstream f{std::string(kRutaRom128), std::ios::binary};
      const std::vector<char> bytes{std::istreambuf_iterator<char>(f), {}};
      std::copy(bytes.begin(), bytes.end(), r.bytes.begin());
      r.origen = kRutaRom128;
    }
    return r;
  }
};

TEST_F(Rom128DelUsuario, LaDelUsuarioValeSiMide16KB) {
  EXPECT_EQ(RutaRom128DelUsuario(), rom.string());
  Pon(0x4000);
  std::string aviso;
  const Rom128 r = BuscaRom128(aviso);
  EXPECT_EQ(aviso, "");
  EXPECT_EQ(r.origen, rom.string());
  // The same formula as in Pon, so a shifted or cut read shows up at its first wrong index.
  for (size_t i = 0; i < r.bytes.size(); ++i) ASSERT_EQ(r.bytes[i], uint8_t(i * 7)) << i;
  EXPECT_NE(TextoRomsDel128().find("ROM 0 del 128K (el editor): " + rom.string() + "\n"),
            std::string::npos)
      << TextoRomsDel128();
}

TEST_F(Rom128DelUsuario, SinLaDelUsuarioLaIncrustadaONingunaSinAviso) {
  std::string aviso;
  const Rom128 r = BuscaRom128(aviso);
  EXPECT_EQ(aviso, "");
  EXPECT_EQ(r.origen, Incrustada().origen);
  EXPECT_EQ(r.bytes, Incrustada().bytes);
  if (kRutaRom128.empty()) {
    EXPECT_NE(TextoRomsDel128().find("ninguna; sin ella el 128K arranca en el BASIC del 48K (se "
                                     "pone en " +
                                     rom.string() + ")"),
              std::string::npos)
        << TextoRomsDel128();
  }
}

TEST_F(Rom128DelUsuario, UnaQueNoValeSeAvisaYSeSigueSinElla) {
  // One size on each side of 16,384. The second file has 32,768 bytes, yet the notice says only
  // "16.385 o más": past the limit the exact size is not given.
  const std::pair<size_t, std::string> casos[] = {
      {100, "mide 100 bytes y una ROM 0 del 128K mide 16.384"},
      {0x8000, "mide 16.385 bytes o más y una ROM 0 del 128K mide 16.384"},
  };
  for (const auto& [tamano, motivo] : casos) {
    Pon(tamano);
    std::string aviso;
    const Rom128 r = BuscaRom128(aviso);
    EXPECT_EQ(aviso, "La ROM 0 del 128K «" + rom.string() + "» no vale: " + motivo + ".");
    EXPECT_EQ(r.origen, Incrustada().origen);
    EXPECT_NE(TextoRomsDel128().find(aviso), std::string::npos);
  }
  // A folder takes the very name of the ROM: the path exists, but there is no file to read.
  fs::remove(rom);
  fs::create_directory(rom);
  std::string aviso;
  BuscaRom128(aviso);
  EXPECT_EQ(aviso, "La ROM 0 del 128K «" + rom.string() + "» no vale: es una carpeta.");
}

}  // namespace
}  // namespace velmora
