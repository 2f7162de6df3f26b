// Lo que se graba en cinta va a un .tap. Cada vez que la grabadora acaba un bloque, se añade al
// fichero de la grabación en curso, que se vuelve a grabar entero por el camino seguro.
//
// Sin fichero pedido (--graba-cinta), las cintas van a la carpeta de datos del usuario
// ($XDG_DATA_HOME/velmora/cintas, o ~/.local/share/velmora/cintas) con el nombre de la
// cabecera de la ROM (sólo letras, cifras, «-» y «_»; «cinta» si no tiene), y nunca encima de
// otro fichero: juego.tap, juego-2.tap, juego-3.tap... Una cabecera que llega más de
// kSegundosEntreCintas después del bloque anterior empieza otro fichero; los bloques seguidos
// (la cabecera y sus datos, un programa que graba varias partes) van al mismo.
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <vector>

namespace velmora {

struct Programa;

inline constexpr int64_t kSegundosEntreCintas = 5;

struct GrabacionEnCurso {
  std::string fija;  // el fichero pedido: todo va a él
  std::string ruta;  // el de ahora (vacío: ninguno todavía)
  std::vector<std::vector<uint8_t>> bloques;
  int64_t fin = 0;  // cuándo acabó el último bloque, en T-estados de la máquina
  bool fallo = false;  // algo de lo grabado no se pudo guardar
  // El último aviso de un fallo: el mismo otra vez (el bloque de datos tras su cabecera) no
  // se repite hasta que algo se guarde bien.
  std::string avisado;
};

// La carpeta de las cintas grabadas (sin crear).
std::string CarpetaDeCintas();
// El nombre de fichero (sin .tap) que sale del nombre de una cabecera de la ROM.
std::string NombreDeCinta(std::span<const uint8_t> bloque);

// Al acabar cada cuadro: guarda los bloques que la grabadora haya acabado y avisa en la
// ventana de dónde han ido.
void RecogeGrabacion(Programa& programa);
// Al acabar el programa: cierra el bloque que se estuviera grabando y lo guarda. false si algo
// de lo grabado no se pudo guardar.
bool AcabaGrabacion(Programa& programa);

}  // namespace velmora
