// Lee enteros y trozos de unos bytes sin salirse de ellos: cada lectura que no cabe deja ok()
// en false y devuelve 0 (o un trozo vacío), y las siguientes también.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>

namespace velmora {

class LectorBytes {
 public:
  explicit LectorBytes(std::span<const uint8_t> bytes, size_t pos = 0)
      : bytes_(bytes), pos_(pos) {}
  bool ok() const { return ok_; }
  size_t pos() const { return pos_; }
  size_t Quedan() const { return bytes_.size() - pos_; }

  // Un entero de largo bytes, el bajo primero.
  uint32_t Entero(int largo) {
    if (!Cabe(static_cast<uint64_t>(largo))) return 0;
    uint32_t v = 0;
    for (int i = 0; i < largo; ++i) v |= uint32_t{bytes_[pos_ + i]} << (8 * i);
    pos_ += static_cast<size_t>(largo);
    return v;
  }
  uint32_t Byte() { return Entero(1); }
  uint32_t Palabra() { return Entero(2); }
  uint32_t Triple() { return Entero(3); }
  uint32_t Doble() { return Entero(4); }
  std::span<const uint8_t> Trozo(uint64_t largo) {
    if (!Cabe(largo)) return {};
    const auto trozo = bytes_.subspan(pos_, static_cast<size_t>(largo));
    pos_ += static_cast<size_t>(largo);
    return trozo;
  }
  void Salta(uint64_t largo) { Trozo(largo); }

 private:
  bool Cabe(uint64_t largo) {
    if (ok_ && bytes_.size() - pos_ >= largo) return true;
    ok_ = false;
    return false;
  }
  std::span<const uint8_t> bytes_;
  size_t pos_;
  bool ok_ = true;
};

}  // namespace velmora
