// El rebobinado: los últimos 60 s de la máquina en memoria. Cada kCuadrosEntreTomas cuadros se
// toma su estado (maquina/estado_maquina.h); la última toma se guarda entera y cada una de las
// anteriores como su diferencia con la que la sigue: los bytes que cambiaron, en tramos de 8,
// pasados por O exclusivo, cada diferencia en su propio bloque de memoria del tamaño justo (así
// lo que ocupa el programa es lo guardado, no un tope). Volver una toma atrás es deshacer la
// última diferencia, así que no hace falta ninguna toma entera más; las más viejas se olvidan
// al pasar de 60 s o de kBytesRebobinado.
#pragma once

#include <cstddef>
#include <cstdint>
#include <deque>
#include <span>
#include <vector>

namespace velmora {

struct Maquina;

inline constexpr int64_t kCuadrosEntreTomas = 4;
inline constexpr int64_t kCuadrosRebobinables = 60 * 50;
// Lo más que ocupan las diferencias: con un programa que cambia casi toda la memoria en cada
// toma caben menos de 60 s, pero la memoria del programa no crece más.
inline constexpr size_t kBytesRebobinado = size_t{20} << 20;

class Rebobinado {
 public:
  // Tras cada cuadro que corre la máquina: cuenta el cuadro y, si toca, toma su estado.
  void TrasCuadro(Maquina& m) {
    if (activo && ++cuadro_ % kCuadrosEntreTomas == 0) Guarda(m);
  }
  // Un paso atrás: la máquina vuelve a la toma anterior a ahora (al menos un cuadro atrás).
  // false si no queda ninguna, y la máquina no cambia.
  bool Atras(Maquina& m);
  // Olvida todo (al cargar un fichero o volver a empezar).
  void Vacia();

  // Para las pruebas y los bancos: cuadros que se pueden deshacer, tomas guardadas y lo que
  // ocupan sus diferencias.
  int64_t CuadrosGuardados() const;
  size_t Tomas() const { return diferencias_.size() + (hayultima_ ? 1 : 0); }
  size_t BytesDiferencias() const { return bytes_; }

  // Sin él no se toma nada (el ejecutor sin ventana, si ningún guion lo usa: no gasta en lo que
  // no va a servir).
  bool activo = true;

 private:
  void Guarda(Maquina& m);
  void OlvidaLaMasVieja();

  int64_t cuadro_ = 0;         // cuadros corridos (vuelve atrás al rebobinar)
  bool hayultima_ = false;
  int64_t cuadroultima_ = 0;   // el cuadro de la última toma
  std::vector<uint8_t> ultima_;   // como la deja CopiaEstado
  std::vector<uint8_t> haciendo_;  // donde se hace cada diferencia, de su largo máximo
  std::deque<std::vector<uint8_t>> diferencias_;  // de la más vieja a la más nueva
  size_t bytes_ = 0;
};

// Una diferencia entre dos estados (de palabras de 8 bytes): los tramos de palabras que
// cambian, cada uno con el salto desde el anterior y su largo (en palabras, en bytes de 7 bits)
// y sus palabras en O exclusivo. La de dos estados de tamano bytes cabe en
// LargoMaximoDiferencia(tamano).
inline constexpr size_t LargoMaximoDiferencia(size_t tamano) { return tamano + 16; }

struct DiferenciaEnCurso {
  uint8_t* sale;     // donde va lo siguiente
  size_t tras = 0;   // la palabra que sigue al último tramo apuntado
};
// Compara un trozo del estado de ahora con su copia, que empieza en la palabra palabra del
// estado: apunta los tramos que cambian y deja la copia como ahora (el último hueco de la copia
// hasta la palabra entera está a cero).
void Diferencia(std::span<const uint8_t> ahora, uint8_t* copia, size_t palabra,
                DiferenciaEnCurso& d);
// Pasa por la diferencia: lo que era uno de los dos estados queda el otro.
void AplicaDiferencia(const uint8_t* diferencia, size_t largo, uint8_t* estado);

}  // namespace velmora
