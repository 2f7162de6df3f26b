// Escribe dos instantáneas buenas en la carpeta dada: el punto de partida del corpus.
#include <cstdio>
#include <filesystem>
#include <memory>

#include "apoyo/maquina_de_prueba.h"
#include "maquina/carga.h"
#include "memory/imagenes.h"
#include "shell/apoyo_shell.h"
#include "shell/sna.h"

using namespace velmora;

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "Uso: semillas_sna <carpeta>\n");
    return 2;
  }
  std::filesystem::create_directories(argv[1]);
  for (const bool rom : {false, true}) {
    auto m = prueba::NuevaMaquina();
    if (rom) CargaSpectrum(*m);
    for (uint32_t a = 0x4000; a < 0x10000; ++a) m->memoria[a] = static_cast<uint8_t>(a * 7);
    m->cpu.SP = 0x8000;
    m->cpu.PC = 0x6000;
    std::vector<uint8_t> f;
    ComponInstantanea(*m, f);
    prueba::EscribeFichero(
        (std::filesystem::path(argv[1]) / (rom ? "48k.sna" : "64k.sna")).string(), f);
  }
  return 0;
}
