// Trazas doradas: una huella de la máquina entera en cada fin de cuadro (registros, memoria,
// los dos mapas de la pantalla y el sonido del cuadro), sacada corriendo el ejecutor sin
// ventana con unas opciones dadas. Una traza grabada con el núcleo de main se compara cuadro a
// cuadro con la del núcleo de ahora.
#pragma once

#include <cstdint>
#include <ostream>
#include <string>
#include <vector>

namespace velmora::traza {

struct Huella {
  int64_t cuadro = 0;  // fin de cuadro número cuadro (0, 1...); -1 el final a media cuadro
  uint64_t registros = 0, memoria = 0, pixeles = 0, pixelesflash = 0, sonido = 0;
  bool operator==(const Huella&) const = default;
};

// Para los mensajes de las pruebas: la línea de la huella.
void PrintTo(const Huella& h, std::ostream* salida);

// Corre el ejecutor sin ventana con las opciones (las de la línea de órdenes, sin
// --sin-ventana) y da la huella de cada fin de cuadro y la del final. Con un error en las
// opciones o en sus ficheros lo deja en error y devuelve una traza vacía.
std::vector<Huella> Traza(const std::vector<std::string>& opciones, std::string& error);

// Una línea por huella: «cuadro registros memoria pixeles pixelesflash sonido», en hexadecimal.
std::string TextoDeTraza(const std::vector<Huella>& traza);
// Lo contrario; las líneas que empiezan por '#' son comentarios.
std::vector<Huella> LeeTraza(const std::string& texto);

}  // namespace velmora::traza
