// Una jugadora automática para el cartucho en marcha: busca por las baldosas de todo el mapa el
// camino al objeto más cercano que quede (o, con las siete llamas, al pie del faro) y lleva a
// Lía por él; si un guardián despierto se le acerca en una de sus ocho direcciones, lo aturde
// con el haz. En las salas con bloques da por pisables los bloques y el agua al buscar el
// camino; cuando el camino pasa por ellos, resuelve el rompecabezas de la sala (una búsqueda de
// empujones) y lo sigue. Lee el mapa y los tipos de baldosa de las tablas del propio juego.
#pragma once

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <queue>
#include <set>
#include <vector>

#include "cartridge/cartucho_en_marcha.h"
#include "cartridge/mapa_del_juego.h"

namespace velmora::cartucho {

class Jugadora {
 public:
  // El mapa entero se lee una vez (las puertas abiertas, los objetos recogidos y lo que
  // cambia con el tiempo se miran en las variables del juego). Con solonecesario sólo va a
  // por las llamas y las llaves (y a por tinajas si le falta aceite; no a por faroles ni
  // tesoros).
  explicit Jugadora(CartuchoEnMarcha& c, bool solonecesario = false)
      : c_(c), mapa_(c), solonecesario_(solonecesario) {
    for (int s = 0; s < kSalas; ++s)
      for (int i = 0; i < MapaDelJuego::kBaldosas && mapa_.Existe(s); ++i)
        if (mapa_.Tipo(s * MapaDelJuego::kBaldosas + i) & kEmpuja) conbloques_[s] = true;
  }

  // Las teclas de este cuadro (mandos del teclado).
  void Juega() {
    for (uint8_t t : {'Q', 'A', 'O', 'P', ' '}) c_.Suelta(t);
    if (c_.Lee(kEstado) != kPartida) {
      plan_.clear();
      return;
    }
    // Sólo con la sala ya hecha: el bucle de la partida en marcha (su segundero cambia).
    const uint8_t segundero = c_.Lee(kSegundero);
    if (segundero == segundero_) return;
    segundero_ = segundero;
    const int s = c_.Lee(kSala), x = c_.Lee(kLiaX), y = c_.Lee(kLiaY);
    if (s != sala_) {
      anterior_ = sala_;
      sala_ = s;
      plan_.clear();
      sinsalida_ = false;
    }
    const int tx = (x + 8) / 16, ty = (y + 13) / 16;  // la baldosa del centro de los pies
    if (!plan_.empty()) {
      SiguePlan(tx, ty);
      return;
    }
    if (Dispara(x, y)) return;
    const int inicio = Nodo(s, tx, ty);
    // Por lo seco si se puede; si no, también por braseros y marea (esperando a que se pueda).
    concambios_ = false;
    std::vector<int> camino = Camino(inicio);
    if (camino.empty()) {
      concambios_ = true;
      camino = Camino(inicio);
    }
    if (camino.empty()) return;
    if (camino.size() == 1) {  // al pie del faro
      c_.Pulsa('Q');
      return;
    }
    const int paso = camino[1];
    const int ps = paso / 160, px = paso % 16, py = paso % 160 / 16;
    if (ps == s && conbloques_[s] && !PisableAhora(px, py)) {
      Resuelve(tx, ty, camino);  // el camino pasa por un bloque o por el agua
      return;
    }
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
    Avanza(tx, ty, dx, dy);
  }

