// Escribe ficheros buenos en tres carpetas, el punto de partida de cada corpus:
//   <carpeta>/sna: dos .sna (64 KB y 48K) y dos .z80 (versión 3 comprimida y versión 1 sin
//     comprimir);
//   <carpeta>/cinta: un .tap de la ROM y un .tzx con cada tipo de bloque que suena o dirige la
//     señal, y los de información;
//   <carpeta>/szx: un .szx grabado por el programa y otro con las páginas sin comprimir y los
//     trozos que se leen y los que se saltan.
#include <cstdio>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "apoyo/apoyo_shell.h"
#include "apoyo/maquina_de_prueba.h"
#include "cinta/apoyo_cinta.h"
#include "formatos/instantanea_z80.h"
#include "formatos/sna.h"
#include "formatos/szx.h"
#include "formatos/tap.h"
#include "maquina/carga.h"

using namespace velmora;

namespace {

using Bytes = std::vector<uint8_t>;
namespace fs = std::filesystem;

// Un 48K con la ROM (o sin ella) y la memoria con trozos repetidos, para que la compresión
// tenga qué hacer.
std::unique_ptr<Maquina> MaquinaDeSemilla(bool rom) {
  auto m = prueba::NuevaMaquina();
  if (rom) CargaSpectrum(*m);
  for (uint32_t a = 0x4000; a < 0x10000; ++a) m->memoria[a] = static_cast<uint8_t>(a * 7);
  for (uint32_t a = 0x4000; a < 0x10000; a += 0x800) std::fill_n(&m->memoria[a], 0x300, 0xED);
  m->cpu.SP = 0x8000;
  m->cpu.PC = 0x6000;
  return m;
}

void Instantaneas(const fs::path& carpeta) {
  for (const bool rom : {false, true}) {
    const auto m = MaquinaDeSemilla(rom);
    std::vector<uint8_t> f;
    ComponInstantanea(*m, f);
    prueba::EscribeFichero((carpeta / (rom ? "48k.sna" : "64k.sna")).string(), f);
    if (!rom) continue;
    ComponInstantaneaZ80(*m, f);
    prueba::EscribeFichero((carpeta / "v3.z80").string(), f);
    // La versión 1: la cabecera de 30 bytes con el PC y la memoria tal cual.
    f.resize(30);
    f[6] = 0x00;
    f[7] = 0x60;
    f[12] &= ~0x20;
    f.insert(f.end(), m->memoria.begin() + 0x4000, m->memoria.end());
    prueba::EscribeFichero((carpeta / "v1.z80").string(), f);
  }
}

// Un bloque con su tipo delante y su cuerpo.
Bytes Bloque(uint8_t tipo, std::initializer_list<uint8_t> cuerpo) {
  Bytes b = {tipo};
  b.insert(b.end(), cuerpo);
  return b;
}

void Cintas(const fs::path& carpeta) {
  // Una cabecera de la ROM de un programa de 4 bytes y sus datos, cada uno con su suma.
  Bytes cabecera = {0, 0, 'p', 'r', 'o', 'g', 'r', 'a', 'm', 'a', ' ', ' ', 4, 0, 10, 0, 4, 0};
  Bytes datos = {0xFF, 0xF3, 0xAF, 0x18, 0xFE};
  for (Bytes* b : {&cabecera, &datos}) {
    uint8_t suma = 0;
    for (uint8_t v : *b) suma ^= v;
    b->push_back(suma);
  }
  prueba::EscribeFichero((carpeta / "rom.tap").string(), ComponeTap({cabecera, datos}));

  auto normal = [](const Bytes& d) {
    Bytes b = {0x10, 0xE8, 0x03};
    prueba::Pon(b, static_cast<uint32_t>(d.size()), 2);
    b.insert(b.end(), d.begin(), d.end());
    return b;
  };
  Bytes turbo = {0x11};
  for (uint32_t v : {2168, 667, 735, 855, 1710, 3223}) prueba::Pon(turbo, v, 2);
  turbo.push_back(8);
  prueba::Pon(turbo, 0, 2);
  prueba::Pon(turbo, static_cast<uint32_t>(datos.size()), 3);
  turbo.insert(turbo.end(), datos.begin(), datos.end());
  Bytes puros = {0x14, 0x57, 0x03, 0xAE, 0x06, 8, 0, 0, 2, 0, 0, 0x01, 0x80};
  Bytes directa = {0x15, 79, 0, 0, 0, 3, 2, 0, 0, 0xF0, 0xA0};
  // Un bucle de dos vueltas de un tono y unos pulsos; un salto, una llamada y su vuelta, y un
  // bloque de elegir con dos opciones.
  const Bytes tzx = prueba::Tzx({
      normal(cabecera), turbo, puros, directa,
      Bloque(0x12, {0x78, 0x08, 4, 0}), Bloque(0x13, {2, 0x2C, 0x01, 0x90, 0x01}),
      Bloque(0x24, {2, 0}), Bloque(0x12, {0, 0, 9, 0}), Bloque(0x25, {}),
      Bloque(0x21, {3, 'u', 'n', 'o'}), Bloque(0x22, {}),
      Bloque(0x23, {2, 0}), Bloque(0x20, {0, 0}),
      // La llamada va al nivel y su vuelta; el salto de después pasa por encima de los dos.
      Bloque(0x26, {1, 0, 3, 0}), Bloque(0x23, {4, 0}), Bloque(0x2A, {0, 0, 0, 0}),
      Bloque(0x2B, {1, 0, 0, 0, 1}), Bloque(0x27, {}),
      Bloque(0x28, {11, 0, 2, 1, 0, 2, 's', 'i', 2, 0, 2, 'n', 'o'}),
      prueba::BloqueGeneralizado(datos, 100),
      prueba::BloqueCsw({855, 855, 1710, 1710, 70000}, 44100, false, 0),
      prueba::BloqueCsw({855, 855, 1710, 1710}, 3'500'000, true, 20),
      Bloque(0x30, {2, 'h', 'i'}), Bloque(0x32, {5, 0, 1, 0x00, 2, 'y', 'o'}),
      Bloque(0x33, {1, 0, 1, 0}),
      Bloque(0x35, {'a', 'b', 'c', 'd', 'e', 'f', 'g', 'h', 'i', 'j', 'k', 'l', 'm', 'n', 'o',
                    'p', 2, 0, 0, 0, 7, 7}),
      Bloque(0x4B, {3, 0, 0, 0, 9, 9, 9}), Bloque(0x20, {0xE8, 0x03}), normal(datos),
  });
  prueba::EscribeFichero((carpeta / "bloques.tzx").string(), tzx);
}

void Szx(const fs::path& carpeta) {
  const auto m = MaquinaDeSemilla(true);
  Bytes f;
  ComponInstantaneaSzx(*m, f);
  prueba::EscribeFichero((carpeta / "grabada.szx").string(), f);
  // Sin comprimir, con la cabecera y los registros de la grabada, y los demás trozos a mano.
  auto trozo = [&](const char (&nombre)[5], const Bytes& cuerpo) {
    f.insert(f.end(), nombre, nombre + 4);
    prueba::Pon(f, static_cast<uint32_t>(cuerpo.size()), 4);
    f.insert(f.end(), cuerpo.begin(), cuerpo.end());
  };
  f.resize(8 + 8 + 37);
  trozo("SPCR", {5, 0, 0, 0x15, 0, 0, 0, 0});
  for (const auto& [numero, direccion] : {std::pair{5, 0x4000}, {2, 0x8000}, {0, 0xC000}}) {
    Bytes pagina = {0, 0, static_cast<uint8_t>(numero)};
    pagina.insert(pagina.end(), m->memoria.begin() + direccion,
                  m->memoria.begin() + direccion + kPaginaSzx);
    trozo("RAMP", pagina);
  }
  trozo("CRTR", Bytes(37, 'x'));
  trozo("KEYB", {1, 0, 0, 0, 8});
  trozo("JOY\0", {0, 0, 0, 0, 3, 8});
  Bytes ay = {0, 7};
  ay.resize(18, 0x3F);
  trozo("AY\0\0", ay);
  prueba::EscribeFichero((carpeta / "a-mano.szx").string(), f);
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "Uso: semillas <carpeta>\n");
    return 2;
  }
  const fs::path carpeta(argv[1]);
  for (const char* clase : {"sna", "cinta", "szx"}) fs::create_directories(carpeta / clase);
  Instantaneas(carpeta / "sna");
  Cintas(carpeta / "cinta");
  Szx(carpeta / "szx");
  return 0;
}
