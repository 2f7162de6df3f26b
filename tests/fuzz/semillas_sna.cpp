// Escribe instantáneas buenas en la carpeta dada, el punto de partida del corpus: dos .sna
// (64 KB y 48K) y dos .z80 (versión 3 comprimida y versión 1 sin comprimir).
#include <cstdio>
#include <filesystem>
#include <memory>

#include "apoyo/apoyo_shell.h"
#include "apoyo/maquina_de_prueba.h"
#include "formatos/instantanea_z80.h"
#include "formatos/sna.h"
#include "maquina/carga.h"

using namespace velmora;

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "Uso: semillas_sna <carpeta>\n");
    return 2;
  }
  const std::filesystem::path carpeta(argv[1]);
  std::filesystem::create_directories(carpeta);
  for (const bool rom : {false, true}) {
    auto m = prueba::NuevaMaquina();
    if (rom) CargaSpectrum(*m);
    for (uint32_t a = 0x4000; a < 0x10000; ++a) m->memoria[a] = static_cast<uint8_t>(a * 7);
    // Con trozos repetidos, para que la compresión del .z80 tenga qué hacer.
    for (uint32_t a = 0x4000; a < 0x10000; a += 0x800) std::fill_n(&m->memoria[a], 0x300, 0xED);
    m->cpu.SP = 0x8000;
    m->cpu.PC = 0x6000;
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
  return 0;
}
