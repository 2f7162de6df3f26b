// Ayuda de las pruebas del menú, las instantáneas y el selector: una carpeta temporal, una
// plataforma sin ventana que guarda todos los paneles, pulsaciones y comparaciones de máquinas.
#pragma once

#include <unistd.h>

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <tuple>
#include <vector>

#include "apoyo/maquina_de_prueba.h"
#include "platform/sin_ventana.h"
#include "shell/programa.h"

namespace velmora::prueba {

// Una carpeta nueva bajo /tmp que se borra al acabar.
struct CarpetaTemporal {
  std::filesystem::path ruta;
  CarpetaTemporal() {
    std::string plantilla = (std::filesystem::temp_directory_path() / "velmora-XXXXXX").string();
    ruta = mkdtemp(plantilla.data());
  }
  ~CarpetaTemporal() {
    std::error_code ec;
    std::filesystem::remove_all(ruta, ec);
  }
  std::string operator/(const std::string& nombre) const { return (ruta / nombre).string(); }
};

// Mientras vive, la carpeta actual es otra (el selector empieza en ella: la de la prueba, no
// la de compilación).
struct EnCarpeta {
  std::filesystem::path antes = std::filesystem::current_path();
  explicit EnCarpeta(const std::filesystem::path& carpeta) {
    std::filesystem::current_path(carpeta);
  }
  ~EnCarpeta() { std::filesystem::current_path(antes); }
  EnCarpeta(const EnCarpeta&) = delete;
  EnCarpeta& operator=(const EnCarpeta&) = delete;
};

// Los nombres de lo que hay en la carpeta, en orden.
inline std::vector<std::string> NombresEn(const std::filesystem::path& carpeta) {
  std::vector<std::string> nombres;
  for (const auto& e : std::filesystem::directory_iterator(carpeta)) {
    nombres.push_back(e.path().filename().string());
  }
  std::sort(nombres.begin(), nombres.end());
  return nombres;
}

inline void EscribeFichero(const std::string& ruta, const std::vector<uint8_t>& bytes) {
  std::ofstream(ruta, std::ios::binary)
      .write(reinterpret_cast<const char*>(bytes.data()),
             static_cast<std::streamsize>(bytes.size()));
}

inline std::vector<uint8_t> LeeTodo(const std::string& ruta) {
  std::ifstream f(ruta, std::ios::binary);
  return {std::istreambuf_iterator<char>(f), std::istreambuf_iterator<char>()};
}

// Guarda cada panel mostrado, no sólo el último, y el modo de pantalla en que se mostró (la
// plataforma lo centra sobre la ventana de ese modo).
struct PlataformaAnotada : plataforma::SinVentana {
  std::vector<plataforma::Panel> paneles;
  std::vector<bool> modosdelpanel;
  void MuestraPanel(const plataforma::Panel* nuevo) override {
    if (nuevo != nullptr) {
      paneles.push_back(*nuevo);
      modosdelpanel.push_back(pantallacompleta);
    }
    SinVentana::MuestraPanel(nuevo);
  }
};

// Un programa sobre esa plataforma (en el montón: la máquina es grande).
struct ProgramaDePrueba {
  PlataformaAnotada plataforma;
  std::unique_ptr<Programa> programa = std::make_unique<Programa>();
  ProgramaDePrueba() { programa->maquina.plataforma = &plataforma; }
};

// La pulsación de una tecla que escribe un carácter, y la de una tecla que no escribe.
inline plataforma::Pulsacion Caracter(char c) {
  plataforma::Pulsacion p;
  p.tecla = static_cast<uint8_t>(c >= 'a' && c <= 'z' ? c - 'a' + 'A' : c);
  p.texto = std::string(1, c);
  return p;
}
inline plataforma::Pulsacion Tecla(uint8_t tecla) {
  plataforma::Pulsacion p;
  p.tecla = tecla;
  return p;
}
inline plataforma::Pulsacion Clic(int x, int y) {
  plataforma::Pulsacion p;
  p.clic = true;
  p.x = x;
  p.y = y;
  return p;
}
inline void Escribe(plataforma::SinVentana& pl, const std::string& texto) {
  for (char c : texto) pl.pulsaciones.push_back(Caracter(c));
}

// Todo lo que guarda una instantánea, con R tal como lo ve LD A,R.
inline auto EstadoGuardado(const Z80& z) {
  return std::make_tuple(z.A, z.F, z.B, z.C, z.D, z.E, z.H, z.L, z.Aprima, z.Fprima, z.Bprima,
                         z.Cprima, z.Dprima, z.Eprima, z.Hprima, z.Lprima, z.IX, z.IY, z.SP, z.PC,
                         z.I, static_cast<uint8_t>((z.R & 0x7F) | z.R7), z.R7, z.IM, z.IFF, z.IFF2,
                         z.fS, z.fZ, z.fH, z.fPV, z.fN, z.fC);
}

// Todo el estado del procesador.
inline auto EstadoCompleto(const Z80& z) {
  return std::tuple_cat(EstadoGuardado(z),
                        std::make_tuple(z.R, z.enhalt, z.tciclos, z.tciclosprevios,
                                        z.tciclosporcuadro, z.horacuadro, z.altopuerto));
}

// ¿Ha cambiado algo de la máquina?
inline bool MismaMaquina(const Maquina& a, const Maquina& b) {
  return EstadoCompleto(a.cpu) == EstadoCompleto(b.cpu) && a.memoria == b.memoria &&
         a.limiterom == b.limiterom && a.colorborde == b.colorborde &&
         PantallaPintada(a).pixeles == PantallaPintada(b).pixeles &&
         PantallaPintada(a).pixelesflash == PantallaPintada(b).pixelesflash;
}

}  // namespace velmora::prueba
