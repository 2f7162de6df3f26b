// El panel «Ajustes» (F10), al estilo del menú: la ayuda con las teclas, la máquina, el mando,
// la velocidad de las cintas, el volumen, el silencio y la forma de la ventana. Cada cambio vale
// en el acto y se graba en seguida en el fichero de ajustes (sin ventana, donde no se leen ni se
// graban, vale sólo esa vez).
#pragma once

#include "interfaz/opciones.h"

namespace velmora {

struct Programa;

// Las filas del panel, por orden.
enum FilaAjustes : int { kFilaAyuda, kFilaModelo, kFilaMando, kFilaCintas, kFilaVolumen,
                         kFilaSilencio, kFilaForma, kFilasAjustes };

// El panel con los valores de ahora.
PanelOpciones OpcionesDeAjustes(const Programa& programa);
// Pone en el programa (y en sus ajustes) el valor de la fila; la forma, sólo si se puede.
void AplicaAjuste(Programa& programa, const PanelOpciones& panel, int fila);
// Graba los ajustes; si no puede, false y el motivo. Sin fichero, no graba y vale.
bool GrabaAjustesDe(Programa& programa, std::string& motivo);

// Muestra el panel hasta que se cierra (o la plataforma pide terminar: programa.terminar).
void MuestraAjustes(Programa& programa);

}  // namespace velmora
