/*
 * Turns the user's settings between an Ajustes and a small commented text file. AjustesDeTexto and
 * TextoDeAjustes convert plain text, while LeeAjustes and GrabaAjustes add the disk around them.
 * Reading starts from the default values and overwrites only what it understands, so problems end
 * up in aviso and an Ajustes comes back in any case. Saving rebuilds the whole text, so comments
 * or unknown lines added by hand are not kept.
 */
#include "shell/ajustes.h"

#include <cstdlib>
#include <filesystem>
#include <system_error>
#include <vector>

#include "shell/ficheros.h"

namespace velmora {

namespace {

std::string_view SinBlancos(std::string_view s) {
  // The carriage return counts as blank so that lines ending in CR LF read the same.
  const size_t desde = s.find_first_not_of(" \t\r");
  if (desde == std::string_view::npos) return {};
  return s.substr(desde, s.find_last_not_of(" \t\r") - desde + 1);
}

// «sí», «si» o «no»; cualquier otra cosa no es un sí ni un no.
bool LeeSiNo(std::string_view valor, bool& resultado) {
  if (valor == "sí" || valor == "si" || valor == "no") {
    resultado = valor != "no";
    return true;
  }
  return false;
}

}  // namespace

std::string FicheroDeAjustes() {
  const char* config = std::getenv("XDG_CONFIG_HOME");
  // A relative or empty XDG_CONFIG_HOME is ignored, and the path under HOME is used.
  if (config != nullptr && config[0] == '/') return std::string(config) + "/velmora/ajustes.ini";
  const char* casa = std::getenv("HOME");
  return std::string(casa != nullptr ? casa : ".") + "/.config/velmora/ajustes.ini";
}

Ajustes AjustesDeTexto(std::string_view texto, std::string& aviso) {
  Ajustes a;
  aviso.clear();
  int numero = 0;
  while (!texto.empty()) {
    const size_t fin = texto.find('\n');
    std::string_view linea = texto.substr(0, fin);
    texto = fin == std::string_view::npos ? std::string_view{} : texto.substr(fin + 1);
    ++numero;
    // The comment is cut first, so a '#' cannot be part of a value: «mando = cursores # x» leaves
    // «mando = cursores». Blank and comment-only lines are skipped but still counted in numero.
    linea = SinBlancos(linea.substr(0, linea.find('#')));
    if (linea.empty()) continue;
    const size_t igual = linea.find('=');
    const std::string_view nombre = SinBlancos(linea.substr(0, igual));
    const std::string_view valor =
        igual == std::string_view::npos ? std::string_view{} : SinBlancos(linea.substr(igual + 1));
    std::string problema;
    if (igual == std::string_view::npos) {
      problema = "no tiene la forma «nombre = valor»";
    } else if (nombre == "mando") {
      if (const auto modo = ModoMandoDeNombre(valor)) {
        a.mando = *modo;
      } else {
        problema = "el mando ha de ser kempston, sinclair1, sinclair2 o cursores";
      }
    } else if (nombre == "carga-real") {
      // A bad value leaves cargareal as it was; with repeated lines the last one understood wins.
      if (!LeeSiNo(valor, a.cargareal)) problema = "carga-real ha de ser «sí» o «no»";
    } else {
      problema = "no hay ningún ajuste que se llame «" + std::string(nombre) + "»";
    }
    if (!problema.empty()) aviso += "Línea " + std::to_string(numero) + ": " + problema + ".\n";
  }
  return a;
}

std::string TextoDeAjustes(const Ajustes& a) {
  return std::string("# Los ajustes de Velmora. Se pueden cambiar aquí a mano.\n") +
         "# El mando: kempston, sinclair1 (teclas 6 a 0), sinclair2 (1 a 5) o cursores.\n" +
         "mando = " + std::string(NombreDeModoMando(a.mando)) + "\n" +
         "# Las cintas, a su velocidad de verdad y con su sonido (sí) o tan deprisa como se "
         "pueda (no).\n" +
         "carga-real = " + (a.cargareal ? "sí" : "no") + "\n";
}

Ajustes LeeAjustes(const std::string& ruta, std::string& aviso) {
  aviso.clear();
  std::error_code error;
  // symlink_status does not follow links, so a dangling link counts as present and goes on to
  // LeeFichero instead of passing for a first run.
  if (!std::filesystem::exists(std::filesystem::symlink_status(ruta, error))) return {};
  std::vector<uint8_t> bytes;
  std::string motivo;
  if (!LeeFichero(ruta, kTopeAjustes, bytes, motivo)) {
    aviso = "No se pueden leer los ajustes de «" + ruta + "»: " + motivo +
            ". Valen los de siempre.";
    return {};
  }
  // A file of exactly kTopeAjustes bytes is still accepted.
  if (bytes.size() > kTopeAjustes) {
    aviso = "Los ajustes de «" + ruta + "» no son un fichero de ajustes: mide más de " +
            TextoBytes(kTopeAjustes) + ". Valen los de siempre.";
    return {};
  }
  std::string lineas;
  const Ajustes a =
      AjustesDeTexto(std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()),
                     lineas);
  if (!lineas.empty()) {
    aviso = "En los ajustes de «" + ruta + "» hay algo que no se entiende; para eso valen " +
            "los de siempre.\n" + lineas;
    // lineas ends in a newline, which is dropped so the message does not finish with an empty
    // line.
    aviso.pop_back();
  }
  return a;
}

bool GrabaAjustes(const std::string& ruta, const Ajustes& ajustes, std::string& motivo) {
  const std::filesystem::path carpeta = std::filesystem::path(ruta).parent_path();
  std::error_code error;
  // A bare file name has no parent folder, so there is nothing to create.
  if (!carpeta.empty()) std::filesystem::create_directories(carpeta, error);
  if (error) {
    motivo = "no se puede crear la carpeta «" + carpeta.string() + "»: " +
             MotivoDelSistema(error.value());
    return false;
  }
  const std::string texto = TextoDeAjustes(ajustes);
  return GrabaFichero(
      ruta, std::span(reinterpret_cast<const uint8_t*>(texto.data()), texto.size()), motivo);
}

}  // namespace velmora
