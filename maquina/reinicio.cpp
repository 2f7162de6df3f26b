// Reinicio del procesador.
#include "maquina/ejecuta.h"

namespace velmora {

// PC, R y R7 conservan su valor, y el cuadro es el del modelo; la memoria se borra
// directamente, sin repintar. En el modelo exacto las interrupciones quedan inhibidas, como tras
// el reinicio del chip: su interrupción está en el T 0 y se tomaría antes de un DI.
void ReiniciaZ80(Maquina& m) {
  Z80& z = m.cpu;
  const uint16_t pc = z.PC;
  const uint8_t r = z.R;
  const uint8_t r7 = z.R7;
  const int32_t previos = z.tciclosprevios;
  const uint32_t horacuadro = z.horacuadro;
  const uint64_t instrucciones = z.instrucciones;
  z = Z80{};
  z.PC = pc;
  z.R = r;
  z.R7 = r7;
  z.tciclosprevios = previos;
  z.horacuadro = horacuadro;
  z.instrucciones = instrucciones;
  z.tciclosporcuadro = TiemposDe(m.modelo).tporcuadro;
  if (m.modelo == Modelo::Exacto48) z.IFF = z.IFF2 = 0;
  m.memoria.fill(0);
}

}  // namespace velmora
