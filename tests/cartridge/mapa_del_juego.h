// El mapa entero del cartucho leído de sus propias tablas: por cada baldosa de cada sala su
// tipo, su dato y, en las de objeto, su número dentro de la sala (el bit de recogidos). Lo
// usan la jugadora automática y las pruebas que miran los caminos.
#pragma once

#include <array>
#include <cstdint>
#include <vector>

#include "cartridge/cartucho_en_marcha.h"

namespace velmora::cartucho {

class MapaDelJuego {
 public:
  static constexpr int kBaldosas = kAnchoSala * kAltoSala;

  // Las tablas que lee las prepara el juego al arrancar: hace falta que haya corrido un poco.
  explicit MapaDelJuego(const CartuchoEnMarcha& c) {
    for (int s = 0; s < kSalas; ++s) {
      const uint16_t registro = c.LeePalabra(c.LeePalabra(kTablaSalas) + 2 * s);
      existe_[s] = registro != 0;
      if (!existe_[s]) continue;
      const std::vector<char> mapa = Descomprime(c, registro + 10);
      int objetos = 0;
      for (int i = 0; i < kBaldosas; ++i) {
        const uint16_t baldosa = Registro(c, mapa[i]);
        tipo_[s * kBaldosas + i] = c.Lee(baldosa + 8);
        dato_[s * kBaldosas + i] = c.Lee(baldosa + 9);
        numero_[s * kBaldosas + i] = static_cast<uint8_t>(objetos);
        if (tipo_[s * kBaldosas + i] & kObjeto) ++objetos;
      }
    }
  }

  static int Nodo(int s, int x, int y) { return s * kBaldosas + y * kAnchoSala + x; }
  bool Existe(int s) const { return s >= 0 && s < kSalas && existe_[s]; }
  uint8_t Tipo(int nodo) const { return tipo_[nodo]; }
  uint8_t Dato(int nodo) const { return dato_[nodo]; }
  uint8_t Numero(int nodo) const { return numero_[nodo]; }

  // La baldosa vecina de nodo hacia (dx, dy), en la sala de al lado si se sale por un borde;
  // -1 si no hay sala allí.
  int Vecino(int nodo, int dx, int dy) const {
    int s = nodo / kBaldosas, x = nodo % kAnchoSala + dx, y = nodo % kBaldosas / kAnchoSala + dy;
    if (x < 0) {
      s -= 1;
      x = kAnchoSala - 1;
    } else if (x >= kAnchoSala) {
      s += 1;
      x = 0;
    } else if (y < 0) {
      s -= kColumnasMapa;
      y = kAltoSala - 1;
    } else if (y >= kAltoSala) {
      s += kColumnasMapa;
      y = 0;
    }
    if (dx != 0 && s / kColumnasMapa != nodo / kBaldosas / kColumnasMapa) return -1;
    return Existe(s) ? Nodo(s, x, y) : -1;
  }

 private:
  static std::vector<char> Descomprime(const CartuchoEnMarcha& c, uint16_t d) {
    std::vector<char> mapa;
    while (mapa.size() < kBaldosas) {
      const uint8_t b = c.Lee(d++);
      if (b < 128) {
        mapa.push_back(static_cast<char>(b));
      } else {
        mapa.insert(mapa.end(), b - 128, static_cast<char>(c.Lee(d++)));
      }
    }
    return mapa;
  }
  static uint16_t Registro(const CartuchoEnMarcha& c, char caracter) {
    const uint8_t baldosa = c.Lee(c.LeePalabra(kTablaCaracteres) + caracter - 32);
    return c.LeePalabra(c.LeePalabra(kPunterosBaldosa) + 2 * baldosa);
  }
  std::array<bool, kSalas> existe_{};
  std::array<uint8_t, kSalas * kBaldosas> tipo_{}, dato_{}, numero_{};
};

}  // namespace velmora::cartucho
