// Ficheros hostiles de punta a punta, por el ejecutor sin ventana: lo que no es un fichero,
// discos llenos, enlaces simbólicos, destinos sin permiso, nombres largos y grabaciones
// interrumpidas o a la vez. Cada caso mira el estado de salida, el mensaje y cómo quedan los
// ficheros.
#include <gtest/gtest.h>
#include <sys/mount.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <sys/un.h>

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <map>
#include <tuple>

#include "apoyo/apoyo_shell.h"
#include "proceso.h"

namespace velmora::prueba {
namespace {

namespace fs = std::filesystem;

// Las cuatro salidas del final, en el orden en que se guardan.
const char* const kSalidas[] = {"--guarda-sna", "--guarda-memoria", "--guarda-pantalla",
                                "--guarda-sonido"};

// Lo que se ve de cada cosa de una carpeta (con un resumen de lo que lleva): si algo se
// sustituye, se escribe, se crea o se queda un temporal, cambia.
using Huella = std::map<std::string, std::tuple<mode_t, ino_t, off_t, size_t>>;

Huella HuellaDe(const fs::path& carpeta) {
  Huella h;
  for (const auto& e : fs::directory_iterator(carpeta)) {
    struct stat d {};
    lstat(e.path().c_str(), &d);
    std::string contenido;
    if (S_ISLNK(d.st_mode)) contenido = fs::read_symlink(e.path()).string();
    if (S_ISREG(d.st_mode)) contenido = LeeTexto(e.path().string());
    h[e.path().filename().string()] = {d.st_mode, d.st_ino, d.st_size,
                                       std::hash<std::string>{}(contenido)};
  }
  return h;
}

void CreaSocket(const std::string& ruta) {
  const int s = socket(AF_UNIX, SOCK_STREAM, 0);
  sockaddr_un direccion{};
  direccion.sun_family = AF_UNIX;
  std::strncpy(direccion.sun_path, ruta.c_str(), sizeof direccion.sun_path - 1);
  ASSERT_EQ(bind(s, reinterpret_cast<const sockaddr*>(&direccion), sizeof direccion), 0) << ruta;
  close(s);
}

// Lanza la orden y, si no acaba en unos segundos (se quedó esperando), la mata y lo cuenta.
Salida LanzaConPlazo(std::vector<std::string> orden) {
  return LanzaOrden(std::move(orden), [](pid_t pid) {
    if (!AcabaAntesDe(pid, std::chrono::seconds(10))) {
      kill(pid, SIGKILL);
      ADD_FAILURE() << "el programa se quedó esperando";
    }
  });
}

// Un programa que no toca la memoria (DI; LD SP,0x4000; JR $) con un dibujo propio en lo
// alto: la memoria guardada tras un cuadro es la de entrada (salvo, si se grabó también la
// instantánea, los dos bytes bajo SP donde dejó el PC).
std::string EntradaDeMemoria(const CarpetaTemporal& c, const std::string& nombre, uint8_t dibujo) {
  auto memoria = MemoriaConCodigo({0xF3, 0x31, 0x00, 0x40, 0x18, 0xFE});
  for (int i = 0x8000; i < 0x10000; ++i) memoria[i] = static_cast<uint8_t>(i * dibujo);
  const std::string ruta = c / nombre;
  EscribeBytes(ruta, memoria);
  return ruta;
}

// El ejecutor un cuadro con esa memoria, y las opciones que se le den.
std::vector<std::string> UnCuadro(const std::string& entrada,
                                  const std::vector<std::string>& opciones = {}) {
  std::vector<std::string> orden = {VELMORA_PROGRAMA, "--sin-ventana", "--memoria",
                                    entrada,          "--cuadros",     "1"};
  orden.insert(orden.end(), opciones.begin(), opciones.end());
  return orden;
}

// Lo mismo con una ruta para cada salida.
std::vector<std::string> ConSalidas(const std::string& entrada,
                                    const std::vector<std::string>& rutas) {
  std::vector<std::string> opciones;
  for (size_t i = 0; i < rutas.size(); ++i)
    opciones.insert(opciones.end(), {kSalidas[i], rutas[i]});
  return UnCuadro(entrada, opciones);
}

bool EsLaMemoria(const std::string& guardada, const std::string& entrada) {
  const std::string a = LeeTexto(guardada), b = LeeTexto(entrada);
  return a.size() == 65536 && b.size() == 65536 && a.substr(0x4000) == b.substr(0x4000) &&
         a.substr(0, 0x3FFE) == b.substr(0, 0x3FFE);
}

void EsperaMotivoDeCada(const Salida& s, const std::vector<std::string>& rutas,
                        const std::string& motivo) {
  for (const std::string& ruta : rutas) {
    EXPECT_NE(s.errores.find("«" + ruta + "»: " + motivo), std::string::npos) << ruta << "\n"
                                                                              << s.errores;
  }
}

// Con el nombre de una instantánea (si no, no se sabría abrir y ni se intenta).
TEST(FicherosHostiles, LoQueNoEsUnFicheroNoSeLeeYNoSeEspera) {
  CarpetaTemporal c;
  const std::string tuberia = c / "tuberia.sna", enchufe = c / "socket.sna",
                    dispositivo = c / "null.sna";
  ASSERT_EQ(mkfifo(tuberia.c_str(), 0600), 0);
  CreaSocket(enchufe);
  fs::create_symlink("/dev/null", dispositivo);
  const std::pair<std::string, const char*> tipos[] = {
      {tuberia, "es una tubería (FIFO), no un fichero normal"},
      {enchufe, "es un socket, no un fichero normal"},
      {dispositivo, "es un dispositivo, no un fichero normal"},
  };
  for (const auto& [ruta, motivo] : tipos) {
    const std::pair<std::vector<std::string>, std::string> lectores[] = {
        {{ruta}, "No se puede leer el fichero «"},
        {{"--carga-sna", ruta}, "No se puede leer el fichero «"},
        {{"--memoria", ruta}, "Velmora: no se puede leer «"},
        {{"--guion", ruta}, "Velmora: no se puede leer el guion «"},
    };
    for (const auto& [opciones, mensaje] : lectores) {
      std::vector<std::string> orden = {VELMORA_PROGRAMA, "--sin-ventana", "--cuadros", "1"};
      orden.insert(orden.end(), opciones.begin(), opciones.end());
      const Salida s = LanzaConPlazo(orden);
      EXPECT_EQ(s.estado, 1) << opciones[0] << " " << ruta;
      EXPECT_NE(s.errores.find(mensaje + ruta + "»: " + motivo), std::string::npos) << s.errores;
    }
  }
}

// Cada salida a un destino que no se puede sustituir: se intentan las cuatro, cada una dice
// por qué no, el estado es 1 y en la carpeta no cambia nada (ni queda un temporal).
TEST(FicherosHostiles, LoQueNoSePuedeSustituirSeDejaComoEstaba) {
  struct Caso {
    const char* nombre;
    std::function<std::string(const CarpetaTemporal&, int)> prepara;  // la ruta de la salida
    const char* motivo;
  };
  const Caso casos[] = {
      {"tubería",
       [](const CarpetaTemporal& c, int i) {
         const std::string r = c / ("tuberia" + std::to_string(i));
         mkfifo(r.c_str(), 0600);
         return r;
       },
       "es una tubería (FIFO), no un fichero normal"},
      {"socket",
       [](const CarpetaTemporal& c, int i) {
         const std::string r = c / ("socket" + std::to_string(i));
         CreaSocket(r);
         return r;
       },
       "es un socket, no un fichero normal"},
      {"dispositivo",  // uno propio, igual que el nulo: sólo root puede crearlo
       [](const CarpetaTemporal& c, int i) {
         const std::string r = c / ("nulo" + std::to_string(i));
         return mknod(r.c_str(), S_IFCHR | 0666, makedev(1, 3)) == 0 ? r : std::string();
       },
       "es un dispositivo, no un fichero normal"},
      {"carpeta",
       [](const CarpetaTemporal& c, int i) {
         const std::string r = c / ("carpeta" + std::to_string(i));
         fs::create_directory(r);
         return r;
       },
       "es una carpeta"},
      {"enlaces en bucle",
       [](const CarpetaTemporal& c, int i) {
         const std::string r = c / ("bucle" + std::to_string(i));
         fs::create_symlink(r + ".b", r);
         fs::create_symlink(r, r + ".b");
         return r;
       },
       "hay demasiados enlaces simbólicos"},
      {"nombre de 256 bytes",
       [](const CarpetaTemporal& c, int i) { return c / std::string(255, 'n') + char('0' + i); },
       "el nombre es demasiado largo"},
      {"carpeta que no existe",
       [](const CarpetaTemporal& c, int i) { return c / ("no/hay/" + std::to_string(i)); },
       "la carpeta no existe"},
  };
  for (const Caso& caso : casos) {
    SCOPED_TRACE(caso.nombre);
    CarpetaTemporal c;
    const std::string entrada = EntradaDeMemoria(c, "entrada.bin", 3);
    std::vector<std::string> rutas;
    for (int i = 0; i < 4; ++i) rutas.push_back(caso.prepara(c, i));
    if (rutas[0].empty()) {
      std::printf("(sin el caso «%s»: hace falta ser root)\n", caso.nombre);
      continue;
    }
    const Huella antes = HuellaDe(c.ruta);
    const Salida s = LanzaConPlazo(ConSalidas(entrada, rutas));
    EXPECT_EQ(s.estado, 1);
    EsperaMotivoDeCada(s, rutas, caso.motivo);
    EXPECT_EQ(HuellaDe(c.ruta), antes);
  }
}

// Un enlace se sigue: se graba el fichero al que apunta, en su carpeta, con los permisos que
// tenía, y el enlace sigue siendo el mismo enlace. Uno que no apunta a nada crea el fichero.
TEST(FicherosHostiles, PorUnEnlaceSeGrabaElFicheroAlQueApunta) {
  CarpetaTemporal c;
  const std::string entrada = EntradaDeMemoria(c, "entrada.bin", 5);
  fs::create_directory(c / "enlaces");
  fs::create_directory(c / "destinos");
  auto viejo = [&](const std::string& nombre, fs::perms permisos) {
    EscribeBytes(c / ("destinos/" + nombre), {'v', 'i', 'e', 'j', 'o'});
    fs::permissions(c / ("destinos/" + nombre), permisos);
  };
  using P = fs::perms;
  viejo("a.sna", P::owner_read | P::owner_write | P::group_read);    // 0640
  viejo("b.bin", P::owner_read | P::owner_write | P::others_read);   // 0604
  viejo("c.png", P::owner_read | P::owner_write);                    // 0600
  fs::create_symlink(c / "destinos/a.sna", c / "enlaces/absoluto");  // ruta entera
  fs::create_symlink("../destinos/b.bin", c / "enlaces/relativo");
  fs::create_symlink("eslabon", c / "enlaces/cadena");  // dos saltos
  fs::create_symlink("../destinos/c.png", c / "enlaces/eslabon");
  fs::create_symlink("../destinos/nuevo.wav", c / "enlaces/colgando");  // a nada aún
  const Huella enlaces = HuellaDe(c / "enlaces");

  const Salida s =
      LanzaConPlazo(ConSalidas(entrada, {c / "enlaces/absoluto", c / "enlaces/relativo",
                                         c / "enlaces/cadena", c / "enlaces/colgando"}));
  ASSERT_EQ(s.estado, 0) << s.errores;
  EXPECT_EQ(HuellaDe(c / "enlaces"), enlaces);
  EXPECT_EQ(fs::file_size(c / "destinos/a.sna"), 65563u);
  EXPECT_TRUE(EsLaMemoria(c / "destinos/b.bin", entrada));
  EXPECT_NE(Captura(c / "destinos/c.png").s, nullptr);
  EXPECT_EQ(LeeTexto(c / "destinos/nuevo.wav").substr(0, 4), "RIFF");
  const mode_t mascara = umask(0);
  umask(mascara);
  const std::pair<const char*, mode_t> permisos[] = {
      {"a.sna", 0640}, {"b.bin", 0604}, {"c.png", 0600}, {"nuevo.wav", 0666 & ~mascara}};
  for (const auto& [nombre, modo] : permisos) {
    struct stat d {};
    ASSERT_EQ(stat((c / "destinos/" + nombre).c_str(), &d), 0);
    EXPECT_EQ(d.st_mode & 07777, modo) << nombre;
  }
  std::vector<std::string> quedan;
  for (const auto& e : fs::directory_iterator(c / "destinos")) {
    quedan.push_back(e.path().filename().string());
  }
  std::sort(quedan.begin(), quedan.end());
  EXPECT_EQ(quedan, (std::vector<std::string>{"a.sna", "b.bin", "c.png", "nuevo.wav"}));
}

// Una copia del programa con su capa de ventana (la que compone la captura) en una carpeta que
// todos pueden leer: así otro usuario la corre aunque el árbol esté donde sólo llega root
// (como lo deja un clon en una carpeta de mktemp -d).
struct ProgramaParaTodos {
  CarpetaTemporal carpeta;
  std::string programa = carpeta / "velmora";
  ProgramaParaTodos() {
    chmod(carpeta.ruta.c_str(), 0755);
    const fs::path compilado(VELMORA_PROGRAMA);
    for (const fs::path& f : {compilado, compilado.parent_path() / "velmora-ventana.so"}) {
      fs::copy_file(f, carpeta.ruta / f.filename());
      chmod((carpeta.ruta / f.filename()).c_str(), 0755);
    }
  }
};

// Un fichero de sólo lectura se queda como está aunque la carpeta sí se pueda escribir (antes
// se sustituía), y en una carpeta de sólo lectura no se crea nada. Root puede con todo, así
// que se prueba como el usuario nobody, con una copia del programa que pueda leer.
TEST(FicherosHostiles, LoQueNoSePuedeEscribirNoSeSustituyeNiSeCrea) {
  const ProgramaParaTodos copia;
  for (const bool ficheros : {true, false}) {
    SCOPED_TRACE(ficheros ? "ficheros de sólo lectura" : "carpeta de sólo lectura");
    CarpetaTemporal c;
    const std::string entrada = EntradaDeMemoria(c, "entrada.bin", 7);
    std::vector<std::string> rutas;
    for (const char* nombre : {"s.sna", "m.bin", "p.png", "w.wav"}) {
      rutas.push_back(c / nombre);
      if (!ficheros) continue;
      EscribeBytes(rutas.back(), {'v', 'i', 'e', 'j', 'o'});
      chmod(rutas.back().c_str(), 0444);
    }
    std::vector<std::string> orden = ConSalidas(entrada, rutas);
    if (geteuid() == 0) {
      const uid_t nadie = 65534;
      for (const auto& e : fs::directory_iterator(c.ruta)) {
        ASSERT_EQ(chown(e.path().c_str(), nadie, nadie), 0);
      }
      ASSERT_EQ(chown(c.ruta.c_str(), nadie, nadie), 0);
      orden[0] = copia.programa;
      orden.insert(orden.begin(),
                   {"/usr/bin/setpriv", "--reuid=65534", "--regid=65534", "--clear-groups"});
    }
    chmod(c.ruta.c_str(), ficheros ? 0755 : 0555);
    const Huella antes = HuellaDe(c.ruta);
    const Salida s = LanzaConPlazo(orden);
    chmod(c.ruta.c_str(), 0755);
    EXPECT_EQ(s.estado, 1) << s.errores;
    EsperaMotivoDeCada(s, rutas, "no hay permiso");
    EXPECT_EQ(HuellaDe(c.ruta), antes);
  }
}

TEST(FicherosHostiles, SeGrabanNombresDe255Bytes) {
  CarpetaTemporal c;
  const std::string entrada = EntradaDeMemoria(c, "entrada.bin", 9);
  std::vector<std::string> rutas;
  for (char final : {'s', 'm', 'p', 'w'}) rutas.push_back(c / std::string(254, 'n') + final);
  const Salida s = LanzaConPlazo(ConSalidas(entrada, rutas));
  ASSERT_EQ(s.estado, 0) << s.errores;
  EXPECT_EQ(fs::file_size(rutas[0]), 65563u);
  EXPECT_TRUE(EsLaMemoria(rutas[1], entrada));
  EXPECT_NE(Captura(rutas[2]).s, nullptr);
  EXPECT_EQ(LeeTexto(rutas[3]).substr(0, 4), "RIFF");
  EXPECT_EQ(HuellaDe(c.ruta).size(), 5u);  // la entrada y las cuatro: ningún temporal
}

// Un disco pequeño lleno: cada salida falla por su cuenta, todas lo dicen, y los ficheros que
// había siguen enteros (la captura también: antes salía con estado 0 y la dejaba truncada).
// Con sitio, las mismas salidas se graban; de sólo lectura, tampoco se toca nada. Hace falta
// montar un tmpfs (root).
TEST(FicherosHostiles, ConElDiscoLlenoNingunaSalidaPisaLoQueHabia) {
  CarpetaTemporal c;
  const std::string entrada = EntradaDeMemoria(c, "entrada.bin", 11);
  const std::string disco = c / "disco";
  fs::create_directory(disco);
  if (geteuid() != 0 || mount("velmora", disco.c_str(), "tmpfs", 0, "size=512k") != 0) {
    GTEST_SKIP() << "no se puede montar un tmpfs (hace falta ser root)";
  }
  struct Desmonta {
    std::string ruta;
    ~Desmonta() { umount2(ruta.c_str(), MNT_DETACH); }
  } desmonta{disco};
  std::vector<std::string> rutas;
  for (const char* nombre : {"s.sna", "m.bin", "p.png", "w.wav"}) {
    rutas.push_back(disco + "/" + nombre);
    EscribeBytes(rutas.back(), {'v', 'i', 'e', 'j', 'o'});
  }
  {
    const int relleno = open((disco + "/relleno").c_str(), O_WRONLY | O_CREAT, 0644);
    const std::vector<char> trozo(4096, 'x');
    while (write(relleno, trozo.data(), trozo.size()) > 0) {
    }
    EXPECT_EQ(errno, ENOSPC);
    close(relleno);
  }
  const Huella antes = HuellaDe(disco);
  const Salida llena = LanzaConPlazo(ConSalidas(entrada, rutas));
  EXPECT_EQ(llena.estado, 1);
  EsperaMotivoDeCada(llena, rutas, "no queda sitio en el disco");
  EXPECT_EQ(HuellaDe(disco), antes);

  fs::remove(disco + "/relleno");
  const Salida consitio = LanzaConPlazo(ConSalidas(entrada, rutas));
  ASSERT_EQ(consitio.estado, 0) << consitio.errores;
  EXPECT_EQ(fs::file_size(rutas[0]), 65563u);
  EXPECT_TRUE(EsLaMemoria(rutas[1], entrada));
  EXPECT_NE(Captura(rutas[2]).s, nullptr);
  EXPECT_EQ(HuellaDe(disco).size(), 4u);

  // El mismo disco, de sólo lectura: tampoco se toca nada.
  ASSERT_EQ(mount(nullptr, disco.c_str(), nullptr, MS_REMOUNT | MS_RDONLY, nullptr), 0);
  const Huella grabado = HuellaDe(disco);
  const Salida sololectura = LanzaConPlazo(ConSalidas(entrada, rutas));
  EXPECT_EQ(sololectura.estado, 1);
  EsperaMotivoDeCada(sololectura, rutas, "el disco es de sólo lectura");
  EXPECT_EQ(HuellaDe(disco), grabado);
}

// Una grabación muerta a medias (aquí por el tope de tamaño de fichero, que la mata con
// SIGXFSZ) deja el fichero viejo y su temporal; la siguiente del mismo fichero lo quita.
TEST(FicherosHostiles, ElTemporalDeUnaGrabacionMuertaLoQuitaLaSiguiente) {
  CarpetaTemporal c;
  const std::string entrada = EntradaDeMemoria(c, "entrada.bin", 13);
  const std::string destino = c / "m.bin";
  EscribeBytes(destino, {'v', 'i', 'e', 'j', 'o'});
  const std::vector<std::string> graba = UnCuadro(entrada, {"--guarda-memoria", destino});
  std::string orden = "ulimit -c 0; ulimit -f 16; exec";
  for (const std::string& a : graba) orden += " '" + a + "'";
  const Salida muerta = LanzaConPlazo({"/bin/sh", "-c", orden});
  EXPECT_EQ(muerta.estado, -1) << muerta.errores;  // por la señal
  EXPECT_EQ(LeeTexto(destino), "viejo");
  const Huella tras = HuellaDe(c.ruta);
  ASSERT_EQ(tras.size(), 3u);  // la entrada, el viejo y un temporal
  EXPECT_TRUE(std::any_of(tras.begin(), tras.end(),
                          [](const auto& e) { return e.first.starts_with(".velmora-"); }));

  ASSERT_EQ(LanzaConPlazo(graba).estado, 0);
  EXPECT_TRUE(EsLaMemoria(destino, entrada));
  EXPECT_EQ(HuellaDe(c.ruta).size(), 2u);
}

// Y el de una grabación muerta de otro fichero lo quita la siguiente grabación en la carpeta,
// si tiene más de un minuto (uno reciente puede ser de otra que no pudo bloquearla); lo que no
// es un temporal nuestro, nunca.
TEST(FicherosHostiles, LosTemporalesViejosDeLaCarpetaLosQuitaLaSiguienteGrabacion) {
  CarpetaTemporal c;
  const std::string entrada = EntradaDeMemoria(c, "entrada.bin", 13);
  const std::string viejo = c / ".velmora-00112233445566ff.tmp";
  const std::string reciente = c / ".velmora-ffeeddccbbaa9988.tmp";
  const std::string ajeno = c / ".velmora-mio.tmp";
  for (const std::string& f : {viejo, reciente, ajeno}) EscribeBytes(f, {'t'});
  const timespec haceunrato[2] = {{time(nullptr) - 120, 0}, {time(nullptr) - 120, 0}};
  ASSERT_EQ(utimensat(AT_FDCWD, viejo.c_str(), haceunrato, 0), 0);
  ASSERT_EQ(utimensat(AT_FDCWD, ajeno.c_str(), haceunrato, 0), 0);

  ASSERT_EQ(LanzaConPlazo(UnCuadro(entrada, {"--guarda-memoria", c / "otro.bin"})).estado, 0);
  EXPECT_FALSE(fs::exists(viejo));
  EXPECT_TRUE(fs::exists(reciente));
  EXPECT_TRUE(fs::exists(ajeno));
}

// Cuatro programas graban a la vez el mismo fichero, tres veces: todos acaban bien y queda
// entero el de uno de ellos, sin temporales.
TEST(FicherosHostiles, DosGrabacionesALaVezDejanUnFicheroEntero) {
  CarpetaTemporal c;
  std::vector<std::string> entradas;
  for (uint8_t i = 0; i < 4; ++i) {
    entradas.push_back(EntradaDeMemoria(c, "entrada" + std::to_string(i), 17 + 2 * i));
  }
  const std::string destino = c / "mismo.bin";
  std::string orden = "fallos=0; pids=";
  for (const std::string& e : entradas) {
    orden += "; '" VELMORA_PROGRAMA "' --sin-ventana --memoria '" + e +
             "' --cuadros 1 --guarda-memoria '" + destino + "' & pids=\"$pids $!\"";
  }
  orden += "; for p in $pids; do wait $p || fallos=$((fallos+1)); done; exit $fallos";
  for (int vuelta = 0; vuelta < 3; ++vuelta) {
    const Salida s = LanzaConPlazo({"/bin/sh", "-c", orden});
    EXPECT_EQ(s.estado, 0) << s.errores;
    const std::string grabado = LeeTexto(destino);
    EXPECT_TRUE(std::any_of(entradas.begin(), entradas.end(), [&](const std::string& e) {
      return LeeTexto(e) == grabado;
    })) << "no es ninguna de las memorias de entrada";
    EXPECT_EQ(HuellaDe(c.ruta).size(), 5u);
  }
}

}  // namespace
}  // namespace velmora::prueba
