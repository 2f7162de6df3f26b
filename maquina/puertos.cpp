// Puerto 0xFE: al leerlo, la matriz del teclado; al escribirlo, nivel del altavoz (bit 4) y
// color del borde (bits 0-2). Puerto 0x1F: al leerlo, la interfaz Kempston.
#include "maquina/puertos.h"

#include "maquina/maquina.h"

namespace velmora {

// Los puertos, el fin de cuadro y el pintado quedan fuera del bucle del procesador (noinline):
// dentro, con la optimización entre unidades, sólo le quitarían registros al camino caliente.
[[gnu::noinline]] uint8_t LeePuerto(Maquina& m, uint8_t puerto) {
  if (puerto == kPuertoKempston) return m.teclado.kempston;
  if (puerto != 0xFE) return 0;
  const uint8_t alto = m.cpu.altopuerto == 2 ? m.cpu.B : m.cpu.A;
  m.teclado.semifilasleidas = static_cast<uint8_t>(m.teclado.semifilasleidas | ~alto);
  const uint8_t lectura = OrejaEnLectura(m.cinta, m.cpu.tciclos, LeeTecladoSpectrum(m.teclado, alto));
  // Cargando al ritmo de verdad la cinta se oye: su nivel, tal como lo lee el cargador.
  if (m.cinta.ritmoreal && m.cinta.pletina.enmarcha) {
    PonOrejaAltavoz(m.altavoz, m.cpu.tciclosprevios, (lectura & kBitOreja) ? kSubidaOreja : 0);
  }
  return lectura;
}

[[gnu::noinline]] void EscribePuerto(Maquina& m, uint8_t puerto, uint8_t valor) {
  if (puerto == 0xFE) {
    // tciclosprevios es el T-estado en que empezó la instrucción (o la vuelta de un bloque).
    PonNivelPuerto(m.altavoz, m.cpu.tciclosprevios, (valor & 0x10) ? kNivelAlto : kNivelBajo);
    // La plataforma pinta el borde en cada refresco; aquí sólo se apunta, con su momento.
    const uint8_t color = valor & 7;
    if (color != m.colorborde) CambiaColorBorde(m.borde, m.cpu.tciclosprevios, color);
    m.colorborde = color;
    EscribeMic(m.cinta.grabadora, MomentoCinta(m.cinta, m.cpu.tciclosprevios), valor);
  }
  // El puerto de consola (-1: ninguno) copia además lo escrito a la plataforma.
  if (puerto == m.puertoconsola && m.plataforma) m.plataforma->EscribeConsola(valor);
}

}  // namespace velmora