 private:
  static int Nodo(int s, int x, int y) { return MapaDelJuego::Nodo(s, x, y); }
  uint8_t Tipo(int s, int x, int y) const { return mapa_.Tipo(Nodo(s, x, y)); }
  uint8_t TipoAhora(int x, int y) const { return c_.Lee(c_.LeePalabra(kTiposSala) + y * 16 + x); }
  // Primero se centra en la fila (o columna) de la baldosa, luego avanza hacia (dx, dy).
  void Avanza(int tx, int ty, int dx, int dy) {
    const int x = c_.Lee(kLiaX), y = c_.Lee(kLiaY);
    const int cx = tx * 16 + 2, cy = ty * 16 - 5;
    if (dx != 0) {
      c_.Pulsa(y < cy - 1 ? 'A' : y > cy + 1 ? 'Q' : dx > 0 ? 'P' : 'O');
    } else {
      c_.Pulsa(x < cx - 1 ? 'P' : x > cx + 1 ? 'O' : dy > 0 ? 'A' : 'Q');
    }
  }
  // Sin muro ni peligro, y sin el parpadeo de una baldosa que va a quemar.
  bool LibreAhora(int x, int y) const {
    const uint8_t tipo = TipoAhora(x, y);
    const bool avisa = (tipo & kCambia) && (c_.Lee(0x5800 + y * 64 + x * 2) & 0x80);
    return !(tipo & (kPeligro | kSolido)) && !avisa;
  }
  bool PisableAhora(int x, int y) const { return !(TipoAhora(x, y) & (kSolido | kPeligro | kFaro)); }
  // Agua que un bloque llena: un peligro que no cambia, con la baldosa que queda en su dato.
  bool SeLlena(int nodo) const {
    const uint8_t tipo = mapa_.Tipo(nodo);
    return (tipo & kPeligro) && !(tipo & kCambia) && mapa_.Dato(nodo) != 0;
  }
  bool ObjetoQueda(int s, int x, int y) const {
    if (!(Tipo(s, x, y) & kObjeto)) return false;
    if (solonecesario_) {  // y las tinajas cuando el aceite baja de la mitad
      const int objeto = mapa_.Dato(Nodo(s, x, y));  // 0 llama, 1 tinaja, 2-5 llaves
      if (objeto == 1 ? c_.Lee(kAceite) >= kAceiteMaximo / 2 : objeto != 0 && (objeto < 2 || objeto > 5))
        return false;
    }
    return !(c_.Lee(kRecogidos + s) >> mapa_.Numero(Nodo(s, x, y)) & 1);
  }
  bool Pasable(int s, int x, int y) const {
    const int nodo = Nodo(s, x, y);
    const uint8_t tipo = s == sala_ ? TipoAhora(x, y) : Tipo(s, x, y);
    if (mapa_.Tipo(nodo) & kPuerta) {
      const int color = mapa_.Dato(nodo);
      return (c_.Lee(kAbiertas + s) >> color & 1) || (c_.Lee(kLlaves) >> color & 1);
    }
    if (tipo & kCambia) return concambios_;  // en uno de sus dos estados se pisa
    if (conbloques_[s] && !(s == sala_ && sinsalida_) && ((tipo & kEmpuja) || ((tipo & kPeligro) && SeLlena(nodo))))
      return true;
    return !(tipo & (kSolido | kPeligro | kFaro));
  }
  bool EsMeta(int s, int x, int y) const {
    if (c_.Lee(kLlamas) < 7) return ObjetoQueda(s, x, y);
    return y > 0 && (Tipo(s, x, y - 1) & kFaro);
  }
  // Un guardián despierto y cerca, en una de las ocho direcciones: se vuelve hacia él y dispara.
  // (A la chispa la luz no le hace nada: no se le dispara.)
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
      if (tipo == 0 || tipo == kChispa || c_.Lee(d + kGuardianAturdido) != 0) continue;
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
  // Búsqueda en anchura hasta la meta más cercana: los nodos del camino, desde inicio (vacío
  // si no hay).
  std::vector<int> Camino(int inicio) const {
    std::vector<int> padre(kSalas * 160, -2);
    std::queue<int> cola;
    padre[inicio] = -1;
    cola.push(inicio);
    while (!cola.empty()) {
      const int n = cola.front();
      cola.pop();
      if (EsMeta(n / 160, n % 16, n % 160 / 16)) {
        std::vector<int> camino;
        for (int p = n; p >= 0; p = padre[p]) camino.push_back(p);
        std::reverse(camino.begin(), camino.end());
        return camino;
      }
      for (const auto& [dx, dy] : {std::pair{1, 0}, {-1, 0}, {0, 1}, {0, -1}}) {
        const int a = mapa_.Vecino(n, dx, dy);
        if (a < 0) continue;
        const int as = a / MapaDelJuego::kBaldosas, ax = a % kAnchoSala, ay = a % MapaDelJuego::kBaldosas / kAnchoSala;
        if (padre[a] != -2 || !Pasable(as, ax, ay) || vetadas_.contains({as, n / 160})) continue;
        padre[a] = n;
        cola.push(a);
      }
    }
    return {};
  }

