// Lo que cuesta el rebobinado en una partida entera del cartucho (bench/cargas): el tiempo de
// tomar el estado tras cada cuadro, al lado del de correr el cuadro, y la memoria de sus 60 s.
// Cada ronda juega la partida dos veces, sin rebobinado y con él, alternadas; al final, mínimo,
// mediana y máximo de las rondas.
//   banco_rebobinado [rondas]
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include "ejecutor/guion_teclas.h"
#include "ejecutor/plataforma_ejecutor.h"
#include "maquina/ejecuta.h"
#include "maquina/estado_maquina.h"
#include "shell/arranque.h"
#include "shell/programa.h"
#include "shell/rebobinado.h"

namespace velmora {
namespace {

constexpr int64_t kCuadros = 8800;  // lo que dura la partida de su guion

std::string Lee(const std::string& ruta) {
  std::ifstream f(ruta, std::ios::binary);
  return {std::istreambuf_iterator<char>(f), std::istreambuf_iterator<char>()};
}

struct Medida {
  double cuadro = 0;      // µs de correr un cuadro, de media
  double toma = 0;        // µs del rebobinado por cuadro, de media
  double bytes = 0;       // MB de las diferencias al acabar (los últimos 60 s)
  double bytesmaximo = 0;  // y lo más que llegaron a ocupar
};

Medida Juega(const std::string& memoria, const std::vector<EventoTecla>& teclas, bool rebobina) {
  using Reloj = std::chrono::steady_clock;
  PlataformaEjecutor plataforma(false, teclas);
  plataforma.copiamapa = false;
  auto programa = std::make_unique<Programa>();
  Maquina& m = programa->maquina;
  m.plataforma = &plataforma;
  PreparaArranque(*programa);
  ArrancaMemoria(*programa, std::vector<uint8_t>(memoria.begin(), memoria.end()));
  plataforma.EmpiezaGuion(m.teclado);
  Rebobinado r;
  Medida medida;
  Reloj::duration encuadros{}, entomas{};
  size_t maximo = 0;
  for (int64_t c = 0; c < kCuadros; ++c) {
    const auto t0 = Reloj::now();
    EjecutaCuadro(m);
    const auto t1 = Reloj::now();
    encuadros += t1 - t0;
    if (!rebobina) continue;
    r.TrasCuadro(m);
    entomas += Reloj::now() - t1;
    maximo = std::max(maximo, r.BytesDiferencias());
  }
  const auto us = [](Reloj::duration d) {
    return std::chrono::duration<double, std::micro>(d).count() / kCuadros;
  };
  medida.cuadro = us(encuadros);
  medida.toma = us(entomas);
  medida.bytes = static_cast<double>(r.BytesDiferencias()) / (1 << 20);
  medida.bytesmaximo = static_cast<double>(maximo) / (1 << 20);
  return medida;
}

void Escribe(const char* que, std::vector<double> v, const char* unidad) {
  std::sort(v.begin(), v.end());
  std::printf("%-46s %9.3f %9.3f %9.3f %s\n", que, v.front(), v[v.size() / 2], v.back(), unidad);
}

}  // namespace
}  // namespace velmora

int main(int argc, char** argv) {
  using namespace velmora;
  const int rondas = argc > 1 ? std::max(1, std::atoi(argv[1])) : 5;
  const std::string cargas = VELMORA_CARGAS;
  const std::string memoria = Lee(cargas + "/cartucho.bin");
  std::vector<EventoTecla> teclas;
  std::string error;
  if (memoria.size() != 65536 || !LeeGuion(Lee(cargas + "/partida.guion"), teclas, error)) {
    std::fprintf(stderr, "No se pueden leer las cargas de %s: %s\n", cargas.c_str(),
                 error.c_str());
    return 1;
  }
  std::stable_sort(teclas.begin(), teclas.end(),
                   [](const EventoTecla& a, const EventoTecla& b) { return a.cuadro < b.cuadro; });
  std::vector<double> sin, con, toma, partedecuadro, partede20ms, bytes, maximo;
  for (int i = 0; i < rondas; ++i) {
    const Medida a = Juega(memoria, teclas, false);
    const Medida b = Juega(memoria, teclas, true);
    sin.push_back(a.cuadro);
    con.push_back(b.cuadro);
    toma.push_back(b.toma);
    partedecuadro.push_back(100 * b.toma / a.cuadro);
    partede20ms.push_back(100 * b.toma / 20000);
    bytes.push_back(b.bytes);
    maximo.push_back(b.bytesmaximo);
  }
  auto programa = std::make_unique<Programa>();
  std::printf("Rebobinado: una toma cada %lld cuadros, %lld cuadros (%.0f s) guardados, "
              "estado de %zu bytes; %d rondas de %lld cuadros.\n",
              static_cast<long long>(kCuadrosEntreTomas),
              static_cast<long long>(kCuadrosRebobinables), kCuadrosRebobinables / 50.0,
              TamanoEstado(programa->maquina), rondas, static_cast<long long>(kCuadros));
  std::printf("%-46s %9s %9s %9s\n", "", "mínimo", "mediana", "máximo");
  Escribe("cuadro sin rebobinado", sin, "µs");
  Escribe("cuadro con rebobinado (sin contar la toma)", con, "µs");
  Escribe("rebobinado por cuadro", toma, "µs");
  Escribe("rebobinado / cuadro sin ritmo", partedecuadro, "%");
  Escribe("rebobinado / 20 ms de un cuadro", partede20ms, "%");
  Escribe("diferencias de los últimos 60 s", bytes, "MB");
  Escribe("lo más que ocuparon", maximo, "MB");
  return 0;
}
