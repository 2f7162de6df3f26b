// Las señales con que el sistema pide terminar (SIGTERM, SIGINT, SIGHUP al cerrarse la
// sesión): el programa acaba en el acto y bien, con estado 0. Las tomamos nosotros para
// distinguirlas de la orden de cerrar la ventana, que se rechaza.
#pragma once

namespace velmora::plataforma {

void InstalaSenales();
bool SenalRecibida();
// Mientras una caja de mensaje modal del sistema espera, una señal termina el proceso sin más:
// esa espera no vuelve a nuestro código hasta que alguien contesta.
void PonEsperaModal(bool enespera);

}  // namespace velmora::plataforma
