#include "formatos/tzx.h"

#include <algorithm>
#include <cstdio>
#include <optional>

namespace velmora {

namespace {

constexpr char kFirma[] = "ZXTape!\x1A";
constexpr size_t kLargoCabecera = 10;

std::string Hex(int valor) {
  char texto[8];
  std::snprintf(texto, sizeof texto, "0x%02X", valor);
  return texto;
}

// Lee los bytes de un bloque sin salirse del fichero: cada lectura que no cabe deja ok en
// false y devuelve 0.
class Lector {
 public:
  Lector(std::span<const uint8_t> bytes, size_t pos) : bytes_(bytes), pos_(pos) {}
  bool ok() const { return ok_; }
  size_t pos() const { return pos_; }

  uint32_t Entero(int largo) {
    if (!Cabe(static_cast<size_t>(largo))) return 0;
    uint32_t v = 0;
    for (int i = 0; i < largo; ++i) v |= uint32_t{bytes_[pos_ + i]} << (8 * i);
    pos_ += static_cast<size_t>(largo);
    return v;
  }
  uint32_t Byte() { return Entero(1); }
  uint32_t Palabra() { return Entero(2); }
  uint32_t Triple() { return Entero(3); }
  uint32_t Doble() { return Entero(4); }
  std::span<const uint8_t> Trozo(size_t largo) {
    if (!Cabe(largo)) return {};
    const auto trozo = bytes_.subspan(pos_, largo);
    pos_ += largo;
    return trozo;
  }
  void Salta(size_t largo) { Trozo(largo); }

