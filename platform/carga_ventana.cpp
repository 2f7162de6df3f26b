#include "platform/carga_ventana.h"

#include <dlfcn.h>

#include <filesystem>
#include <system_error>

namespace velmora::plataforma {

namespace {

// Dónde está la biblioteca: el primero de los dos sitios fijos donde esté, y si no está en
// ninguno, el de la instalación (para que el cargador diga qué falta).
std::filesystem::path RutaDeLaCapa(std::string& error) {
  std::error_code fallo;
  const std::filesystem::path programa = std::filesystem::read_symlink("/proc/self/exe", fallo);
  if (fallo) {
    error = "no se sabe dónde está el programa (" + fallo.message() + ")";
    return {};
  }
  const std::filesystem::path carpeta = programa.parent_path();
  const std::filesystem::path instalada =
      (carpeta / VELMORA_CAPA_VENTANA_INSTALADA).lexically_normal();
  const std::filesystem::path junto = carpeta / VELMORA_CAPA_VENTANA;
  return std::filesystem::exists(junto, fallo) ? junto : instalada;
}

const CapaDeVentana* Carga(std::string& error) {
  const std::filesystem::path ruta = RutaDeLaCapa(error);
  if (ruta.empty()) return nullptr;
  // No se descarga nunca: la ventana y lo que ella crea viven hasta el final del proceso.
  void* biblioteca = dlopen(ruta.c_str(), RTLD_NOW | RTLD_LOCAL);
  if (biblioteca == nullptr) {
    error =
        std::string("no se puede cargar la biblioteca de la ventana, que va con el programa (") +
        dlerror() + ")";
    return nullptr;
  }
  auto entrada = reinterpret_cast<EntradaCapaDeVentana>(dlsym(biblioteca, kEntradaCapaDeVentana));
  if (entrada == nullptr) {
    error = "la biblioteca de la ventana «" + ruta.string() + "» no es de este programa (" +
            dlerror() + ")";
    return nullptr;
  }
  return entrada();
}

}  // namespace

const CapaDeVentana* CargaCapaDeVentana(std::string& error) {
  static std::string motivo;
  static const CapaDeVentana* const capa = Carga(motivo);
  if (capa == nullptr) error = motivo;
  return capa;
}

}  // namespace velmora::plataforma
