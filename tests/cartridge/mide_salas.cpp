// Mide en cada sala el cuadro más cargado: los T-estados desde la interrupción hasta que el
// bucle de la partida llega a AvanzaEfecto (lo que queda del cuadro es para el sonido y la
// espera), con los guardianes de la sala en marcha y Lía andando y disparando como en la
// prueba EnCadaSalaCadaCuadroCabeEnSuTiempo. Lo mide en la máquina de siempre (un cuadro de
// 70.000 T, sin contención) y en el 48K exacto (69.888 T, con la memoria de 0x4000 a 0x7FFF
// contenida mientras se pinta la imagen).
//
// Uso: mide_salas VELMORA.SYM   (la tabla de símbolos de construye.py --simbolos)
#include <cstdio>
#include <fstream>
#include <string>
#include <vector>

#include "cartridge/cartucho_en_marcha.h"
#include "maquina/modelo.h"

using namespace velmora;
using namespace velmora::cartucho;

namespace {

// El cuadro más cargado de cada sala (-1 en los huecos del mapa); vacío si algo falla.
std::vector<int> MideSalas(Modelo modelo, int avanza) {
  CartuchoEnMarcha c;
  PonModelo(*c.m, modelo);
  if (!c.EmpiezaPartida('1')) return {};
  const uint16_t tabla = c.LeePalabra(kTablaSalas);
  std::vector<int> salas(kSalas, -1);
  for (int sala = 0; sala < kSalas; ++sala) {
    if (c.LeePalabra(tabla + 2 * sala) == 0) continue;
    c.m->memoria[kSala] = static_cast<uint8_t>((sala + kSalas - 1) % kSalas);
    c.m->memoria[kSalida] = 3;
    c.m->memoria[kSuceso] = 1;
    if (!c.Espera([&] { return c.Lee(kSala) == sala && c.Lee(kEstado) == kPartida; }, 50)) return {};
    c.Cuadros(CartuchoEnMarcha::kCuadrosParaEntrar);
    const uint16_t tipos = c.LeePalabra(kTiposSala);
    int sitio = -1;
    for (int i = 17; i < 140 && sitio < 0; ++i)
      if (!(c.Lee(tipos + i) & 0x3F) && !(c.Lee(tipos + i + 1) & 0x3F) && !(c.Lee(tipos + i + 16) & 0x3F) &&
          !(c.Lee(tipos + i + 17) & 0x3F))
        sitio = i;
    if (sitio >= 0) {
      c.m->memoria[kLiaX] = static_cast<uint8_t>(sitio % 16 * 16 + 2);
      c.m->memoria[kLiaY] = static_cast<uint8_t>(sitio / 16 * 16 - 5);
    }
    const uint8_t teclas[] = {'P', 'A', 'O', 'Q'};
    int maximo = 0;
    for (int cuadro = 0; cuadro < 400; ++cuadro) {
      c.m->memoria[kInvulnerable] = c.m->memoria[kGracia] = 200;
      c.m->memoria[kAceite] = kAceiteMaximo;
      c.SueltaTodas();
      c.Pulsa(teclas[cuadro / 8 % 4]);
      if (cuadro % 12 == 0) c.Pulsa(' ');
      bool visto = false;
      int32_t antes;
      do {  // un cuadro, como CartuchoEnMarcha::Cuadro
        antes = c.m->cpu.tciclos;
        EjecutaInstruccion(*c.m);
        if (!visto && c.m->cpu.PC == avanza) {
          visto = true;
          if (static_cast<int>(c.m->cpu.tciclos) > maximo) maximo = static_cast<int>(c.m->cpu.tciclos);
        }
      } while (c.m->cpu.tciclos > antes);
      ++c.cuadro;
    }
    c.SueltaTodas();
    salas[sala] = maximo;
  }
  return salas;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "uso: mide_salas VELMORA.SYM\n");
    return 2;
  }
  int avanza = -1;
  std::ifstream simbolos(argv[1]);
  std::string nombre, equ, valor;
  while (simbolos >> nombre >> equ >> valor)
    if (nombre == "AvanzaEfecto") avanza = std::stoi(valor.substr(0, valor.size() - 1), nullptr, 16);
  if (avanza < 0) {
    std::fprintf(stderr, "mide_salas: no está AvanzaEfecto en %s\n", argv[1]);
    return 1;
  }
  const std::vector<int> velmora = MideSalas(Modelo::Velmora, avanza);
  const std::vector<int> exacto = MideSalas(Modelo::Exacto48, avanza);
  if (velmora.empty() || exacto.empty()) {
    std::fprintf(stderr, "mide_salas: no se pudo entrar en alguna sala\n");
    return 1;
  }
  std::printf("sala   velmora (de 70000)   48k (de 69888)\n");
  int peor = 0, peor48 = 0;
  for (int sala = 0; sala < kSalas; ++sala) {
    if (velmora[sala] < 0) continue;
    std::printf("%4d   %8d T           %8d T\n", sala, velmora[sala], exacto[sala]);
    if (velmora[sala] > peor) peor = velmora[sala];
    if (exacto[sala] > peor48) peor48 = exacto[sala];
  }
  std::printf("el peor: %d T de 70000; en el 48K, %d T de 69888\n", peor, peor48);
  return 0;
}
