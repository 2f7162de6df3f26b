// El texto del cartucho que va en el repositorio (memory/cartucho.txt) es el que sale de sus
// fuentes (cartridge/): si alguien cambia el juego y no lo reconstruye, esta prueba falla.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <string>

#include <unistd.h>

#include "cartridge/variables_del_juego.h"

namespace velmora::cartucho {
namespace {

namespace fs = std::filesystem;

std::string LeeTexto(const fs::path& ruta) {
  std::ifstream f(ruta, std::ios::binary);
  std::ostringstream s;
  s << f.rdbuf();
  return s.str();
}

// La tabla de símbolos de pasmo: «nombre EQU 0XXXXH» por línea.
std::map<std::string, int> LeeSimbolos(const fs::path& ruta) {
  std::map<std::string, int> simbolos;
  std::ifstream f(ruta);
  std::string nombre, equ, valor;
  while (f >> nombre >> equ >> valor) {
    if (equ == "EQU") simbolos[nombre] = std::stoi(valor.substr(0, valor.size() - 1), nullptr, 16);
  }
  return simbolos;
}

TEST(ConstruccionDelCartucho, ElTextoDelRepositorioSaleDeLasFuentes) {
  const fs::path fuentes = VELMORA_FUENTES;
  const fs::path carpeta = fs::temp_directory_path() / ("velmora-cartucho-" + std::to_string(getpid()));
  fs::create_directories(carpeta);
  const fs::path texto = carpeta / "cartucho.txt";
  const fs::path simbolos = carpeta / "velmora.sym";
  const std::string orden = "/usr/bin/python3 '" + (fuentes / "cartridge/construye.py").string() +
                            "' --salida '" + texto.string() + "' --simbolos '" +
                            simbolos.string() + "' > '" + (carpeta / "salida.txt").string() +
                            "' 2>&1";
  const int resultado = std::system(orden.c_str());
  ASSERT_EQ(resultado, 0) << "construye.py falló (¿faltan pasmo o python3-pil?):\n"
                          << LeeTexto(carpeta / "salida.txt");

  EXPECT_TRUE(LeeTexto(texto) == LeeTexto(fuentes / "memory/cartucho.txt"))
      << "memory/cartucho.txt no está al día con cartridge/: ./tareas cartucho";

  // Las direcciones fijas que leen las pruebas son las de las fuentes.
  const std::map<std::string, int> tabla = LeeSimbolos(simbolos);
  const std::pair<const char*, uint16_t> fijas[] = {
      {"cuadros", kCuadros},     {"estado", kEstado},       {"sala", kSala},
      {"liax", kLiaX},           {"liay", kLiaY},           {"vidas", kVidas},
      {"aceite", kAceite},       {"llamas", kLlamas},       {"llaves", kLlaves},
      {"puntos", kPuntos},       {"record", kRecord},       {"vuelta", kVuelta},
      {"controles", kControles}, {"recogidos", kRecogidos}, {"abiertas", kAbiertas},
      {"guardianes", kGuardianes}, {"retrasos", kRetrasos}, {"invulnerable", kInvulnerable},
      {"visitadas", kVisitadas}, {"segundos", kSegundos}, {"vidasperdidas", kVidasPerdidas},
      {"suceso", kSuceso},       {"salida", kSalida},       {"calificacion", kCalificacion}};
  for (const auto& [nombre, direccion] : fijas) {
    ASSERT_TRUE(tabla.contains(nombre)) << nombre;
    EXPECT_EQ(tabla.at(nombre), direccion) << nombre;
  }
  fs::remove_all(carpeta);
}

}  // namespace
}  // namespace velmora::cartucho
