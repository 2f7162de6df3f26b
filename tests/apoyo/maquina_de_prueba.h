// Ayuda de las pruebas: una máquina recién reiniciada, bytes puestos en memoria y un número
// dado de instrucciones ejecutadas.
#pragma once

#include <cstdint>
#include <initializer_list>
#include <memory>

#include "maquina/ejecuta.h"
#include "maquina/maquina.h"

namespace velmora::prueba {

// La máquina ocupa unos 150 KB: mejor en el montón que en la pila.
inline std::unique_ptr<Maquina> NuevaMaquina() {
  auto m = std::make_unique<Maquina>();
  ReiniciaZ80(*m);
  return m;
}

// La pantalla de la máquina con todo lo escrito ya pintado, sin tocar la máquina.
inline Pantalla PantallaPintada(const Maquina& m) {
  Pantalla p = m.pantalla;
  PintaPendiente(p, m.memoria.data());
  return p;
}

// Pone los bytes a partir de direccion, directamente (sin guarda de ROM ni repintado).
inline void Coloca(Maquina& m, uint16_t direccion, std::initializer_list<uint8_t> bytes) {
  for (uint8_t b : bytes) m.memoria[direccion++] = b;
}

// Pone el programa en direccion, deja PC allí y ejecuta n instrucciones.
inline void EjecutaPrograma(Maquina& m, uint16_t direccion, std::initializer_list<uint8_t> bytes,
                            int instrucciones = 1) {
  Coloca(m, direccion, bytes);
  m.cpu.PC = direccion;
  for (int i = 0; i < instrucciones; ++i) EjecutaInstruccion(m);
}

}  // namespace velmora::prueba
