// El AY-3-8912: los registros, los generadores y lo que suma cada canal en cada muestra.
#include "sound/ay.h"

#include <algorithm>
#include <limits>

namespace velmora {

namespace {

constexpr uint32_t kNunca = std::numeric_limits<uint32_t>::max();

// Los periodos en pasos; uno de 0 vale como 1. El tono cambia cada periodo (suena a
// reloj / (16 · periodo)); el ruido y la envolvente, cada dos (el ruido se desplaza a
// reloj / (16 · periodo) y cada rampa de la envolvente dura 256 · periodo ciclos del reloj).
uint32_t PeriodoTono(const AY& ay, int canal) {
  const auto& r = ay.registros;
  return std::max<uint32_t>(r[kTonoFinoA + 2 * canal] | r[kTonoGruesoA + 2 * canal] << 8, 1);
}
uint32_t PeriodoRuido(const AY& ay) {
  return 2 * std::max<uint32_t>(ay.registros[kPeriodoRuido], 1);
}
uint32_t PeriodoEnvolvente(const AY& ay) {
  const auto& r = ay.registros;
  return 2 * std::max<uint32_t>(r[kEnvolventeFino] | r[kEnvolventeGrueso] << 8, 1);
}

// Un contador sube un paso cada vez y, al llegar a su periodo (o si ya lo pasó porque el
// periodo bajó), vuelve a 0 y su generador cambia.
uint32_t Faltan(uint32_t cuenta, uint32_t periodo) {
  return cuenta < periodo ? periodo - cuenta : 1;
}
// Avanza k pasos el contador y devuelve cuántas veces cambió su generador.
uint32_t Cuenta(uint32_t& cuenta, uint32_t periodo, uint32_t k) {
  const uint32_t primero = Faltan(cuenta, periodo);
  if (k < primero) {
    cuenta += k;
    return 0;
  }
  k -= primero;
  if (k < periodo) {  // lo de casi siempre: un cambio
    cuenta = k;
    return 1;
  }
  cuenta = k % periodo;
  return 1 + k / periodo;
}

// k desplazamientos del registro del ruido: por el bit 16 entra el bit 0 O exclusivo el 3
// (x^17 + x^14 + 1). Hasta catorce van de una vez: sus bits nuevos sólo salen de los viejos.
uint32_t DesplazaRuido(uint32_t r, uint32_t k) {
  for (; k >= 14; k -= 14) r = r >> 14 | ((r ^ r >> 3) & 0x3FFF) << 3;
  for (; k > 0; --k) r = r >> 1 | ((r ^ r >> 3) & 1) << 16;
  return r;
}

// Cada rampa son 16 pasos; al acabar la primera, la forma dice si se queda en 0 (sin «sigue»),
// se retiene en el último nivel (cambiado si «alterna») o empieza otra (al revés si «alterna»).
void PasosEnvolvente(AY& ay, uint32_t pasos) {
  if (ay.envolventeparada || pasos == 0) return;
  const uint8_t forma = ay.registros[kFormaEnvolvente];
  const bool sigue = forma & 8, alterna = forma & 2, retiene = forma & 1;
  const uint32_t paso = ay.pasoenvolvente + pasos;
  if (paso < 16) {
    ay.pasoenvolvente = static_cast<uint8_t>(paso);
    return;
  }
  if (!sigue || retiene) {
    // Parada en el nivel alto (sube y paso 15) o en el bajo (baja y paso 15).
    ay.envolventesube = sigue && ay.envolventesube != alterna;
    ay.pasoenvolvente = 15;
    ay.envolventeparada = true;
    return;
  }
  ay.pasoenvolvente = static_cast<uint8_t>(paso % 16);
  if (alterna && (paso / 16) % 2 == 1) ay.envolventesube = !ay.envolventesube;
}

void Avanza(AY& ay, uint32_t pasos) {
  if (pasos == 0) return;
  for (int c = 0; c < kCanalesAY; ++c) {
    if (Cuenta(ay.cuentatono[c], PeriodoTono(ay, c), pasos) % 2 == 1) {
      ay.tonos = static_cast<uint8_t>(ay.tonos ^ 1 << c);
    }
  }
  ay.ruido = DesplazaRuido(ay.ruido, Cuenta(ay.cuentaruido, PeriodoRuido(ay), pasos));
  if (!ay.envolventeparada) {
    PasosEnvolvente(ay, Cuenta(ay.cuentaenvolvente, PeriodoEnvolvente(ay), pasos));
  }
}

bool PuedeSonar(const AY& ay, int canal) {
  const uint8_t v = ay.registros[kVolumenA + canal];
  if (v & 0x10) return !ay.envolventeparada || NivelEnvolvente(ay) != 0;
  return (v & 0x0F) != 0;
}

// Los pasos hasta el próximo cambio que se pueda oír (kNunca: ninguno). Los generadores que no
// se oyen siguen contando, pero de una vez (Avanza), sin pararse en cada cambio suyo.
uint32_t PasosHastaUnCambio(const AY& ay) {
  const uint8_t mezclador = ay.registros[kMezclador];
  uint32_t n = kNunca;
  bool ruido = false, envolvente = false;
  for (int c = 0; c < kCanalesAY; ++c) {
    if (!PuedeSonar(ay, c)) continue;
    if (!(mezclador >> c & 1)) n = std::min(n, Faltan(ay.cuentatono[c], PeriodoTono(ay, c)));
    ruido |= !(mezclador >> (c + 3) & 1);
    envolvente |= (ay.registros[kVolumenA + c] & 0x10) != 0;
  }
  if (ruido) n = std::min(n, Faltan(ay.cuentaruido, PeriodoRuido(ay)));
  if (envolvente && !ay.envolventeparada) {
    n = std::min(n, Faltan(ay.cuentaenvolvente, PeriodoEnvolvente(ay)));
  }
  return n;
}

// Suma la salida de ahora, que no cambia, desde ay.t hasta el T-estado hasta.
void Acumula(AY& ay, int32_t hasta) {
  const uint32_t a = SalidaCanal(ay, 0), b = SalidaCanal(ay, 1), c = SalidaCanal(ay, 2);
  if ((a | b | c) == 0) {
    // En silencio no hay nada que sumar: directo a la muestra en que cae hasta.
    ay.t = hasta;
    ay.muestra = static_cast<int>(std::min<int64_t>(
        (int64_t{kMuestrasPorCuadro} * (hasta + 1) - 1) / ay.tporcuadro, kMuestrasPorCuadro));
    ay.finmuestra = LimiteMuestra(ay.tporcuadro, ay.muestra + 1);
    return;
  }
  while (ay.t < hasta) {
    const int32_t fin = std::min(hasta, ay.finmuestra);
    const auto d = static_cast<uint32_t>(fin - ay.t);
    auto& suma = ay.sumas[ay.muestra];
    suma[0] += a * d;
    suma[1] += b * d;
    suma[2] += c * d;
    ay.t = fin;
    if (fin == ay.finmuestra) {
      ++ay.muestra;
      ay.finmuestra = LimiteMuestra(ay.tporcuadro, ay.muestra + 1);
    }
  }
}

}  // namespace

void ReiniciaAY(AY& ay, int32_t tporcuadro) {
  ay = AY{};
  ay.tporcuadro = tporcuadro;
  ay.finmuestra = LimiteMuestra(tporcuadro, 1);
}

uint8_t NivelEnvolvente(const AY& ay) {
  return ay.envolventesube ? ay.pasoenvolvente : static_cast<uint8_t>(15 - ay.pasoenvolvente);
}

uint16_t SalidaCanal(const AY& ay, int canal) {
  // El mezclador deja pasar el tono y el ruido que tenga puestos; uno quitado es como un 1.
  const uint8_t mezclador = ay.registros[kMezclador];
  const bool tono = ((ay.tonos | mezclador) >> canal) & 1;
  const bool ruido = (ay.ruido | mezclador >> (canal + 3)) & 1;
  if (!tono || !ruido) return 0;
  const uint8_t v = ay.registros[kVolumenA + canal];
  return kVolumenAY[(v & 0x10) ? NivelEnvolvente(ay) : v & 0x0F];
}

uint8_t LeeRegistroAY(const AY& ay) {
  if (ay.seleccionado >= kRegistrosAY) return 0xFF;
  // Los puertos de E/S puestos de entrada leen sus patas, al aire en el 128K.
  const uint8_t mezclador = ay.registros[kMezclador];
  if (ay.seleccionado == kPuertoA && !(mezclador & 0x40)) return 0xFF;
  if (ay.seleccionado == kPuertoB && !(mezclador & 0x80)) return 0xFF;
  return ay.registros[ay.seleccionado];
}

void EscribeRegistroAY(AY& ay, int32_t t, uint8_t valor) {
  if (ay.seleccionado >= kRegistrosAY) return;
  CorreAY(ay, t);
  const uint8_t r = ay.seleccionado;
  ay.registros[r] = valor & kBitsRegistroAY[r];
  if (r == kFormaEnvolvente) {
    // Escribir la forma, aunque sea la misma, empieza la envolvente.
    ay.cuentaenvolvente = 0;
    ay.pasoenvolvente = 0;
    ay.envolventesube = (valor & 4) != 0;
    ay.envolventeparada = false;
  }
}

void CorreAY(AY& ay, int32_t hasta) {
  hasta = std::min(hasta, ay.tporcuadro);
  while (ay.t < hasta) {
    const uint32_t n = PasosHastaUnCambio(ay);
    const int64_t tcambio = ay.tpaso + int64_t{kTporPasoAY} * (int64_t{n} - 1);
    if (tcambio < hasta) {
      Acumula(ay, static_cast<int32_t>(tcambio));
      Avanza(ay, n);
      ay.tpaso = static_cast<int32_t>(tcambio) + kTporPasoAY;
    } else {
      // Ningún cambio que se oiga antes de hasta: los pasos que caen antes, de una vez.
      Acumula(ay, hasta);
      const int32_t pasos = ay.tpaso < hasta ? (hasta - ay.tpaso - 1) / kTporPasoAY + 1 : 0;
      Avanza(ay, static_cast<uint32_t>(pasos));
      ay.tpaso += pasos * kTporPasoAY;
    }
  }
}

void EmpiezaCuadroAY(AY& ay) {
  AcabaCuadroAY(ay);
  ay.t = 0;
  ay.tpaso -= ay.tporcuadro;
  ay.muestra = 0;
  ay.finmuestra = LimiteMuestra(ay.tporcuadro, 1);
  for (auto& suma : ay.sumas) suma = {};
}

}  // namespace velmora
