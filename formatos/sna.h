// El formato de las instantáneas .sna: una cabecera de 27 bytes y la memoria, con el PC
// guardado en la pila. Aquí sólo se pasa de la máquina a bytes y de bytes a la máquina.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <vector>

namespace velmora {

struct Maquina;

inline constexpr size_t kCabeceraSNA = 27;
// El tamaño dice qué lleva el fichero: la memoria desde 0x4000 (con la ROM debajo) o los 64 KB.
inline constexpr size_t kTamanoSNA48 = kCabeceraSNA + 0xC000;   // 49.179
inline constexpr size_t kTamanoSNA64 = kCabeceraSNA + 0x10000;  // 65.563

inline bool EsTamanoSNA(size_t tamano) { return tamano == kTamanoSNA48 || tamano == kTamanoSNA64; }

// Por qué el fichero no es una instantánea que se pueda poner («mide 27 bytes, y una…», «el
// modo de interrupción es 3…»); vacío si lo es.
std::string DefectoSNA(std::span<const uint8_t> fichero);

// Pone la instantánea en la máquina: registros, banderas como POP AF, memoria (un fichero de
// 48K pone debajo la ROM y deja limiterom = 0x4000; uno de 64 KB deja limiterom = 0), el PC
// sacado de la pila y la pantalla repintada. Con un fichero que tiene algún defecto devuelve
// false y no toca nada.
bool PonInstantanea(Maquina& m, std::span<const uint8_t> fichero);

// ¿Cabe el PC en la pila? Con la ROM en marcha, SP - 1 y SP - 2 han de quedar fuera de ella.
bool CabePCEnLaPila(const Maquina& m);

// Compone el fichero desde limiterom: empuja el PC, escribe cabecera y memoria y lo vuelve a
// sacar (los dos bytes bajo SP se quedan con él). Si el PC no cabe devuelve false sin tocar nada.
bool ComponInstantanea(Maquina& m, std::vector<uint8_t>& fichero);

}  // namespace velmora
