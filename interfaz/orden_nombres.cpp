#include "interfaz/orden_nombres.h"

#include <algorithm>
#include <cstdint>
#include <vector>

#include "platform/utf8.h"

namespace velmora {

namespace {

// La letra base de las latinas con tilde, diéresis y demás (U+00C0-U+00FF), en minúscula;
// 0 para las que no son letras (× y ÷) y la ñ aparte.
constexpr char kBases[] =
    "aaaaaaaceeeeiiii"    // À-Ï
    "dnooooo\0ouuuuyts"   // Ð-ß (ß: «ss» abreviado a s)
    "aaaaaaaceeeeiiii"    // à-ï
    "dnooooo\0ouuuuyty";  // ð-ÿ

// Pesos primarios: los signos por su código, luego las cifras, luego las letras (la ñ tras
// la n) y luego el resto por su código.
constexpr uint32_t kPesoCifras = 0x100, kPesoLetras = 0x200, kPesoResto = 0x300;

uint32_t PesoDeLetra(char base) { return kPesoLetras + 2 * static_cast<uint32_t>(base - 'a'); }

uint32_t Peso(char32_t p) {
  if (p >= 'A' && p <= 'Z') p += 'a' - 'A';
  if (p >= 'a' && p <= 'z') return PesoDeLetra(static_cast<char>(p));
  if (p >= '0' && p <= '9') return kPesoCifras + (p - '0');
  if (p == U'ñ' || p == U'Ñ') return PesoDeLetra('n') + 1;
  if (p >= 0xC0 && p <= 0xFF && kBases[p - 0xC0] != '\0') return PesoDeLetra(kBases[p - 0xC0]);
  if (p < 0x80) return p;
  return kPesoResto + p;
}

// Lo que separa dos nombres iguales en lo primario: sin acento antes que con él (el código
// de la letra en minúscula), y minúscula antes que mayúscula.
uint32_t Acento(char32_t p) {
  if ((p >= 'A' && p <= 'Z') || (p >= 0xC0 && p <= 0xDE && p != 0xD7)) p += 0x20;
  return p;
}
bool EsMayuscula(char32_t p) {
  return (p >= 'A' && p <= 'Z') || (p >= 0xC0 && p <= 0xDE && p != 0xD7);
}

bool EsCifra(char32_t p) { return p >= '0' && p <= '9'; }

// Los pesos primarios; una tira de cifras va por su valor, como en un gestor de ficheros
// («partida 2» antes que «partida 10»): primero cuántas cifras tiene sin los ceros de
// delante, luego las cifras.
std::vector<uint32_t> ClavePrimaria(const std::vector<char32_t>& puntos) {
  std::vector<uint32_t> clave;
  clave.reserve(puntos.size() + 1);
  for (size_t i = 0; i < puntos.size();) {
    if (!EsCifra(puntos[i])) {
      clave.push_back(Peso(puntos[i++]));
      continue;
    }
    while (i + 1 < puntos.size() && puntos[i] == '0' && EsCifra(puntos[i + 1])) ++i;
    size_t fin = i;
    while (fin < puntos.size() && EsCifra(puntos[fin])) ++fin;
    clave.push_back(kPesoCifras + 0x10 + static_cast<uint32_t>(fin - i));
    for (; i < fin; ++i) clave.push_back(Peso(puntos[i]));
  }
  return clave;
}

template <typename F>
std::vector<uint32_t> Clave(const std::vector<char32_t>& puntos, F f) {
  std::vector<uint32_t> clave;
  clave.reserve(puntos.size());
  for (char32_t p : puntos) clave.push_back(static_cast<uint32_t>(f(p)));
  return clave;
}

}  // namespace

bool VaAntes(const std::string& a, const std::string& b) {
  const std::vector<char32_t> pa = plataforma::PuntosUTF8(a), pb = plataforma::PuntosUTF8(b);
  const std::vector<uint32_t> primaria_a = ClavePrimaria(pa), primaria_b = ClavePrimaria(pb);
  if (primaria_a != primaria_b) return primaria_a < primaria_b;
  for (auto f : {+[](char32_t p) { return Acento(p); },
                 +[](char32_t p) { return static_cast<uint32_t>(EsMayuscula(p)); }}) {
    const std::vector<uint32_t> ca = Clave(pa, f), cb = Clave(pb, f);
    if (ca != cb) return ca < cb;
  }
  return a < b;  // los bytes: dos nombres distintos nunca empatan
}

}  // namespace velmora
