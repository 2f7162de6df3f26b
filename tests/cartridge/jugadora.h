// Una jugadora automática para el cartucho en marcha: busca por las baldosas de todo el mapa el
// camino al objeto más cercano que quede (o, con las siete llamas, al pie del faro) y lleva a
// Lía por él; si un guardián despierto se le acerca en una de sus ocho direcciones, lo aturde
// con el haz. Lee el mapa y los tipos de baldosa de las tablas del propio juego.
#pragma once

#include <array>
#include <cstdint>
#include <cstdlib>
#include <cstdio>
#include <queue>
#include <vector>

#include "cartridge/cartucho_en_marcha.h"
#include "cartridge/mapa_del_juego.h"

namespace velmora::cartucho {

class Jugadora {
 public:
  // El mapa entero se lee una vez (las puertas abiertas, los objetos recogidos y lo que
  // cambia con el tiempo se miran en las variables del juego).
  explicit Jugadora(CartuchoEnMarcha& c) : c_(c), mapa_(c) {}

  // Las teclas de este cuadro (mandos del teclado).
  void Juega() {
    for (uint8_t t : {'Q', 'A', 'O', 'P', ' '}) c_.Suelta(t);
    if (c_.Lee(kEstado) != kPartida) return;
    const int s = c_.Lee(kSala), x = c_.Lee(kLiaX), y = c_.Lee(kLiaY);
    if (Dispara(x, y)) return;
    const int tx = (x + 8) / 16, ty = (y + 13) / 16;  // la baldosa del centro de los pies
    const int inicio = Nodo(s, tx, ty);
    const int paso = PrimerPaso(inicio);
    if (paso < 0) return;
    if (paso == inicio) {  // al pie del faro
      c_.Pulsa('Q');
      return;
    }
    const int ps = paso / 160, px = paso % 16, py = paso % 160 / 16;
    int dx = 0, dy = 0;
    if (ps == s) {
      dx = px - tx;
      dy = py - ty;
      if (!LibreAhora(px, py)) return;  // un brasero encendido o la marea alta: espera
    } else if (ps == s + 1 || ps == s - 1) {
      dx = ps - s;
    } else {
      dy = ps > s ? 1 : -1;
    }
    // Primero se centra en la fila (o columna) de la baldosa, luego avanza.
    const int cx = tx * 16 + 2, cy = ty * 16 - 5;
    if (dx != 0) {
      c_.Pulsa(y < cy - 1 ? 'A' : y > cy + 1 ? 'Q' : dx > 0 ? 'P' : 'O');
    } else {
      c_.Pulsa(x < cx - 1 ? 'P' : x > cx + 1 ? 'O' : dy > 0 ? 'A' : 'Q');
    }
  }

