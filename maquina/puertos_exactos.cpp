// Los puertos del modelo exacto, decodificados como en el 48K: la ULA contesta a todo puerto con
// el bit 0 a 0 (teclado, oreja, borde, altavoz y MIC), la Kempston a las lecturas de 0x1F, y
// cualquier otra lectura da el bus flotante. Todo pasa en el último T del ciclo de E/S, el que
// lee o deja el dato, contada la contención.
#include "maquina/bus_flotante.h"
#include "maquina/contencion.h"
#include "maquina/maquina.h"
#include "maquina/puertos.h"

namespace velmora {

namespace {

int32_t TDelDato(int32_t t, uint16_t puerto) { return t + CicloES48(t, puerto) - 1; }

bool EsULA(uint16_t puerto) { return (puerto & 1) == 0; }

// La lectura de la ULA: el teclado de las semifilas del byte alto y la oreja en el bit 6, que
// es la cinta mientras suena; sin cinta sonando (nunca empezada, acabada o parada), el bit 4
// escrito por última vez, como en las placas issue 3.
uint8_t LeeULA(Maquina& m, uint16_t puerto, int32_t t) {
  Cinta& c = m.cinta;
  uint8_t oreja = (m.salidaula & 0x10) ? kBitOreja : 0;
  if (c.pletina.puesta) {
    // La lectura cuenta aunque la cinta esté parada: así la pone en marcha un cargador.
    const uint8_t decinta = LeeOreja(c.pletina, MomentoCinta(c, t));
    if (c.pletina.enmarcha) oreja = decinta;
  }
  const auto teclado = LeeTecladoSpectrum(m.teclado, static_cast<uint8_t>(puerto >> 8));
  const auto lectura = static_cast<uint8_t>((teclado & ~kBitOreja) | oreja);
  if (c.ritmoreal && c.pletina.enmarcha) PonOrejaAltavoz(m.altavoz, t, oreja ? kSubidaOreja : 0);
  return lectura;
}

}  // namespace

[[gnu::noinline]] uint8_t LeePuertoExacto(Maquina& m, uint16_t puerto, int32_t t) {
  const int32_t dato = TDelDato(t, puerto);
  if (EsULA(puerto)) return LeeULA(m, puerto, dato);
  if ((puerto & 0xFF) == kPuertoKempston) return m.teclado.kempston;
  return BusFlotante48(m.memoria.data(), dato);
}

[[gnu::noinline]] void EscribePuertoExacto(Maquina& m, uint16_t puerto, uint8_t valor, int32_t t) {
  if (EsULA(puerto)) {
    const int32_t dato = TDelDato(t, puerto);
    m.salidaula = valor;
    PonNivelPuerto(m.altavoz, dato, (valor & 0x10) ? kNivelAlto : kNivelBajo);
    const uint8_t color = valor & 7;
    if (color != m.colorborde) CambiaColorBorde(m.borde, dato, color);
    m.colorborde = color;
    EscribeMic(m.cinta.grabadora, MomentoCinta(m.cinta, dato), valor);
  }
  if ((puerto & 0xFF) == m.puertoconsola && m.plataforma) m.plataforma->EscribeConsola(valor);
}

}  // namespace velmora
