// El estado de la máquina en un fin de cuadro como bytes: lo que hace falta para volver
// exactamente a él (el rebobinado, las ranuras rápidas). Se copian los bloques de estado
// enteros (el procesador, la memoria, la posición de la cinta...), no campo a campo: un campo
// nuevo de Z80 o de la posición de la pletina va solo. Un bloque de estado nuevo de la máquina
// (las páginas del 128K, el AY) se añade en RegionesDeEstado y nada más.
//
// El modelo (maquina/modelo.h) no va en el estado: vale para toda una partida, y quien ponga
// un estado de otro modelo pone antes el modelo.
//
// No es estado de la máquina lo que depende del anfitrión (la hora del cuadro siguiente, la
// cuenta de instrucciones, si hay sonido) ni lo que se rehace solo (los mapas de la pantalla,
// las muestras del cuadro): PonEstado lo conserva o lo rehace.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <span>

namespace velmora {

struct Maquina;

inline constexpr size_t kRegionesDeEstado = 9;
using RegionesDeEstado = std::array<std::span<uint8_t>, kRegionesDeEstado>;

// Los trozos de la máquina que son su estado, en un orden fijo.
RegionesDeEstado Regiones(Maquina& m);

// En el estado copiado cada trozo empieza en una palabra de 8 bytes (el hueco, a cero): así se
// compara y se copia de palabra en palabra.
inline constexpr size_t EnPalabras(size_t bytes) { return (bytes + 7) / 8 * 8; }
// Lo que mide el estado copiado (lo mismo en cualquier máquina), múltiplo de 8.
size_t TamanoEstado(Maquina& m);

// Copia el estado a destino (TamanoEstado() bytes).
void CopiaEstado(Maquina& m, uint8_t* destino);
// Pone en la máquina un estado copiado antes y rehace lo que sale de él: la pantalla entera,
// el borde de un color y un cuadro de sonido vacío.
void PonEstado(Maquina& m, const uint8_t* origen);

}  // namespace velmora
