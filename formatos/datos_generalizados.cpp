#include "formatos/datos_generalizados.h"

#include "formatos/lector_bytes.h"

namespace velmora {

namespace {

// Una tabla de símbolos: cada uno, un byte de nivel y pulsos pulsos de dos bytes.
struct Tabla {
  std::span<const uint8_t> bytes;
  uint32_t simbolos = 0;  // de 1 a 256
  uint32_t pulsos = 0;    // los de cada símbolo, como mucho

  // Hace sonar el símbolo: el primer pulso con el nivel que dice su byte (0 lo cambia, 1 lo
  // deja, 2 bajo, 3 alto) y cada pulso siguiente lo cambia; un pulso de 0 acaba el símbolo.
  void Suena(uint32_t simbolo, ConstructorSenal& senal) const {
    const uint8_t* s = bytes.data() + simbolo * (1 + 2 * size_t{pulsos});
    const uint32_t primero = s[1] | s[2] << 8;
    switch (s[0] & 3) {
      case 0: senal.Tramo(!senal.nivel(), primero); break;
      case 1: senal.Tramo(senal.nivel(), primero); break;
      case 2: senal.Tramo(false, primero); break;
      case 3: senal.Tramo(true, primero); break;
    }
    if (primero == 0) return;
    for (uint32_t p = 1; p < pulsos; ++p) {
      const uint32_t largo = s[1 + 2 * p] | s[2 + 2 * p] << 8;
      if (largo == 0) return;
      senal.Pulso(largo);
    }
  }
};

bool LeeTabla(LectorBytes& l, uint32_t simbolos, uint32_t pulsos, Tabla& t) {
  t.simbolos = simbolos == 0 ? 256 : simbolos;
  t.pulsos = pulsos;
  t.bytes = l.Trozo(t.simbolos * (1 + 2 * size_t{pulsos}));
  return l.ok();
}

// Los bits de cada símbolo de datos: los justos para numerar la tabla.
int BitsPorSimbolo(uint32_t simbolos) {
  int bits = 0;
  while ((1u << bits) < simbolos) ++bits;
  return bits;
}

std::string Fuera(uint32_t simbolo, const Tabla& t) {
  return "usa el símbolo " + std::to_string(simbolo) + " y su tabla sólo tiene " +
         std::to_string(t.simbolos);
}

}  // namespace

bool SuenaDatosGeneralizados(std::span<const uint8_t> cuerpo, ConstructorSenal& senal,
                             std::string& error) {
  LectorBytes l(cuerpo);
  const uint32_t pausa = l.Palabra();
  const uint32_t totalguia = l.Doble();
  const uint32_t pulsosguia = l.Byte();
  const uint32_t simbolosguia = l.Byte();
  const uint32_t totaldatos = l.Doble();
  const uint32_t pulsosdatos = l.Byte();
  const uint32_t simbolosdatos = l.Byte();
  Tabla guia, datos;
  std::span<const uint8_t> repeticiones, flujo;
  if (totalguia > 0) {
    LeeTabla(l, simbolosguia, pulsosguia, guia);
    repeticiones = l.Trozo(3 * uint64_t{totalguia});
  }
  int bits = 0;
  if (totaldatos > 0) {
    LeeTabla(l, simbolosdatos, pulsosdatos, datos);
    bits = BitsPorSimbolo(datos.simbolos);
    flujo = l.Trozo((uint64_t{totaldatos} * static_cast<uint64_t>(bits) + 7) / 8);
  }
  if (!l.ok()) {
    error = "tiene tablas o datos que no caben en él";
    return false;
  }
  if ((totalguia > 0 && pulsosguia == 0) || (totaldatos > 0 && pulsosdatos == 0)) {
    error = "tiene símbolos sin ningún pulso";
    return false;
  }
  // La guía y la sincronía: cada símbolo con sus repeticiones.
  for (size_t i = 0; i < repeticiones.size() && !senal.Desbordada(); i += 3) {
    const uint32_t simbolo = repeticiones[i];
    const uint32_t veces = repeticiones[i + 1] | repeticiones[i + 2] << 8;
    if (simbolo >= guia.simbolos) {
      error = Fuera(simbolo, guia);
      return false;
    }
    if (!senal.Trabaja(1)) break;
    for (uint32_t v = 0; v < veces && !senal.Desbordada(); ++v) guia.Suena(simbolo, senal);
  }
  // Los datos: bits símbolos de bits bits, el más alto primero.
  for (uint64_t s = 0, bit = 0; s < totaldatos && !senal.Desbordada(); ++s) {
    uint32_t simbolo = 0;
    for (int b = 0; b < bits; ++b, ++bit) {
      simbolo = simbolo << 1 | ((flujo[bit / 8] >> (7 - bit % 8)) & 1);
    }
    if (simbolo >= datos.simbolos) {
      error = Fuera(simbolo, datos);
      return false;
    }
    datos.Suena(simbolo, senal);
  }
  senal.Pausa(pausa);
  return true;
}

}  // namespace velmora
