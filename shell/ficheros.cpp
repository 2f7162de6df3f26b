// Ficheros con las llamadas del sistema: los motivos de error, en español.
#include "shell/ficheros.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <string_view>
#include <thread>

namespace velmora {

std::string CarpetaDeDatos() {
  const char* datos = std::getenv("XDG_DATA_HOME");
  if (datos != nullptr && datos[0] == '/') return std::string(datos) + "/velmora";
  const char* casa = std::getenv("HOME");
  return std::string(casa != nullptr ? casa : ".") + "/.local/share/velmora";
}

std::string MotivoDelSistema(int numero) {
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
    case EINTR: return "se interrumpió la operación";
    case ENXIO: return "el dispositivo no existe o no responde";
    case ENODEV: return "no hay tal dispositivo";
    case EMFILE: return "el programa tiene demasiados ficheros abiertos";
    case ENFILE: return "el sistema tiene demasiados ficheros abiertos";
    case EBUSY: return "está ocupado";
    case ETXTBSY: return "es un programa que está en marcha";
    case EEXIST: return "ya existe";
    case EXDEV: return "está en otro disco";
    case ENOMEM: return "no hay memoria bastante";
    case EAGAIN: return "no está disponible ahora";
    case EINVAL: return "el sistema no admite la operación en ese fichero";
    case EOVERFLOW: return "el fichero es demasiado grande";
    case EMLINK: return "hay demasiados enlaces";
    case ENOLCK: return "no se pudo bloquear";
    case ESTALE: return "el fichero ya no está en el servidor";
    case EOPNOTSUPP: return "el disco no admite la operación";
    default: return "error del sistema " + std::to_string(numero);
  }
}

