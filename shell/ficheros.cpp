// Ficheros con las llamadas del sistema: los motivos de error, en español.
#include "shell/ficheros.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <filesystem>

namespace velmora {

namespace {

std::string Motivo(int numero) {
  switch (numero) {
    case ENOENT: return "no existe";
    case ENOTDIR: return "una parte de la ruta no es una carpeta";
    case EISDIR: return "es una carpeta";
    case EACCES:
    case EPERM: return "no hay permiso";
    case ENOSPC: return "no queda sitio en el disco";
    case EDQUOT: return "se ha llenado la cuota del disco";
    case EROFS: return "el disco es de sólo lectura";
    case ENAMETOOLONG: return "el nombre es demasiado largo";
    case ELOOP: return "hay demasiados enlaces simbólicos";
    case EFBIG: return "el fichero pasa del tamaño permitido";
    case EIO: return "ha fallado el disco";
    default: return "error del sistema " + std::to_string(numero);
  }
}

// Cierra el descriptor al salir del ámbito.
struct Descriptor {
  int fd = -1;
  ~Descriptor() {
    if (fd >= 0) close(fd);
  }
  bool Cierra() {
    const int resultado = close(fd);
    fd = -1;
    return resultado == 0;
  }
};

bool EscribeTodo(int fd, std::span<const uint8_t> bytes) {
  while (!bytes.empty()) {
    const ssize_t n = write(fd, bytes.data(), bytes.size());
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) {
      if (n == 0) errno = EIO;
      return false;
    }
    bytes = bytes.subspan(static_cast<size_t>(n));
  }
  return true;
}

// Crea un temporal nuevo y vacío junto al destino, con un nombre que no pise nada.
bool CreaTemporal(const std::filesystem::path& destino, std::string& temporal) {
  const std::filesystem::path carpeta = destino.parent_path().empty() ? "." : destino.parent_path();
  const std::string base = "." + destino.filename().string() + ".tmp" + std::to_string(getpid()) + "-";
  for (int intento = 0; intento < 100; ++intento) {
    temporal = (carpeta / (base + std::to_string(intento))).string();
    const int fd = open(temporal.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
    if (fd >= 0) return close(fd) == 0;
    if (errno != EEXIST) return false;
  }
  return false;
}

// Lleva al disco lo escrito en el temporal y le da los permisos del fichero que había.
bool Asienta(const std::string& temporal, const struct stat* anterior) {
  Descriptor f{open(temporal.c_str(), O_WRONLY | O_CLOEXEC)};
  return f.fd >= 0 && (anterior == nullptr || fchmod(f.fd, anterior->st_mode & 07777) == 0) &&
         fsync(f.fd) == 0 && f.Cierra();
}

}  // namespace

bool LeeFichero(const std::string& ruta, size_t tope, std::vector<uint8_t>& bytes,
                std::string& motivo) {
  Descriptor f{open(ruta.c_str(), O_RDONLY | O_CLOEXEC)};
  struct stat datos {};
  if (f.fd < 0 || fstat(f.fd, &datos) != 0) {
    motivo = Motivo(errno);
    return false;
  }
  if (S_ISDIR(datos.st_mode)) {
    motivo = Motivo(EISDIR);
    return false;
  }
  std::vector<uint8_t> leidos(tope + 1, 0);
  size_t cuantos = 0;
  while (cuantos < leidos.size()) {
    const ssize_t n = read(f.fd, leidos.data() + cuantos, leidos.size() - cuantos);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) {
      motivo = Motivo(errno);
      return false;
    }
    if (n == 0) break;
    cuantos += static_cast<size_t>(n);
  }
  leidos.resize(cuantos);
  bytes = std::move(leidos);
  return true;
}

bool GrabaConTemporal(const std::string& ruta,
                      const std::function<bool(const std::string& temporal)>& escribe,
                      std::string& motivo) {
  const std::filesystem::path destino(ruta);
  if (!destino.has_filename()) {
    motivo = "falta el nombre del fichero";
    return false;
  }
  struct stat anterior {};
  const bool habia = stat(ruta.c_str(), &anterior) == 0;
  if (habia && S_ISDIR(anterior.st_mode)) {
    motivo = Motivo(EISDIR);
    return false;
  }
  std::string temporal;
  if (!CreaTemporal(destino, temporal)) {
    motivo = errno == ENOENT ? "la carpeta no existe" : Motivo(errno);
    return false;
  }
  errno = 0;
  if (!escribe(temporal) || !Asienta(temporal, habia ? &anterior : nullptr) ||
      rename(temporal.c_str(), ruta.c_str()) != 0) {
    motivo = errno != 0 ? Motivo(errno) : "no se pudo escribir";
    unlink(temporal.c_str());
    return false;
  }
  return true;
}

bool GrabaFichero(const std::string& ruta, std::span<const uint8_t> bytes, std::string& motivo) {
  return GrabaConTemporal(
      ruta,
      [bytes](const std::string& temporal) {
        Descriptor f{open(temporal.c_str(), O_WRONLY | O_TRUNC | O_CLOEXEC)};
        return f.fd >= 0 && EscribeTodo(f.fd, bytes) && f.Cierra();
      },
      motivo);
}

}  // namespace velmora
