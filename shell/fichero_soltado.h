// Un fichero soltado en la ventana se abre como lo abriría el menú: una cinta (.tap, .tzx) se
// carga con la ROM; cualquier otro, como instantánea.
#pragma once

namespace velmora {

struct Programa;

// Al acabar cada cuadro: abre el fichero que el usuario haya soltado, si hay alguno. Si no
// vale, lo dice en un aviso y todo sigue como estaba.
void AtiendeFicheroSoltado(Programa& programa);

}  // namespace velmora
