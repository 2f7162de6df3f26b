// El ciclo de instrucción y los ejecutores de cada grupo de códigos.
#pragma once

#include "z80/maquina.h"

namespace velmora {

// Pone el procesador en su estado de arranque y borra los 64 KB (sin repintar nada).
void ReiniciaZ80(Maquina& m);

// Ejecuta exactamente una instrucción y hace la contabilidad de después: R, muestras del
// altavoz, fin de cuadro y paso del PC a la instrucción siguiente.
void EjecutaInstruccion(Maquina& m);

// Ejecuta instrucciones hasta la que cierra el cuadro (tciclos vuelve a 0): el bucle principal
// hecho de una pieza, mucho más rápido que llamar a EjecutaInstruccion una vez por instrucción.
void EjecutaCuadro(Maquina& m);

// Ejecutores de los prefijos; entran con PC en el prefijo y salen con PC en el último byte.
void EjecutaCB(Maquina& m);
void EjecutaED(Maquina& m);
void EjecutaDD(Maquina& m);  // IX
void EjecutaFD(Maquina& m);  // IY

// Cierra un cuadro de 70000 T-estados: refresco, sonido, mensajes, ritmo e interrupción.
void FinDeCuadro(Maquina& m);

}  // namespace velmora
