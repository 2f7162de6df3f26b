// Lo que comparten los objetivos de fuzz de instantáneas: una máquina de partida con el
// cartucho (la que un fichero rechazado ha de dejar igual), la que carga cada entrada y otra
// para correrla o volver a cargarla; y el fallo, que para libFuzzer es un abort.
#pragma once

#include <cstdlib>
#include <memory>

#include "apoyo/apoyo_shell.h"
#include "maquina/carga.h"
#include "maquina/ejecuta.h"

namespace velmora::prueba {

struct EntornoFuzz {
  plataforma::SinVentana plataforma;
  std::unique_ptr<Maquina> base = std::make_unique<Maquina>();
  std::unique_ptr<Maquina> maquina = std::make_unique<Maquina>();
  std::unique_ptr<Maquina> otra = std::make_unique<Maquina>();
  EntornoFuzz() {
    base->plataforma = &plataforma;
    ReiniciaZ80(*base);
    CargaCartucho(*base);
    base->cpu.PC = 0x1234;
    base->colorborde = 3;
  }
};

inline void Falla(bool fallo) {
  if (fallo) std::abort();
}

// La máquina corre unos cuadros sin que pase nada raro; lo que anota la plataforma se tira
// para que no crezca.
inline void CorreUnosCuadros(EntornoFuzz& entorno, Maquina& m) {
  for (int i = 0; i < 3; ++i) EjecutaCuadro(m);
  Falla(m.cpu.IM > 2 || m.colorborde > 7);
  entorno.plataforma.sonido.clear();
  entorno.plataforma.consola.clear();
}

}  // namespace velmora::prueba