  // --- el rompecabezas de los bloques de la sala

  struct Paso {
    int desde, hacia;  // baldosas (y * 16 + x)
  };
  // Lo que hay en cada baldosa de la sala para los empujones (kLibre: suelo donde puede ir un
  // bloque; kSuelo, donde sólo se anda: los bordes, los objetos).
  enum Clase : uint8_t { kMuro, kSuelo, kLibre, kBloque, kAgua };

  // Busca, empujón a empujón, cómo llegar desde la baldosa de Lía hasta la última del camino
  // dentro de esta sala, y lo deja en plan_: una búsqueda en anchura por los empujones (entre
  // uno y otro, Lía anda por donde llega).
  void Resuelve(int tx, int ty, const std::vector<int>& camino) {
    int meta = -1;
    for (int n : camino)
      if (n / 160 == sala_) meta = n % 160;
    Clases clases{};
    for (int i = 0; i < 160; ++i) {
      const uint8_t t = TipoAhora(i % 16, i / 16);
      const bool borde = i % 16 == 0 || i % 16 == 15 || i < 16 || i >= 144;
      clases[i] = (t & kEmpuja)                                          ? kBloque
                  : (t & kPeligro) && SeLlena(sala_ * 160 + i) && !borde ? kAgua
                  : (t & (kSolido | kPeligro | kFaro | kPuerta))        ? kMuro
                  : t == 0 && !borde                                     ? kLibre
                                                                         : kSuelo;
    }
    struct Nodo {
      Clases clases;
      int lia, padre, desde, hacia;  // el empujón que lo trae: de desde a hacia (un bloque)
    };
    std::vector<Nodo> nodos{{clases, ty * 16 + tx, -1, -1, -1}};
    std::map<std::pair<Clases, int>, int> vistos;
    for (size_t i = 0; i < nodos.size() && nodos.size() < 100000; ++i) {
      const Nodo e = nodos[i];
      const std::vector<int> hasta = Andando(e.clases, e.lia);
      if (hasta[meta] >= 0) {  // llega: los pasos, del último empujón hacia atrás
        std::vector<Paso> pasos = Pasos(e.clases, e.lia, meta);
        for (int n = static_cast<int>(i); nodos[n].padre >= 0; n = nodos[n].padre) {
          const Nodo& antes = nodos[nodos[n].padre];
          std::vector<Paso> tramo = Pasos(antes.clases, antes.lia, nodos[n].desde);
          tramo.push_back({nodos[n].desde, nodos[n].hacia});
          pasos.insert(pasos.begin(), tramo.begin(), tramo.end());
        }
        plan_ = pasos;
        esperando_ = 0;
        std::erase_if(vetadas_, [&](const std::pair<int, int>& v) { return v.first == sala_; });
        return;
      }
      for (int t = 0; t < 160; ++t) {
        if (hasta[t] < 0) continue;
        for (const int d : {1, -1, 16, -16}) {
          const int a = t + d, b = t + 2 * d;
          if (b < 0 || b >= 160 || e.clases[a] != kBloque || (d == 1 && b % 16 < 2) ||
              (d == -1 && b % 16 > 13) || (e.clases[b] != kLibre && e.clases[b] != kAgua))
            continue;
          Nodo n{e.clases, a, static_cast<int>(i), t, a};
          n.clases[b] = e.clases[b] == kLibre ? kBloque : kLibre;  // se mueve o se hunde
          n.clases[a] = kLibre;
          // Dos estados con los mismos bloques y Lía en la misma zona son el mismo.
          const std::vector<int> zona = Andando(n.clases, a);
          const int primera = static_cast<int>(std::find_if(zona.begin(), zona.end(), [](int p) { return p >= 0; }) - zona.begin());
          if (vistos.emplace(std::pair{n.clases, primera}, static_cast<int>(nodos.size())).second) nodos.push_back(n);
        }
      }
    }
    // No hay manera: en esta sala, el agua y los bloques no se pisan, y desde la sala por la
    // que ha entrado no se vuelve a entrar en ésta hasta que la resuelva desde otro lado.
    sinsalida_ = true;
    if (anterior_ >= 0) vetadas_.insert({sala_, anterior_});
  }
  using Clases = std::array<uint8_t, 160>;
  // Pasos desde lia hasta cada baldosa andando (sin empujar), -1 si no llega.
  static std::vector<int> Andando(const Clases& clases, int lia) {
    std::vector<int> pasos(160, -1);
    std::queue<int> cola;
    pasos[lia] = 0;
    cola.push(lia);
    while (!cola.empty()) {
      const int t = cola.front();
      cola.pop();
      for (const int d : {1, -1, 16, -16}) {
        const int a = t + d;
        if (a < 0 || a >= 160 || (d == 1 && a % 16 == 0) || (d == -1 && a % 16 == 15) || pasos[a] >= 0 ||
            (clases[a] != kSuelo && clases[a] != kLibre))
          continue;
        pasos[a] = pasos[t] + 1;
        cola.push(a);
      }
    }
    return pasos;
  }
  // Los pasos, de baldosa en baldosa, del camino andando más corto de desde a hasta.
  static std::vector<Paso> Pasos(const Clases& clases, int desde, int hasta) {
    const std::vector<int> d = Andando(clases, hasta);  // al revés: de hasta a cada una
    std::vector<Paso> pasos;
    for (int t = desde; t != hasta;) {
      for (const int v : {1, -1, 16, -16}) {
        const int a = t + v;
        if (a >= 0 && a < 160 && !(v == 1 && a % 16 == 0) && !(v == -1 && a % 16 == 15) && d[a] >= 0 &&
            d[a] == d[t] - 1) {
          pasos.push_back({t, a});
          t = a;
          break;
        }
      }
    }
    return pasos;
  }
  // Un paso del plan: hacia la baldosa siguiente (empujando si hay un bloque). Si se sale del
  // plan o un paso no acaba (un guardián en el sitio del bloque), se vuelve a buscar.
  void SiguePlan(int tx, int ty) {
    const int aqui = ty * 16 + tx;
    if (aqui == plan_.front().hacia) {
      plan_.erase(plan_.begin());
      esperando_ = 0;
      if (plan_.empty()) return;
    }
    const Paso& p = plan_.front();
    if (aqui != p.desde || ++esperando_ > 300) {
      plan_.clear();
      return;
    }
    const int d = p.hacia - p.desde;
    Avanza(tx, ty, d == 1 ? 1 : d == -1 ? -1 : 0, d == 16 ? 1 : d == -16 ? -1 : 0);
  }

  CartuchoEnMarcha& c_;
  int recarga_ = 0;
  std::vector<uint8_t> apunta_;  // las teclas de la dirección en que va a disparar
  MapaDelJuego mapa_;
  bool solonecesario_;
  std::array<bool, kSalas> conbloques_{};
  int sala_ = -1, anterior_ = -1;  // la sala y la de la que ha venido
  std::set<std::pair<int, int>> vetadas_;  // (sala, desde dónde no se entra en ella)
  std::vector<Paso> plan_;  // los pasos del rompecabezas que quedan
  int esperando_ = 0;
  bool sinsalida_ = false;  // el rompecabezas de esta sala, tal como está, no tiene solución
  bool concambios_ = true;  // la búsqueda pasa por las baldosas que cambian con el tiempo
  uint8_t segundero_ = 0;
};

}  // namespace velmora::cartucho
