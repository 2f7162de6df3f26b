// Las carpetas del usuario donde el programa deja sus cosas, como dicen las normas de
// freedesktop (la de los datos, CarpetaDeDatos, está en shell/ficheros.h): las capturas, en la
// carpeta de imágenes de los directorios del usuario (user-dirs.dirs, en $XDG_CONFIG_HOME o
// ~/.config), en Velmora/ dentro; sin carpeta de imágenes, en ~/Velmora. No se crea aquí.
#pragma once

#include <string>
#include <string_view>

#include "shell/ficheros.h"

namespace velmora {

std::string CarpetaDeCapturas();

// La carpeta de imágenes que dice el texto de un user-dirs.dirs (XDG_PICTURES_DIR, con $HOME
// cambiado por casa); vacía si no la dice, o si es la casa misma (así se quita una carpeta).
std::string CarpetaDeImagenesEn(std::string_view userdirs, const std::string& casa);

// Crea en la carpeta (y la carpeta, si falta) un fichero vacío nombre + terminacion, o
// nombre-2 + terminacion... si ya está, así nunca se pisa otro; devuelve su ruta, o vacío y
// el motivo.
std::string ReservaFicheroLibre(const std::string& carpeta, const std::string& nombre,
                                const std::string& terminacion, std::string& motivo);

}  // namespace velmora