namespace {

namespace fs = std::filesystem;

// Por qué no se lee ni se graba encima de lo que no es un fichero normal.
std::string NoEsFichero(mode_t modo) {
  if (S_ISDIR(modo)) return MotivoDelSistema(EISDIR);
  if (S_ISFIFO(modo)) return "es una tubería (FIFO), no un fichero normal";
  if (S_ISSOCK(modo)) return "es un socket, no un fichero normal";
  if (S_ISCHR(modo) || S_ISBLK(modo)) return "es un dispositivo, no un fichero normal";
  return "no es un fichero normal";
}

// Cierra el descriptor al salir del ámbito.
struct Descriptor {
  int fd = -1;
  Descriptor() = default;
  explicit Descriptor(int nuevo) : fd(nuevo) {}
  Descriptor(const Descriptor&) = delete;
  Descriptor& operator=(const Descriptor&) = delete;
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

// El fichero que se grabará de verdad: ruta con sus enlaces simbólicos seguidos hasta el
// final. existe dice si ya hay algo ahí, y datos qué (sin seguir más enlaces).
struct Destino {
  std::string ruta;
  bool existe = false;
  struct stat datos {};
};

bool SigueEnlaces(const std::string& ruta, Destino& d, std::string& motivo) {
  d.ruta = ruta;
  for (int saltos = 0; saltos <= 40; ++saltos) {
    if (lstat(d.ruta.c_str(), &d.datos) != 0) {
      if (errno == ENOENT) return true;  // aún no existe (o falta la carpeta: se verá luego)
      motivo = MotivoDelSistema(errno);
      return false;
    }
    if (!S_ISLNK(d.datos.st_mode)) {
      d.existe = true;
      return true;
    }
    std::string apunta(4096, '\0');
    const ssize_t n = readlink(d.ruta.c_str(), apunta.data(), apunta.size());
    if (n < 0 || static_cast<size_t>(n) >= apunta.size()) {
      motivo = MotivoDelSistema(n < 0 ? errno : ENAMETOOLONG);
      return false;
    }
    apunta.resize(static_cast<size_t>(n));
    d.ruta = apunta.starts_with('/') ? apunta : (fs::path(d.ruta).parent_path() / apunta).string();
  }
  motivo = MotivoDelSistema(ELOOP);
  return false;
}

// Un fichero que ya existe sólo se sustituye si es normal y se podría escribir en él: se abre
// para escribir (sin tocarlo) y se anotan sus permisos y su dueño.
bool CompruebaQueSePuedeEscribir(Destino& d, std::string& motivo) {
  if (!S_ISREG(d.datos.st_mode)) {
    motivo = NoEsFichero(d.datos.st_mode);
    return false;
  }
  Descriptor f(open(d.ruta.c_str(), O_WRONLY | O_NONBLOCK | O_NOFOLLOW | O_CLOEXEC));
  if (f.fd < 0 || fstat(f.fd, &d.datos) != 0) {
    motivo = MotivoDelSistema(errno);
    return false;
  }
  if (!S_ISREG(d.datos.st_mode)) {
    motivo = NoEsFichero(d.datos.st_mode);
    return false;
  }
  return true;
}

// El nombre del temporal: siempre igual para el mismo fichero y siempre de la misma longitud,
// así que cabe junto a cualquier nombre y el que deje una grabación interrumpida se encuentra.
std::string NombreTemporal(const std::string& nombre) {
  uint64_t h = 0xcbf29ce484222325ULL;  // FNV-1a de 64 bits
  for (unsigned char c : nombre) h = (h ^ c) * 0x100000001b3ULL;
  char texto[40];
  std::snprintf(texto, sizeof texto, ".velmora-%016llx.tmp", static_cast<unsigned long long>(h));
  return texto;
}

// ¿Es el nombre de un temporal nuestro? «.velmora-» y 16 cifras hexadecimales y «.tmp».
bool EsNombreTemporal(const char* nombre) {
  const std::string_view n(nombre);
  constexpr std::string_view principio = ".velmora-", fin = ".tmp";
  if (n.size() != principio.size() + 16 + fin.size() || !n.starts_with(principio) ||
      !n.ends_with(fin)) {
    return false;
  }
  return std::all_of(n.begin() + principio.size(), n.end() - fin.size(), [](char c) {
    return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f');
  });
}

// Los temporales que dejaron grabaciones muertas de cualquier fichero de la carpeta: con la
// carpeta bloqueada, ninguno es de una grabación en marcha; y sólo los de más de un minuto,
// por si otra máquina graba en la misma carpeta compartida sin poder bloquearla.
void BorraTemporalesMuertos(int carpeta) {
  const int copia = dup(carpeta);
  DIR* d = copia >= 0 ? fdopendir(copia) : nullptr;
  if (d == nullptr) {
    if (copia >= 0) close(copia);
    return;
  }
  const time_t limite = time(nullptr) - 60;
  while (const dirent* e = readdir(d)) {
    struct stat datos {};
    if (EsNombreTemporal(e->d_name) &&
        fstatat(carpeta, e->d_name, &datos, AT_SYMLINK_NOFOLLOW) == 0 &&
        S_ISREG(datos.st_mode) && datos.st_mtime < limite) {
      unlinkat(carpeta, e->d_name, 0);
    }
  }
  closedir(d);
}

// Espera (un rato como mucho) a ser la única grabación en la carpeta: así dos grabaciones del
// mismo fichero no se pisan el temporal, y uno que exista ya es de una grabación muerta.
bool BloqueaCarpeta(int carpeta, std::string& motivo) {
  const auto plazo = std::chrono::steady_clock::now() + std::chrono::seconds(10);
  while (flock(carpeta, LOCK_EX | LOCK_NB) != 0) {
    if (errno != EWOULDBLOCK && errno != EINTR) return true;  // no se puede bloquear: se sigue
    if (std::chrono::steady_clock::now() > plazo) {
      motivo = "otra grabación en la misma carpeta no acaba";
      return false;
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  }
  return true;
}

}  // namespace

bool LeeFichero(const std::string& ruta, size_t tope, std::vector<uint8_t>& bytes,
                std::string& motivo) {
  // Primero se mira qué es, sin abrirlo (abrir un dispositivo ya puede hacer algo); y una vez
  // abierto sin esperar, otra vez, por si lo cambiaron entre medias.
  struct stat datos {};
  if (stat(ruta.c_str(), &datos) != 0) {
    motivo = MotivoDelSistema(errno);
    return false;
  }
  if (!S_ISREG(datos.st_mode)) {
    motivo = NoEsFichero(datos.st_mode);
    return false;
  }
  Descriptor f(open(ruta.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC));
  if (f.fd < 0 || fstat(f.fd, &datos) != 0) {
    motivo = MotivoDelSistema(errno);
    return false;
  }
  if (!S_ISREG(datos.st_mode)) {
    motivo = NoEsFichero(datos.st_mode);
    return false;
  }
  // El tamaño que dice el sistema, y más si el fichero resulta más largo (crece, o es de /proc).
  std::vector<uint8_t> leidos(std::min(static_cast<size_t>(datos.st_size), tope) + 1);
  size_t cuantos = 0;
  while (true) {
    if (cuantos == leidos.size()) {
      if (leidos.size() > tope) break;
      leidos.resize(std::min(leidos.size() * 2, tope + 1));
    }
    const ssize_t n = read(f.fd, leidos.data() + cuantos, leidos.size() - cuantos);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) {
      motivo = MotivoDelSistema(errno);
      return false;
    }
    if (n == 0) break;
    cuantos += static_cast<size_t>(n);
  }
  leidos.resize(cuantos);
  bytes = std::move(leidos);
  return true;
}

bool GrabaFichero(const std::string& ruta, std::span<const uint8_t> bytes, std::string& motivo) {
  Destino d;
  if (fs::path(ruta).has_filename() && !SigueEnlaces(ruta, d, motivo)) return false;
  if (!fs::path(ruta).has_filename() || !fs::path(d.ruta).has_filename()) {
    motivo = "falta el nombre del fichero";
    return false;
  }
  if (d.existe && !CompruebaQueSePuedeEscribir(d, motivo)) return false;

  const fs::path final(d.ruta);
  const std::string carpeta = final.has_parent_path() ? final.parent_path().string() : ".";
  const std::string nombre = final.filename().string();
  // Sin permiso de lectura en la carpeta no se puede bloquear, pero sí grabar.
  Descriptor dir(open(carpeta.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
  const bool bloqueable = dir.fd >= 0;
  if (!bloqueable) dir.fd = open(carpeta.c_str(), O_PATH | O_DIRECTORY | O_CLOEXEC);
  if (dir.fd < 0) {
    motivo = errno == ENOENT ? "la carpeta no existe" : MotivoDelSistema(errno);
    return false;
  }
  if (bloqueable && !BloqueaCarpeta(dir.fd, motivo)) return false;

  const std::string temporal = NombreTemporal(nombre);
  unlinkat(dir.fd, temporal.c_str(), 0);  // el de una grabación de este fichero que no acabó
  if (bloqueable) BorraTemporalesMuertos(dir.fd);
  Descriptor f(openat(dir.fd, temporal.c_str(),
                      O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC,
                      d.existe ? 0600 : 0666));
  if (f.fd < 0) {
    motivo = MotivoDelSistema(errno);
    return false;
  }
  if (d.existe) {
    // Los permisos y, si se puede, el dueño del que había (el dueño antes: cambiarlo quita
    // los bits de setuid). Un disco que no los guarda no impide grabar.
    if (d.datos.st_uid != geteuid() || d.datos.st_gid != getegid()) {
      [[maybe_unused]] const int r = fchown(f.fd, d.datos.st_uid, d.datos.st_gid);
    }
    fchmod(f.fd, d.datos.st_mode & 07777);
  }
  if (!EscribeTodo(f.fd, bytes) || fsync(f.fd) != 0 || !f.Cierra() ||
      renameat(dir.fd, temporal.c_str(), dir.fd, nombre.c_str()) != 0) {
    motivo = MotivoDelSistema(errno);
    unlinkat(dir.fd, temporal.c_str(), 0);
    return false;
  }
  if (bloqueable) fsync(dir.fd);  // el cambio de nombre, también al disco
  return true;
}

}  // namespace velmora