 private:
  static int Nodo(int s, int x, int y) { return MapaDelJuego::Nodo(s, x, y); }
  uint8_t Tipo(int s, int x, int y) const { return mapa_.Tipo(Nodo(s, x, y)); }
  // Sin muro ni peligro, y sin el parpadeo de una baldosa que va a quemar.
  bool LibreAhora(int x, int y) const {
    const uint8_t tipo = c_.Lee(c_.LeePalabra(kTiposSala) + y * 16 + x);
    const bool avisa = (tipo & kCambia) && (c_.Lee(0x5800 + y * 64 + x * 2) & 0x80);
    return !(tipo & (kPeligro | kSolido)) && !avisa;
  }
  bool ObjetoQueda(int s, int x, int y) const {
    if (!(Tipo(s, x, y) & kObjeto)) return false;
    return !(c_.Lee(kRecogidos + s) >> mapa_.Numero(Nodo(s, x, y)) & 1);
  }
  bool Pasable(int s, int x, int y) const {
    const uint8_t tipo = Tipo(s, x, y);
    if (tipo & kPuerta) {
      const int color = mapa_.Dato(Nodo(s, x, y));
      return (c_.Lee(kAbiertas + s) >> color & 1) || (c_.Lee(kLlaves) >> color & 1);
    }
    if (tipo & kCambia) return true;  // en uno de sus dos estados se pisa
    return !(tipo & (kSolido | kPeligro | kFaro));
  }
  bool EsMeta(int s, int x, int y) const {
    if (c_.Lee(kLlamas) < 7) return ObjetoQueda(s, x, y);
    return y > 0 && (Tipo(s, x, y - 1) & kFaro);
  }
  // Un guardián despierto y cerca, en una de las ocho direcciones: se vuelve hacia él y dispara.
  bool Dispara(int x, int y) {
    if (!apunta_.empty()) {
      for (uint8_t t : apunta_) c_.Pulsa(t);
      c_.Pulsa(' ');
      apunta_.clear();
      return true;
    }
    if (recarga_ > 0) {
      --recarga_;
      return false;
    }
    for (int g = 0; g < 4; ++g) {
      const uint16_t d = kGuardianes + g * kTamGuardian;
      const int tipo = c_.Lee(d + kGuardianTipo);
      if (tipo == 0 || c_.Lee(d + kGuardianAturdido) != 0) continue;
      if (tipo == kChispa && c_.Lee(d + kGuardianEstado) == 0) continue;
      const int gx = c_.Lee(d + kGuardianX) - x, gy = c_.Lee(d + kGuardianY) - y;
      if (std::abs(gx) > 44 || std::abs(gy) > 44) continue;
      const bool recta = std::abs(gx) < 6 || std::abs(gy) < 6 || std::abs(std::abs(gx) - std::abs(gy)) < 6;
      if (!recta) continue;
      // Se vuelve hacia él con un toque de dirección y dispara al cuadro siguiente (el haz
      // sale hacia donde miraba al empezar el cuadro).
      apunta_.clear();
      const int sx = std::abs(gx) < 6 ? 0 : gx > 0 ? 1 : -1;
      const int sy = std::abs(gy) < 6 ? 0 : gy > 0 ? 1 : -1;
      // Volverse la mueve dos puntos: no hacia un peligro.
      const int px = (x + 7 + 3 * sx) / 16, py = (y + 13 + 3 * sy) / 16;
      if (px < 0 || px >= kAnchoSala || py < 0 || py >= kAltoSala || !LibreAhora(px, py)) continue;
      if (sx > 0) apunta_.push_back('P');
      if (sx < 0) apunta_.push_back('O');
      if (sy > 0) apunta_.push_back('A');
      if (sy < 0) apunta_.push_back('Q');
      for (uint8_t t : apunta_) c_.Pulsa(t);
      recarga_ = 12;
      return true;
    }
    return false;
  }
  // Búsqueda en anchura; devuelve el nodo al que ir primero (o inicio si ya está en la meta).
  int PrimerPaso(int inicio) const {
    std::vector<int> padre(kSalas * 160, -2);
    std::queue<int> cola;
    padre[inicio] = -1;
    cola.push(inicio);
    while (!cola.empty()) {
      const int n = cola.front();
      cola.pop();
      const int s = n / 160, x = n % 16, y = n % 160 / 16;
      if (EsMeta(s, x, y)) {
        int paso = n;
        while (padre[paso] >= 0 && padre[paso] != inicio) paso = padre[paso];
        return paso;
      }
      for (const auto& [dx, dy] : {std::pair{1, 0}, {-1, 0}, {0, 1}, {0, -1}}) {
        const int a = mapa_.Vecino(n, dx, dy);
        if (a < 0) continue;
        const int as = a / MapaDelJuego::kBaldosas, ax = a % kAnchoSala, ay = a % MapaDelJuego::kBaldosas / kAnchoSala;
        if (padre[a] != -2 || !Pasable(as, ax, ay)) continue;
        padre[a] = n;
        cola.push(a);
      }
    }
    return -1;
  }
  CartuchoEnMarcha& c_;
  int recarga_ = 0;
  std::vector<uint8_t> apunta_;  // las teclas de la dirección en que va a disparar
  MapaDelJuego mapa_;
};

}  // namespace velmora::cartucho
