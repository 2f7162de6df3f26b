// Ayuda de las pruebas del programa entero: lanzarlo como proceso, con sus salidas en texto,
// ficheros temporales y lectura de capturas PNG.
#pragma once

#include <SDL2/SDL.h>
#include <SDL2/SDL_image.h>
#include <fcntl.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <string>
#include <system_error>
#include <thread>
#include <vector>

namespace velmora::prueba {

struct Salida {
  int estado = -1;  // el de salida; -1 si acabó por una señal
  std::string salida, errores;
};

// Un nombre de fichero nuevo en una carpeta propia de este proceso, creada la primera vez y
// borrada al acabar (con el número del proceso solo, uno de otra pasada con el mismo número
// encontraba sus ficheros viejos).
inline std::string Temporal(const std::string& nombre) {
  struct Carpeta {
    std::string ruta;
    Carpeta() {
      std::string plantilla = ::testing::TempDir() + "velmora-XXXXXX";
      if (mkdtemp(plantilla.data()) != nullptr) ruta = plantilla + "/";
    }
    ~Carpeta() {
      std::error_code ec;
      if (!ruta.empty()) std::filesystem::remove_all(ruta, ec);
    }
  };
  static const Carpeta carpeta;
  static int cuenta = 0;
  return carpeta.ruta + std::to_string(++cuenta) + "-" + nombre;
}

inline std::string LeeTexto(const std::string& ruta) {
  std::ifstream f(ruta, std::ios::binary);
  return std::string((std::istreambuf_iterator<char>(f)), std::istreambuf_iterator<char>());
}

inline void EscribeBytes(const std::string& ruta, const std::vector<uint8_t>& bytes) {
  std::ofstream f(ruta, std::ios::binary);
  f.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}

// Espera hasta que el proceso acabe o pase el plazo; true si acabó (sin recogerlo).
inline bool AcabaAntesDe(pid_t pid, std::chrono::milliseconds plazo) {
  const auto fin = std::chrono::steady_clock::now() + plazo;
  while (std::chrono::steady_clock::now() < fin) {
    siginfo_t info{};
    if (waitid(P_PID, static_cast<id_t>(pid), &info, WEXITED | WNOHANG | WNOWAIT) == 0 &&
        info.si_pid == pid) {
      return true;
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
  return false;
}

// Lo que puede tardar en acabar el programa tras una señal, en una prueba: es una comprobación
// de vida, holgada para una máquina cargada; lo que tarda de verdad lo mide bench/senal.sh.
inline constexpr std::chrono::seconds kPlazoTrasUnaSenal{10};

// ¿Sigue en marcha el proceso (sin recogerlo)?
inline bool SigueVivo(pid_t pid) {
  siginfo_t info{};
  return waitid(P_PID, static_cast<id_t>(pid), &info, WEXITED | WNOHANG | WNOWAIT) == 0 &&
         info.si_pid == 0;
}

// Espera (hasta 10 s) a que el proceso tenga puesto su manejador de la señal, como lo cuenta
// /proc/<pid>/status en SigCgt: con la máquina cargada, el arranque puede tardar más que
// cualquier pausa fija, y una señal que llega antes lo mata sin que el programa la vea.
inline bool EsperaManejador(pid_t pid, int senal) {
  const auto fin = std::chrono::steady_clock::now() + std::chrono::seconds(10);
  const std::string ruta = "/proc/" + std::to_string(pid) + "/status";
  while (std::chrono::steady_clock::now() < fin) {
    std::ifstream f(ruta);
    std::string linea;
    while (std::getline(f, linea)) {
      if (linea.rfind("SigCgt:", 0) != 0) continue;
      const unsigned long long mascara = std::stoull(linea.substr(7), nullptr, 16);
      if ((mascara >> (senal - 1)) & 1) return true;
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
  return false;
}

// La casa de quien corre las pruebas, antes de que ninguna la cambie.
inline const std::string kCasaDeQuienPrueba = getenv("HOME") != nullptr ? getenv("HOME") : "";

// Lanza la orden (orden[0], la ruta de un programa); mientras corre, durante(pid) puede
// hacerle cosas (señales, ventanas).
inline Salida LanzaOrden(std::vector<std::string> orden,
                         const std::function<void(pid_t)>& durante = nullptr) {
  const std::string salida = Temporal("salida"), errores = Temporal("errores");
  // Las carpetas del usuario, propias de la prueba si ella no pone otras (ni otra casa): lo
  // que haya en las de quien la corre (unos ajustes que esta versión no entiende abren una caja
  // que espera) no cambia lo que pasa, y nada se escribe en ellas.
  const std::string configuracion = Temporal("configuracion"), datos = Temporal("datos");
  std::vector<char*> argv;
  for (std::string& a : orden) argv.push_back(a.data());
  argv.push_back(nullptr);
  const pid_t pid = fork();
  if (pid == 0) {
    dup2(open(salida.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644), 1);
    dup2(open(errores.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644), 2);
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    const char* casa = getenv("HOME");
    if (casa != nullptr && kCasaDeQuienPrueba == casa) {
      setenv("XDG_CONFIG_HOME", configuracion.c_str(), 0);
      setenv("XDG_DATA_HOME", datos.c_str(), 0);
    }
    execv(argv[0], argv.data());
    _exit(127);
  }
  if (durante) {
    durante(pid);
    // Si durante falló antes de terminarlo, el programa no se queda colgando la prueba.
    if (!AcabaAntesDe(pid, std::chrono::seconds(30))) kill(pid, SIGKILL);
  }
  int estado = 0;
  waitpid(pid, &estado, 0);
  Salida s;
  s.estado = WIFEXITED(estado) ? WEXITSTATUS(estado) : -1;
  s.salida = LeeTexto(salida);
  s.errores = LeeTexto(errores);
  return s;
}

// Lanza el programa con esos argumentos.
inline Salida Lanza(const std::vector<std::string>& args,
                    const std::function<void(pid_t)>& durante = nullptr) {
  std::vector<std::string> orden = {VELMORA_PROGRAMA};
  orden.insert(orden.end(), args.begin(), args.end());
  return LanzaOrden(std::move(orden), durante);
}

// Una captura PNG en ARGB8888, o nullptr.
struct Captura {
  SDL_Surface* s = nullptr;
  explicit Captura(const std::string& ruta) {
    if (SDL_Surface* leida = IMG_Load(ruta.c_str())) {
      s = SDL_ConvertSurfaceFormat(leida, SDL_PIXELFORMAT_ARGB8888, 0);
      SDL_FreeSurface(leida);
    }
  }
  ~Captura() { SDL_FreeSurface(s); }
  Captura(const Captura&) = delete;
  Captura& operator=(const Captura&) = delete;
  int ancho() const { return s ? s->w : 0; }
  int alto() const { return s ? s->h : 0; }
  uint32_t Pixel(int x, int y) const {  // 0xRRGGBB
    const auto* fila = static_cast<const uint8_t*>(s->pixels) + y * s->pitch;
    return reinterpret_cast<const uint32_t*>(fila)[x] & 0xFFFFFF;
  }
};

// Una memoria de 64 KB con el código en 0x0000.
inline std::vector<uint8_t> MemoriaConCodigo(std::initializer_list<uint8_t> codigo) {
  std::vector<uint8_t> m(65536, 0);
  std::copy(codigo.begin(), codigo.end(), m.begin());
  return m;
}

}  // namespace velmora::prueba
