// Deja en una carpeta instantáneas del cartucho para mirarlas: cada sala con sus guardianes en
// marcha (sala_NN.sna), la página del mapa con todo visitado (mapa.sna) y la escena del final
// (final_N.sna, en varios momentos). Se pasan a PNG con el ejecutor:
//   velmora --sin-ventana --carga-sna F.sna --cuadros 1 --guarda-pantalla F.png
//
// Uso: retrata CARPETA
#include <cstdio>
#include <fstream>
#include <string>
#include <vector>

#include "cartridge/cartucho_en_marcha.h"
#include "formatos/sna.h"

using namespace velmora;
using namespace velmora::cartucho;

namespace {

bool Guarda(CartuchoEnMarcha& c, const std::string& ruta) {
  std::vector<uint8_t> bytes;
  if (!ComponInstantanea(*c.m, bytes)) return false;
  std::ofstream f(ruta, std::ios::binary);
  f.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
  return static_cast<bool>(f);
}

// Entra en la sala como si saliera por el este de la anterior.
bool EntraEn(CartuchoEnMarcha& c, int sala) {
  c.m->memoria[kSala] = static_cast<uint8_t>((sala + kSalas - 1) % kSalas);
  c.m->memoria[kSalida] = 3;
  c.m->memoria[kSuceso] = 1;
  return c.Espera([&] { return c.Lee(kSala) == sala && c.Lee(kEstado) == kPartida; }, 50);
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "uso: retrata CARPETA\n");
    return 2;
  }
  const std::string carpeta = argv[1];
  CartuchoEnMarcha c;
  if (!c.EmpiezaPartida('1')) return 1;
  const uint16_t tabla = c.LeePalabra(kTablaSalas);
  for (int sala = 0; sala < kSalas; ++sala) {
    if (c.LeePalabra(tabla + 2 * sala) == 0) continue;
    if (!EntraEn(c, sala)) return 1;
    c.Cuadros(60);
    c.m->memoria[kInvulnerable] = 0;  // que no parpadee en la foto
    c.Cuadros(2);
    char nombre[32];
    std::snprintf(nombre, sizeof nombre, "/sala_%02d.sna", sala);
    if (!Guarda(c, carpeta + nombre)) return 1;
  }
  // El mapa, con todo visitado.
  for (int i = 0; i < 4; ++i) c.m->memoria[kVisitadas + i] = 0xFF;
  c.Toca('M');
  if (!c.EsperaEstado(kMapa, 10)) return 1;
  c.Cuadros(5);
  if (!Guarda(c, carpeta + "/mapa.sna")) return 1;
  c.Toca('M');
  if (!c.EsperaEstado(kPartida, 10)) return 1;
  // El final: con las siete llamas, al pie del faro y hacia arriba.
  if (!EntraEn(c, 7)) return 1;
  c.Cuadros(CartuchoEnMarcha::kCuadrosParaEntrar);
  c.m->memoria[kLlamas] = 7;
  c.m->memoria[kGuardianes] = c.m->memoria[kGuardianes + kTamGuardian] = 0;
  c.m->memoria[kLiaX] = 114;
  c.m->memoria[kLiaY] = 91;
  c.Pulsa('Q');
  if (!c.EsperaEstado(kFinal, 50)) return 1;
  c.SueltaTodas();
  for (int n = 0; n < 8; ++n) {
    c.Cuadros(100);
    if (!Guarda(c, carpeta + "/final_" + std::to_string(n) + ".sna")) return 1;
  }
  return 0;
}
