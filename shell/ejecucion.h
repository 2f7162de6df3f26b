// Lo común al programa con ventana y al ejecutor sin ventana: arrancar lo que piden las
// opciones, medir y guardar la memoria y el sonido al acabar.
#pragma once

#include <cstdint>
#include <cstdio>
#include <functional>
#include <string>
#include <vector>

#include "shell/bucle.h"
#include "shell/entradas.h"
#include "shell/opciones.h"

namespace velmora {

struct Programa;

// El arranque entero: Main hasta antes del bucle, con el origen que piden las opciones y la
// instantánea que se carga al empezar. Si ésta no se puede cargar lo avisa (la máquina sigue
// con el arranque de siempre) y devuelve false.
bool ArrancaSegunOpciones(Programa& programa, const Opciones& opciones, const Entradas& entradas);

// Los ajustes del usuario, leídos en programa (programa.ajustes, como en su fichero) y dados a la
// plataforma (el mando y el volumen), y las opciones de esta vez con ellos: --mando cambia el que
// se recuerda (y se graba); --carga-real, --modelo y --en-ventana valen sólo esta vez. Lo que
// haya que decir, en aviso.
Opciones AplicaAjustes(Programa& programa, const Opciones& opciones, std::string& aviso);

// Segundos de reloj monótono (steady_clock), y los que llevaba el proceso al llamar por vez
// primera (desde que el sistema lo creó, con la resolución de /proc: 10 ms).
double Ahora();
double ArranqueDelProceso();
// Segundos de procesador gastados por el proceso.
double SegundosDeProcesador();

// Cuadros, T-estados, instrucciones del Z80, segundos, instrucciones por segundo y veces el
// tiempo real (el de los T-estados a 3,5 MHz).
void EscribeCifras(std::FILE* salida, int64_t cuadros, int64_t tciclos, uint64_t instrucciones,
                   double segundos);

// Las salidas al acabar (el bloque que se estuviera grabando en cinta, y las que piden las
// opciones: instantánea, memoria, pantalla y sonido), todas
// aunque falle alguna, con cada fallo avisado en la salida de errores (el de la instantánea,
// como en el menú). pantalla guarda la captura en la ruta que recibe; sonido es lo que se oyó
// (vacío si no se guardó). Devuelve false si falló alguna.
bool GuardaSalidas(const Opciones& opciones, Programa& programa,
                   const std::vector<uint8_t>& sonido,
                   const std::function<bool(const std::string& ruta, std::string& error)>& pantalla);

}  // namespace velmora
