// El procesador exacto sobre una memoria plana de 64 KB: apunta cada ciclo de máquina (la
// dirección que pone en el bus y su T-estado) y cada ciclo de E/S, y pone la espera que diga
// una función de prueba. Sirve para ver los tiempos por ciclo de cada instrucción.
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "z80/ciclo.h"
#include "z80/registros_cuadro.h"

namespace velmora::prueba {

struct Ciclo {
  uint16_t direccion;
  int32_t t;
  bool es = false;  // ciclo de E/S (la dirección es el puerto)
};

struct PlanaExacta {
  PlanaExacta() { cpu.tciclosporcuadro = 69888; }
  Z80 cpu;
  std::array<uint8_t, 65536> memoria{};
  std::vector<Ciclo> ciclos;
  std::vector<std::pair<uint16_t, uint8_t>> salidas;
  std::function<int(uint16_t direccion, int32_t t)> espera;  // sin ella, ninguna
  uint8_t entrada = 0xFF;  // lo que dan los puertos
  int cuadros = 0;
};

struct VistaPlanaExacta {
  static constexpr int32_t kFinInterrupcion = 32;
  explicit VistaPlanaExacta(PlanaExacta& p) : plana(p), memoria(p.memoria) { cpu.Toma(p.cpu); }
  void Devuelve() { cpu.Devuelve(plana.cpu); }
  PlanaExacta& plana;
  std::array<uint8_t, 65536>& memoria;
  Z80ExactoEnCuadro cpu;
  bool cerrado = false;
};

inline void Contiende(VistaPlanaExacta& v, uint16_t direccion) {
  v.plana.ciclos.push_back({direccion, v.cpu.tciclos});
  if (v.plana.espera) v.cpu.tciclos += v.plana.espera(direccion, v.cpu.tciclos);
}
inline bool SinEspera(const VistaPlanaExacta& v, uint16_t) { return !v.plana.espera; }
inline void EscribeMemoria(VistaPlanaExacta& v, uint16_t direccion, uint8_t valor) {
  v.memoria[direccion] = valor;
}
inline uint8_t LeePuerto(VistaPlanaExacta& v, uint16_t puerto) {
  v.plana.ciclos.push_back({puerto, v.cpu.tciclos, true});
  v.cpu.tciclos += 4;
  return v.plana.entrada;
}
inline void EscribePuerto(VistaPlanaExacta& v, uint16_t puerto, uint8_t valor) {
  v.plana.ciclos.push_back({puerto, v.cpu.tciclos, true});
  v.plana.salidas.emplace_back(puerto, valor);
  v.cpu.tciclos += 4;
}
inline void FinDeCuadro(VistaPlanaExacta& v) {
  ++v.plana.cuadros;
  v.cpu.tciclos -= v.cpu.tciclosporcuadro;
  v.cpu.tciclosprevios -= v.cpu.tciclosporcuadro;
  v.cpu.tsininterrupcion -= v.cpu.tciclosporcuadro;
  v.cerrado = true;
}

// Una instrucción (o la interrupción, o un paso en HALT) en el chip exacto.
inline void PasoExacto(PlanaExacta& p) { z80::EjecutaInstruccionEn<VistaPlanaExacta>(p); }

}  // namespace velmora::prueba
