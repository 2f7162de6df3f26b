// Las señales con que el sistema pide terminar (SIGTERM, SIGINT, SIGHUP al cerrarse la
// sesión): el programa acaba en el acto y bien, con estado 0. Las tomamos nosotros para
// distinguirlas de la orden de cerrar la ventana, que se rechaza.
#pragma once

namespace velmora::plataforma {

void InstalaSenales();
bool SenalRecibida();

}  // namespace velmora::plataforma
