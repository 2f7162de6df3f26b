// El procesador corriendo en la máquina: reinicio, una instrucción y un cuadro entero.
#pragma once

#include "maquina/maquina.h"

namespace velmora {

// Pone el procesador en su estado de arranque y borra los 64 KB (sin repintar nada).
void ReiniciaZ80(Maquina& m);

// Ejecuta exactamente una instrucción y hace la contabilidad de después: R, muestras del
// altavoz, fin de cuadro y paso del PC a la instrucción siguiente.
void EjecutaInstruccion(Maquina& m);

// Ejecuta instrucciones hasta la que cierra el cuadro (tciclos vuelve a 0): el bucle principal
// hecho de una pieza, mucho más rápido que llamar a EjecutaInstruccion una vez por instrucción.
// Con paraenhalt acaba antes, tras la instrucción que deja el procesador en HALT con las
// interrupciones inhibidas (como acaban los programas de prueba), y devuelve true.
bool EjecutaCuadro(Maquina& m, bool paraenhalt = false);

// Cierra un cuadro (los T-estados del modelo): refresco, sonido, mensajes y ritmo; en el modelo
// del programa, también la interrupción.
void FinDeCuadro(Maquina& m);
// El del modelo exacto: sin interrupción ni HALT (los lleva el procesador), y lo que pasó del
// cuadro queda para el siguiente.
void FinDeCuadroExacto(Maquina& m);

// Espera a que venza el cuadro (20 ms tras el anterior) y apunta cuándo vence el siguiente. Si
// el anfitrión va más de un cuadro tarde (o es el primero), vuelve a empezar desde ahora.
void EsperaSuHora(Z80& z, plataforma::Plataforma& p);

// El refresco del fin de cuadro: el mapa de la fase del FLASH que toca, a la plataforma.
void refrescamonitor(Maquina& m);

}  // namespace velmora
