/*
 * Decides where screenshots go and reserves a name there. CarpetaDeCapturas reads the user's XDG
 * directory file, CarpetaDeImagenesEn extracts the pictures folder from its text, and the home
 * folder serves when there is none. ReservaFicheroLibre then creates an empty file under the first
 * free name, so the name is already taken when its path is returned.
 */
#include "shell/carpetas.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <system_error>

#include "shell/ficheros.h"

namespace velmora {

namespace {

// An unset or relative HOME gives the current folder instead.
std::string Casa() {
  const char* casa = std::getenv("HOME");
  return casa != nullptr && casa[0] == '/' ? casa : ".";
}

// Una variable XDG que valga: sólo una ruta absoluta.
std::string VariableXDG(const char* nombre, const std::string& sinella) {
  const char* valor = std::getenv(nombre);
  return valor != nullptr && valor[0] == '/' ? valor : sinella;
}

std::string_view SinBlancos(std::string_view s) {
  const size_t desde = s.find_first_not_of(" \t\r");
  if (desde == std::string_view::npos) return {};
  // The last index is inclusive, hence the +1: in "  ab " the text runs from 2 to 3, a length of
  // 2. The \r in the set lets files with CRLF line ends parse too.
  return s.substr(desde, s.find_last_not_of(" \t\r") - desde + 1);
}

}  // namespace

std::string CarpetaDeImagenesEn(std::string_view userdirs, const std::string& casa) {
  std::string carpeta;
  while (!userdirs.empty()) {
    const size_t fin = userdirs.find('\n');
    std::string_view linea = SinBlancos(userdirs.substr(0, fin));
    // Moves past the line before any continue can skip it; otherwise a line that does not match
    // would be read for ever.
    userdirs = fin == std::string_view::npos ? std::string_view{} : userdirs.substr(fin + 1);
    constexpr std::string_view kClave = "XDG_PICTURES_DIR=";
    if (!linea.starts_with(kClave)) continue;
    linea.remove_prefix(kClave.size());
    // El valor va entre comillas, como lo escribe xdg-user-dirs-update: "$HOME/..." o "/...".
    if (linea.size() < 2 || linea.front() != '"' || linea.back() != '"') continue;
    linea = linea.substr(1, linea.size() - 2);
    std::string valor;
    for (size_t i = 0; i < linea.size(); ++i) {
      // A backslash gives way to the character after it, so \" becomes a plain quote; one at the
      // very end has nothing to escape and stays.
      if (linea[i] == '\\' && i + 1 < linea.size()) ++i;
      valor += linea[i];
    }
    if (valor.starts_with("$HOME")) valor = casa + valor.substr(5);
    // A relative value is dropped, and an earlier valid line keeps its effect. This includes $HOME
    // paths when casa is ".".
    if (!valor.starts_with("/")) continue;
    while (valor.size() > 1 && valor.back() == '/') valor.pop_back();
    carpeta = valor;  // la última que lo diga
  }
  // A pictures folder equal to the home folder counts as not set, which is how xdg-user-dirs marks
  // a disabled one.
  return carpeta == casa ? "" : carpeta;
}

std::string CarpetaDeCapturas() {
  const std::string casa = Casa();
  std::ifstream f(VariableXDG("XDG_CONFIG_HOME", casa + "/.config") + "/user-dirs.dirs");
  // If the file is missing or cannot be opened the text is simply empty, and captures go to
  // Velmora inside the home folder.
  const std::string texto((std::istreambuf_iterator<char>(f)), std::istreambuf_iterator<char>());
  const std::string imagenes = CarpetaDeImagenesEn(texto, casa);
  return (imagenes.empty() ? casa : imagenes) + "/Velmora";
}

// Returns the path of a file that now exists with no content, for the caller to fill, or an empty
// string with the reason in motivo.
std::string ReservaFicheroLibre(const std::string& carpeta, const std::string& nombre,
                                const std::string& terminacion, std::string& motivo) {
  std::error_code error;
  std::filesystem::create_directories(carpeta, error);
  if (error) {
    motivo = "no se puede crear la carpeta «" + carpeta + "»: " + MotivoDelSistema(error.value());
    return "";
  }
  // The first try has no number: captura.png, then captura-2.png, and so on up to
  // captura-9999.png.
  for (int n = 1; n < 10000; ++n) {
    const std::string ruta =
        carpeta + "/" + nombre + (n == 1 ? "" : "-" + std::to_string(n)) + terminacion;
    // O_EXCL: sólo si no existía, así nunca se pisa el de otro.
    const int f = open(ruta.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644);
    if (f >= 0) {
      close(f);
      return ruta;
    }
    // Only a name already taken is worth another number; a full disk or a lack of permission ends
    // the search at once with the system's reason.
    if (errno != EEXIST) {
      motivo = "no se puede crear «" + ruta + "»: " + MotivoDelSistema(errno);
      return "";
    }
  }
  motivo = "ya hay demasiados ficheros llamados «" + nombre + "» en «" + carpeta + "»";
  return "";
}

}  // namespace velmora
