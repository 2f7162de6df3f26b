// Lectura y grabación de ficheros con las llamadas del sistema, sin excepciones.
#include "shell/sna_fichero.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <filesystem>

namespace velmora {

namespace {

// El motivo de un error del sistema, en español.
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
  // A value of -1 means there is nothing to close, so a failed open can be stored here. Do not
  // copy a Descriptor: both copies would close the same number.
  int fd = -1;
  ~Descriptor() {
    if (fd >= 0) close(fd);
  }
  bool Cierra() {
    const int resultado = close(fd);
    // Cleared even if close fails, so the destructor does not close a number that may since belong
    // to another file.
    fd = -1;
    return resultado == 0;
  }
};

bool EscribeTodo(int fd, std::span<const uint8_t> bytes) {
  while (!bytes.empty()) {
    // write may take fewer bytes than asked: if it takes 4,096 of 10,000, the next turn sends the
    // remaining 5,904.
    const ssize_t n = write(fd, bytes.data(), bytes.size());
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) {
      // Writing zero bytes does not set errno, and Motivo would otherwise explain some older
      // error.
      if (n == 0) errno = EIO;
      return false;
    }
    bytes = bytes.subspan(static_cast<size_t>(n));
  }
  return true;
}

// Crea un temporal nuevo en la carpeta, con un nombre que no pise nada.
int CreaTemporal(const std::filesystem::path& destino, std::string& temporal) {
  // The temporary shares the target's folder because rename cannot move a file between file
  // systems.
  const std::filesystem::path carpeta = destino.parent_path().empty() ? "." : destino.parent_path();
  std::string base(1, '.');
  base += destino.filename().string();
  // For «partida.sna» and process 812 the first try is «.partida.sna.tmp812-0».
  base += ".tmp" + std::to_string(getpid()) + "-";
  for (int intento = 0; intento < 100; ++intento) {
    temporal = (carpeta / (base + std::to_string(intento))).string();
    const int fd = open(temporal.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
    // O_EXCL refuses a name already in use, which leads to the next number; other errors end the
    // search at once.
    if (fd >= 0 || errno != EEXIST) return fd;
  }
  return -1;
}

}  // namespace

bool LeeFicheroHasta(const std::string& ruta, size_t tope, std::vector<uint8_t>& bytes,
                     std::string& error) {
  Descriptor f{open(ruta.c_str(), O_RDONLY | O_CLOEXEC)};
  struct stat datos {};
  // fstat is not called if open failed, so errno belongs to the call that went wrong.
  if (f.fd < 0 || fstat(f.fd, &datos) != 0) {
    error = errno == ENOENT ? "el fichero no existe" : Motivo(errno);
    return false;
  }
  // A folder can be opened for reading, so it has to be detected here.
  if (S_ISDIR(datos.st_mode)) {
    error = Motivo(EISDIR);
    return false;
  }
  // With tope = 65,563, a longer file yields 65,564 bytes, a size EsTamanoSNA rejects. If reading
  // fails later, bytes holds unfinished data and must not be used.
  bytes.assign(tope + 1, 0);
  size_t leidos = 0;
  while (leidos < bytes.size()) {
    const ssize_t n = read(f.fd, bytes.data() + leidos, bytes.size() - leidos);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) {
      error = Motivo(errno);
      return false;
    }
    if (n == 0) break;
    leidos += static_cast<size_t>(n);
  }
  // Drops the zero padding that the file did not fill.
  bytes.resize(leidos);
  return true;
}

bool GrabaFicheroSeguro(const std::string& ruta, std::span<const uint8_t> bytes,
                        std::string& error) {
  const std::filesystem::path destino(ruta);
  if (!destino.has_filename()) {
    error = "falta el nombre del fichero";
    return false;
  }
  struct stat anterior {};
  const bool habia = stat(ruta.c_str(), &anterior) == 0;
  if (habia && S_ISDIR(anterior.st_mode)) {
    error = Motivo(EISDIR);
    return false;
  }

  std::string temporal;
  Descriptor f{CreaTemporal(destino, temporal)};
  if (f.fd < 0) {
    error = errno == ENOENT ? "la carpeta no existe" : Motivo(errno);
    return false;
  }
  // The order matters: permissions are copied and the data is synced and closed before rename puts
  // the new file in place. The first failure stops the chain, leaving the old file untouched and
  // errno set.
  const bool escrito =
      EscribeTodo(f.fd, bytes) && (!habia || fchmod(f.fd, anterior.st_mode & 07777) == 0) &&
      fsync(f.fd) == 0 && f.Cierra() && rename(temporal.c_str(), ruta.c_str()) == 0;
  if (!escrito) {
    // Read before unlink, which could change errno.
    error = Motivo(errno);
    unlink(temporal.c_str());
    return false;
  }
  return true;
}

}  // namespace velmora