 private:
  bool Cabe(size_t largo) {
    if (ok_ && bytes_.size() - pos_ >= largo) return true;
    ok_ = false;
    return false;
  }
  std::span<const uint8_t> bytes_;
  size_t pos_;
  bool ok_ = true;
};

struct Bucle {
  size_t inicio = 0;     // el primer bloque de dentro
  uint32_t vueltas = 0;  // las que faltan después de ésta
};

// Los bits del último byte de un bloque de datos han de ser de 1 a 8; si no, el motivo.
bool BitsValidos(uint32_t bits, size_t largo, std::string& error) {
  if (largo == 0 || (bits >= 1 && bits <= 8)) return true;
  error = "usa " + std::to_string(bits) + " bits del último byte (han de ser de 1 a 8)";
  return false;
}

}  // namespace

bool LeeTzx(std::span<const uint8_t> bytes, CintaLeida& cinta, std::string& motivo) {
  if (bytes.size() < kLargoCabecera ||
      !std::equal(bytes.begin(), bytes.begin() + 8, reinterpret_cast<const uint8_t*>(kFirma))) {
    motivo = "no empieza por la firma «ZXTape!» de un .tzx";
    return false;
  }
  if (bytes[8] != 1) {
    motivo = "es de la versión " + std::to_string(bytes[8]) + "." + std::to_string(bytes[9]) +
             " del formato, y sólo se leen las 1.x";
    return false;
  }
  CintaLeida leida;
  ConstructorSenal senal;
  std::optional<Bucle> bucle;
  Lector l(bytes, kLargoCabecera);
  int numero = 0;
  while (l.pos() < bytes.size()) {
    ++numero;
    const int tipo = static_cast<int>(l.Byte());
    const std::string cual = "el bloque " + std::to_string(numero) + " (" + Hex(tipo) + ")";
    std::string error;
    switch (tipo) {
      case 0x10: {  // normal, con los tiempos de la ROM
        const uint32_t pausa = l.Palabra();
        const auto datos = l.Trozo(l.Palabra());
        if (!l.ok()) break;
        if (!datos.empty()) AnotaCabecera(leida, datos.data(), datos.size());
        senal.BloqueNormal(datos, pausa);
        break;
      }
      case 0x11: {  // turbo: los tiempos vienen en el bloque
        TiemposBloque t;
        t.guia = l.Palabra();
        t.sincro1 = l.Palabra();
        t.sincro2 = l.Palabra();
        t.cero = l.Palabra();
        t.uno = l.Palabra();
        t.pulsosguia = l.Palabra();
        const uint32_t bits = l.Byte();
        const uint32_t pausa = l.Palabra();
        const auto datos = l.Trozo(l.Triple());
        if (!l.ok()) break;
        if (!BitsValidos(bits, datos.size(), error)) break;
        senal.BloqueCompleto(datos, t, static_cast<int>(bits), pausa);
        break;
      }
      case 0x12: {  // tono puro
        const uint32_t largo = l.Palabra();
        const uint32_t pulsos = l.Palabra();
        if (!l.ok()) break;
        for (uint32_t i = 0; i < pulsos; ++i) senal.Pulso(largo);
        break;
      }
      case 0x13: {  // pulsos sueltos
        const uint32_t pulsos = l.Byte();
        for (uint32_t i = 0; i < pulsos && l.ok(); ++i) {
          const uint32_t largo = l.Palabra();
          if (l.ok()) senal.Pulso(largo);
        }
        break;
      }
      case 0x14: {  // datos puros, sin guía ni sincronía
        const uint32_t cero = l.Palabra();
        const uint32_t uno = l.Palabra();
        const uint32_t bits = l.Byte();
        const uint32_t pausa = l.Palabra();
        const auto datos = l.Trozo(l.Triple());
        if (!l.ok()) break;
        if (!BitsValidos(bits, datos.size(), error)) break;
        senal.Datos(datos, static_cast<int>(bits), cero, uno);
        senal.Pausa(pausa);
        break;
      }
      case 0x15: {  // grabación directa: un bit por muestra, 1 nivel alto
        const uint32_t tporMuestra = l.Palabra();
        const uint32_t pausa = l.Palabra();
        const uint32_t bits = l.Byte();
        const auto datos = l.Trozo(l.Triple());
        if (!l.ok()) break;
        if (!BitsValidos(bits, datos.size(), error)) break;
        for (size_t i = 0; i < datos.size(); ++i) {
          const uint32_t muestras = i + 1 == datos.size() ? bits : 8;
          for (uint32_t b = 0; b < muestras; ++b) {
            senal.Tramo(((datos[i] << b) & 0x80) != 0, tporMuestra);
          }
        }
        senal.Pausa(pausa);
        break;
      }
      case 0x20: {  // pausa; 0 para la cinta
        const uint32_t pausa = l.Palabra();
        if (!l.ok()) break;
        if (pausa == 0) {
          senal.Parada();
        } else {
          senal.Pausa(pausa);
        }
        break;
      }
      case 0x21: l.Salta(l.Byte()); break;  // principio de un grupo, con su nombre
      case 0x22: break;                     // fin del grupo
      case 0x24: {                          // principio de un bucle
        const uint32_t vueltas = l.Palabra();
        if (!l.ok()) break;
        if (bucle) {
          error = "abre un bucle dentro de otro";
          break;
        }
        if (vueltas > 1) bucle = Bucle{l.pos(), vueltas - 1};
        break;
      }
      case 0x25:  // fin del bucle: otra vuelta si quedan
        if (bucle && bucle->vueltas-- > 0) {
          l = Lector(bytes, bucle->inicio);
          if (bucle->vueltas == 0) bucle.reset();
        }
        break;
      case 0x2A:  // parar la cinta en el 48K
        l.Salta(l.Doble());
        if (l.ok()) senal.Parada();
        break;
      case 0x2B: {  // poner el nivel
        const uint32_t largo = l.Doble();
        const auto cuerpo = l.Trozo(largo);
        if (l.ok() && !cuerpo.empty()) senal.Tramo(cuerpo[0] != 0, 0);
        break;
      }
      case 0x30: l.Salta(l.Byte()); break;  // texto
      case 0x31:
        l.Byte();
        l.Salta(l.Byte());
        break;                                          // mensaje
      case 0x32: l.Salta(l.Palabra()); break;           // información del archivo
      case 0x33: l.Salta(3 * size_t{l.Byte()}); break;  // tipo de máquina
      case 0x35:
        l.Salta(10);
        l.Salta(l.Doble());
        break;                       // información propia
      case 0x5A: l.Salta(9); break;  // unión de dos ficheros
      case 0x23: l.Salta(2); break;  // saltos entre bloques: no se siguen
      case 0x26: l.Salta(2 * size_t{l.Palabra()}); break;
      case 0x27: break;
      case 0x28: l.Salta(l.Palabra()); break;
      case 0x34: l.Salta(8); break;
      case 0x40:
        l.Byte();
        l.Salta(l.Triple());
        break;
      default: l.Salta(l.Doble()); break;  // los demás llevan su largo en cuatro bytes
    }
    if (!l.ok()) error = "se sale del fichero";
    if (error.empty() && senal.Desbordada()) error = "hace la cinta demasiado larga";
    if (!error.empty()) {
      motivo = cual + " " + error;
      return false;
    }
  }
  leida.senal = senal.Toma();
  if (leida.senal.tramos.empty()) {
    motivo = "la cinta no tiene nada que cargar";
    return false;
  }
  cinta = std::move(leida);
  return true;
}

}  // namespace velmora
