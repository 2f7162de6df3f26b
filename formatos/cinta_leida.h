// Lo que sale de leer un fichero de cinta: su señal y qué orden la carga.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "maquina/senal_cinta.h"

namespace velmora {

struct CintaLeida {
  SenalCinta senal;
  // El tipo de la primera cabecera de la ROM (0 programa, 1 y 2 matrices, 3 bytes); -1 si no
  // hay ninguna (un cargador propio sin cabecera: se carga con LOAD "").
  int tipocabecera = -1;
  // Lo que hay que decir de la cinta al abrirla (bloques que no suenan y se saltan, la opción
  // elegida, para qué máquina dice ser), una frase por nota, sin punto; como mucho
  // kNotasDeCinta, y cuántas más hubo.
  std::vector<std::string> notas;
  size_t notasdemas = 0;
};

inline constexpr size_t kNotasDeCinta = 10;

// Lo que quien lee una cinta pide además de sus bytes.
struct ComoLeerCinta {
  // La opción que se sigue en el primer bloque que ofrece elegir (0x28 de un .tzx), desde 1;
  // 0: la primera. En los demás bloques de elegir, la primera.
  int eleccion = 0;
  // Se pregunta de vez en cuando mientras se hace la señal; si dice que no, se deja de leer
  // (una señal del sistema que pide acabar no espera a que acabe una cinta larga).
  std::function<bool()> sigue;
};

// La orden que carga la cinta: LOAD "" o, si empieza por bytes, LOAD "" CODE.
std::string OrdenDeCarga(const CintaLeida& cinta);

// Mira la primera cabecera de la ROM: un bloque de 19 bytes con la marca 0.
void AnotaCabecera(CintaLeida& cinta, const uint8_t* datos, size_t largo);

// Añade una nota (o la cuenta, si ya hay kNotasDeCinta).
void AnotaEnCinta(CintaLeida& cinta, std::string nota);
// Las notas para enseñarlas, una por línea con su punto, y al final cuántas más hubo.
std::vector<std::string> LineasDeNotas(const CintaLeida& cinta);

}  // namespace velmora
