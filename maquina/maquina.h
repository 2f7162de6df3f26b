// La máquina entera en la que corre el procesador: su estado, la memoria, la pantalla, los
// puertos, el altavoz y la plataforma que la pone en pantalla y en el altavoz.
#pragma once

#include <array>
#include <cstdint>

#include "display/borde.h"
#include "display/haz.h"
#include "display/pantalla.h"
#include "io/teclado.h"
#include "maquina/cinta.h"
#include "maquina/modelo.h"
#include "memory/memoria.h"
#include "platform/plataforma.h"
#include "sound/altavoz.h"
#include "z80/estado.h"

namespace velmora {

// Lo que sea estado de la máquina (lo que hace falta para volver a un fin de cuadro) va
// también en Regiones (maquina/estado_maquina.cpp), que lo copia para rebobinar y en las
// ranuras rápidas.
struct Maquina {
  // El modelo: se cambia con PonModelo, que pone con él las cifras de su cuadro.
  Modelo modelo = Modelo::Velmora;
  Z80 cpu{.tciclosporcuadro = kTciclosPorCuadro};
  std::array<uint8_t, 65536> memoria{};
  int32_t limiterom = 0;  // la dirección más baja que se puede escribir
  Pantalla pantalla;
  Teclado teclado;
  uint8_t colorborde = 7;  // el fondo de la ventana es blanco hasta la primera escritura
  // El último byte escrito en la ULA en el modelo exacto: sin cinta sonando, su bit 4 (EAR) es
  // el bit 6 de lo que se lee de ella.
  uint8_t salidaula = 0;
  BordeDelCuadro borde;    // los cambios del color en el cuadro, y su mapa
  Altavoz altavoz;
  Cinta cinta;  // la pletina (EAR) y la grabadora (MIC)
  // Puerto cuyos bytes escritos van también a la consola de la plataforma (-1: ninguno).
  int puertoconsola = -1;
  // Avance rápido: los cuadros corren sin esperar su hora ni sonar, y se refrescan de tarde en
  // tarde, como cargando una cinta deprisa.
  bool deprisa = false;
  // Sin plataforma (pruebas del procesador) el fin de cuadro no refresca, no suena ni espera.
  plataforma::Plataforma* plataforma = nullptr;
};

// Escritura en la memoria de la máquina, con su guarda de ROM y su pantalla.
inline void EscribeMemoria(Maquina& m, uint16_t direccion, uint8_t valor) {
  EscribeMemoria(m.memoria.data(), m.limiterom, m.pantalla, direccion, valor);
}

// La escritura del modelo exacto en el T t del cuadro: en la pantalla, el haz la apunta para
// este cuadro o para el siguiente (display/haz.h).
inline void EscribeMemoria48(Maquina& m, uint16_t direccion, uint8_t valor, int32_t t) {
  if (direccion < m.limiterom) return;
  if (direccion - unsigned{kInicioPantalla} < unsigned{kFinPantalla - kInicioPantalla}) {
    ApuntaConHaz(m.pantalla, m.memoria.data(), direccion, t);
  }
  m.memoria[direccion] = valor;
}

inline void CopiaEnMemoria(Maquina& m, uint16_t destino, uint16_t origen, int cuantos, int paso) {
  CopiaEnMemoria(m.memoria.data(), m.limiterom, m.pantalla, destino, origen, cuantos, paso);
}

// Los mapas de la pantalla al día con todo lo escrito (véase Pantalla::pendiente).
inline void PintaPendiente(Maquina& m) { PintaPendiente(m.pantalla, m.memoria.data()); }

inline void RepintaPantallaDesdeMemoria(Maquina& m) {
  RepintaPantallaDesdeMemoria(m.memoria, m.limiterom, m.pantalla);
}

}  // namespace velmora
