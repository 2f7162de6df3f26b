/*
 * Saves the machine's state as one flat run of bytes and puts it back. One ordered list of regions
 * drives measuring, copying out and restoring, so all three agree on the layout. The destination
 * buffer must hold the measured total.
 */
#include "maquina/estado_maquina.h"

#include <cstring>
#include <type_traits>

#include "maquina/maquina.h"

namespace velmora {

namespace {

template <class T>
std::span<uint8_t> BytesDe(T& valor) {
  static_assert(std::is_trivially_copyable_v<T>);
  return {reinterpret_cast<uint8_t*>(&valor), sizeof(T)};
}

// La pletina lleva primero su señal (que no cambia mientras suena) y tras ella su posición,
// toda de tipos simples.
std::span<uint8_t> PosicionDe(Pletina& p) {
  static_assert(offsetof(Pletina, cinta) == 0);
  // A field declared before puesta stays out of the state; one added after it goes in.
  constexpr size_t desde = offsetof(Pletina, puesta);
  return {reinterpret_cast<uint8_t*>(&p) + desde, sizeof(Pletina) - desde};
}

}  // namespace

RegionesDeEstado Regiones(Maquina& m) {
  return {BytesDe(m.cpu),
          std::span<uint8_t>(m.memoria),
          BytesDe(m.limiterom),
          BytesDe(m.colorborde),
          BytesDe(m.salidaula),
          BytesDe(m.pantalla.contadorflash),
          BytesDe(m.altavoz),
          PosicionDe(m.cinta.pletina),
          BytesDe(m.cinta.cuadro)};
}

size_t TamanoEstado(Maquina& m) {
  size_t total = 0;
  for (std::span<uint8_t> r : Regiones(m)) total += EnPalabras(r.size());
  return total;
}

void CopiaEstado(Maquina& m, uint8_t* destino) {
  for (std::span<uint8_t> r : Regiones(m)) {
    std::memcpy(destino, r.data(), r.size());
    // Zeroes the padding, so no old buffer bytes remain between regions.
    std::memset(destino + r.size(), 0, EnPalabras(r.size()) - r.size());
    destino += EnPalabras(r.size());
  }
}

void PonEstado(Maquina& m, const uint8_t* origen) {
  // These three lie inside regions the loop overwrites, so the running values are held here and
  // put back afterwards.
  const uint32_t horacuadro = m.cpu.horacuadro;
  const uint64_t instrucciones = m.cpu.instrucciones;
  const bool sonidoactivo = m.altavoz.sonidoactivo;
  for (std::span<uint8_t> r : Regiones(m)) {
    std::memcpy(r.data(), origen, r.size());
    origen += EnPalabras(r.size());
  }
  m.cpu.horacuadro = horacuadro;
  m.cpu.instrucciones = instrucciones;
  m.altavoz.sonidoactivo = sonidoactivo;
  m.altavoz.indicemuestra = 0;
  // Must follow the loop: screen and border are rebuilt from the restored memory and colorborde.
  RepintaPantallaDesdeMemoria(m);
  BordeDeUnColor(m.borde, m.colorborde);
}

}  // namespace velmora
