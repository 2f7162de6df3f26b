// Escribe el guion de una partida entera: la jugadora automática juega de verdad (sin ayudas)
// desde el encendido hasta que el Gran Faro se enciende, y cada tecla que pulsa o suelta queda
// como una orden «CUADRO pulsa|suelta TECLA» del guion del ejecutor sin ventana. La prueba
// CartuchoEnElEjecutor.ElGuionDeUnaPartidaEnteraLlegaAlFinal lo vuelve a jugar.
//
// Uso: escribe_guion RUTA [CUADROS_COMO_MUCHO]   (sólo escribe si la partida llega al final;
// con VELMORA_CUENTA en el entorno cuenta cada golpe y cada vida perdida)
#include <array>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>

#include "cartridge/cartucho_en_marcha.h"
#include "cartridge/jugadora.h"

using namespace velmora;
using namespace velmora::cartucho;

namespace {

std::string Nombre(uint8_t tecla) {
  if (tecla == ' ') return "VK_SPACE";
  return std::string(1, static_cast<char>(tecla));
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 2) {
    std::fprintf(stderr, "uso: escribe_guion RUTA [CUADROS]\n");
    return 2;
  }
  const int maximo = argc > 2 ? std::atoi(argv[2]) : 60000;
  CartuchoEnMarcha c;
  std::ostringstream guion;
  guion << "# Una partida entera de Velmora, de la portada al Gran Faro encendido, con los mandos\n"
           "# del teclado. La escribe tests/cartridge/escribe_guion.cpp (la jugadora automática):\n"
           "# no editar a mano.\n";
  std::array<bool, 256> antes{};
  auto Anota = [&] {
    for (int t = 0; t < 256; ++t) {
      if (c.m->teclado.pulsada[t] != antes[t]) {
        guion << c.cuadro << (c.m->teclado.pulsada[t] ? " pulsa " : " suelta ")
              << Nombre(static_cast<uint8_t>(t)) << "\n";
        antes[t] = c.m->teclado.pulsada[t];
      }
    }
  };
  // De la portada a la página y a la partida con el teclado.
  c.Cuadros(40);
  c.Pulsa(' ');
  Anota();
  c.Cuadros(4);
  c.Suelta(' ');
  Anota();
  c.Cuadros(86);
  c.Pulsa('1');
  Anota();
  c.Cuadros(4);
  c.Suelta('1');
  Anota();
  c.EsperaEstado(kPartida, 100);
  Jugadora jugadora(c);  // las tablas que lee las prepara el juego al arrancar
  int vidas = c.Lee(kVidas), perdidas = 0, aceite = c.Lee(kAceite);
  const bool cuenta = std::getenv("VELMORA_CUENTA") != nullptr;
  while (c.cuadro < maximo && c.Lee(kEstado) != kFinal) {
    if (c.Lee(kEstado) == kFinDePartida) break;
    jugadora.Juega();
    Anota();
    c.Cuadro();
    const int v = c.Lee(kVidas), a = c.Lee(kAceite);
    if (cuenta && std::getenv("VELMORA_TRAZA") && c.Lee(kSala) == std::atoi(std::getenv("VELMORA_TRAZA")))
      std::printf("  %d: (%d, %d) teclas %c%c%c%c\n", c.cuadro, c.Lee(kLiaX), c.Lee(kLiaY),
                  c.m->teclado.pulsada['Q'] ? 'Q' : '.', c.m->teclado.pulsada['A'] ? 'A' : '.',
                  c.m->teclado.pulsada['O'] ? 'O' : '.', c.m->teclado.pulsada['P'] ? 'P' : '.');
    if (cuenta && (a < aceite - 2 || v < vidas))
      std::printf("cuadro %d sala %d (%d, %d): aceite %d -> %d, vidas %d\n", c.cuadro, c.Lee(kSala),
                  c.Lee(kLiaX), c.Lee(kLiaY), aceite, a, v);
    if (v < vidas) perdidas += vidas - v;
    vidas = v;
    aceite = a;
  }
  c.SueltaTodas();
  Anota();
  // Lo que la prueba comprueba al volver a jugarlo.
  guion << "# final: cuadro " << c.cuadro << ", puntos " << c.LeeBcd(kPuntos) << ", vidas "
        << int(c.Lee(kVidas)) << "\n";
  std::printf("cuadros %d, estado %d, llamas %d, sala %d, vidas perdidas %d, puntos %d, "
              "retrasos %d\n",
              c.cuadro, c.Lee(kEstado), c.Lee(kLlamas), c.Lee(kSala), perdidas, c.LeeBcd(kPuntos),
              c.LeePalabra(kRetrasos));
  if (c.Lee(kEstado) != kFinal) return 1;
  std::ofstream(argv[1]) << guion.str();
  return 0;
}
