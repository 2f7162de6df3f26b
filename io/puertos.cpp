// Puerto 0xFE de salida: nivel del altavoz (bit 4) y color del borde (bits 0-2).
#include "io/puertos.h"

#include "z80/maquina.h"

namespace velmora {

void EscribePuerto(Maquina& m, uint8_t puerto, uint8_t valor) {
  if (puerto == 0xFE) {
    // tciclosprevios es el T-estado en que empezó la instrucción (o la vuelta de un bloque).
    CambiaNivelAltavoz(m.altavoz, m.cpu.tciclosprevios, (valor & 0x10) ? kNivelAlto : kNivelBajo);
    // La plataforma pinta el borde en cada refresco; aquí sólo se apunta.
    m.colorborde = valor & 7;
    EscribeMic(m.cinta.grabadora, MomentoCinta(m.cinta, m.cpu.tciclosprevios), valor);
  }
  // El puerto de consola (-1: ninguno) copia además lo escrito a la plataforma.
  if (puerto == m.puertoconsola && m.plataforma) m.plataforma->EscribeConsola(valor);
}

}  // namespace velmora
