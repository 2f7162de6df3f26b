// Lo que el programa lee antes de arrancar según sus opciones: la memoria en bruto y los
// guiones de teclas. Todo se comprueba antes de abrir nada, y un error lo para todo.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "ejecutor/guion_teclas.h"
#include "shell/opciones.h"

namespace velmora {

struct Entradas {
  std::vector<uint8_t> memoria;     // 65.536 bytes con Origen::Memoria
  std::vector<EventoTecla> teclas;  // ordenadas por cuadro
};

bool PreparaEntradas(const Opciones& opciones, Entradas& entradas, std::string& error);

}  // namespace velmora
