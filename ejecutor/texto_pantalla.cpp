#include "ejecutor/texto_pantalla.h"

#include <array>
#include <cstdint>
#include <unordered_map>

#include "maquina/maquina.h"
#include "memory/imagenes.h"
#include "memory/textos_imagen.h"

namespace velmora {

namespace {

constexpr uint16_t kChars = 23606;         // la variable del sistema: el juego menos 256
constexpr uint16_t kJuegoDeLaRom = 0x3D00;  // donde lo deja la ROM (CHARS = 0x3C00)

// Una celda como un número: sus ocho bytes, el de arriba en el byte bajo.
using Celda = uint64_t;

Celda CeldaEn(const uint8_t* bytes, size_t paso) {
  Celda c = 0;
  for (int linea = 0; linea < 8; ++linea) c |= Celda{bytes[linea * paso]} << (8 * linea);
  return c;
}

// El carácter de cada código imprimible del Spectrum, en UTF-8.
std::string Caracter(int codigo) {
  switch (codigo) {
    case 0x5E: return "↑";
    case 0x60: return "£";
    case 0x7F: return "©";
    default: return std::string(1, static_cast<char>(codigo));
  }
}

// Los gráficos de bloques (códigos 128 a 143): bit 0 el cuadrante de arriba a la derecha, 1 el
// de arriba a la izquierda, 2 el de abajo a la derecha y 3 el de abajo a la izquierda.
constexpr std::array<const char*, 16> kBloques = {" ", "▝", "▘", "▀", "▗", "▐", "▚", "▜",
                                                  "▖", "▞", "▌", "▛", "▄", "▟", "▙", "█"};

const char* Bloques(Celda c) {
  // Cada cuadrante, entero a 1 o entero a 0.
  int bits = 0;
  for (int q = 0; q < 4; ++q) {
    const bool derecha = (q & 1) == 0, abajo = q >= 2;
    Celda mascara = 0;
    for (int linea = abajo ? 4 : 0; linea < (abajo ? 8 : 4); ++linea) {
      mascara |= Celda{derecha ? 0x0Fu : 0xF0u} << (8 * linea);
    }
    if ((c & mascara) == mascara) {
      bits |= 1 << q;
    } else if ((c & mascara) != 0) {
      return nullptr;
    }
  }
  return kBloques[static_cast<size_t>(bits)];
}

// Los caracteres de un juego de 96 (del 32 al 127), en claro y en inverso; el primero que se
// pone de cada forma se queda.
void PonJuego(const uint8_t* juego, std::unordered_map<Celda, int>& formas) {
  for (int codigo = 33; codigo < 128; ++codigo) {
    const Celda c = CeldaEn(juego + (codigo - 32) * 8, 1);
    if (c == 0 || c == ~Celda{0}) continue;
    formas.emplace(c, codigo);
    formas.emplace(~c, codigo);
  }
}

// La ROM que lleva el programa, que sigue ahí aunque corra otra cosa (el cartucho).
const std::array<uint8_t, 0x4000>& BytesDeLaRom() {
  static const std::array<uint8_t, 0x4000> rom = [] {
    std::array<uint8_t, 0x4000> r{};
    LeeImagen(TextoRom(), r);
    return r;
  }();
  return rom;
}

}  // namespace

std::vector<std::string> TextoDePantalla(const Maquina& m) {
  static const std::unordered_map<Celda, int> delarom = [] {
    std::unordered_map<Celda, int> f;
    PonJuego(BytesDeLaRom().data() + kJuegoDeLaRom, f);
    return f;
  }();
  // El de CHARS, si la ROM está debajo, señala otro y cabe en la memoria, manda sobre el de la
  // ROM.
  std::unordered_map<Celda, int> propio;
  if (m.limiterom == 0x4000) {
    const uint32_t juego = (m.memoria[kChars] | m.memoria[kChars + 1] << 8) + 256u;
    if (juego != kJuegoDeLaRom && juego + 96 * 8 <= m.memoria.size()) {
      PonJuego(m.memoria.data() + juego, propio);
    }
  }
  auto forma = [&](Celda c) -> const int* {
    if (const auto f = propio.find(c); f != propio.end()) return &f->second;
    if (const auto f = delarom.find(c); f != delarom.end()) return &f->second;
    return nullptr;
  };

  std::vector<std::string> lineas(24);
  for (int fila = 0; fila < 24; ++fila) {
    std::string& l = lineas[static_cast<size_t>(fila)];
    for (int columna = 0; columna < 32; ++columna) {
      // La primera línea de la celda y, de 256 en 256 bytes, las siete de debajo.
      const size_t direccion = kInicioPantalla + ((fila & 0x18) << 8) + ((fila & 7) << 5) + columna;
      const Celda c = CeldaEn(m.memoria.data() + direccion, 256);
      if (c == 0 || c == ~Celda{0}) {
        l += ' ';
      } else if (const int* codigo = forma(c)) {
        l += Caracter(*codigo);
      } else if (const char* bloques = Bloques(c)) {
        l += bloques;
      } else {
        l += kCeldaDesconocida;
      }
    }
    l.erase(l.find_last_not_of(' ') + 1);
  }
  return lineas;
}

bool TextoEnPantalla(const std::vector<std::string>& lineas, std::string_view texto) {
  if (texto.empty()) return true;
  std::string conlineas, seguido;
  for (const std::string& l : lineas) {
    conlineas += l + "\n";
    // Las letras que faltan hasta 32 son blancos: así una línea partida por la ROM sigue.
    size_t letras = 0;
    for (unsigned char c : l) letras += (c & 0xC0) != 0x80;
    seguido += l + std::string(32 - std::min<size_t>(letras, 32), ' ');
  }
  return conlineas.find(texto) != std::string::npos || seguido.find(texto) != std::string::npos;
}

}  // namespace velmora
