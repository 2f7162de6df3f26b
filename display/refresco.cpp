// El refresco de cada fin de cuadro: la fase del FLASH elige el mapa que se copia.
#include "display/pantalla.h"

namespace velmora {

const uint8_t* EligeMapaRefresco(Pantalla& pantalla) {
  int& contador = pantalla.contadorflash;
  if (contador < 15) {
    ++contador;
    return pantalla.pixeles.data();
  }
  if (contador < 30) {
    ++contador;
    return pantalla.pixelesflash.data();
  }
  // El paso 31 no copia nada: la ventana sigue con el mapa cambiado un cuadro más.
  contador = 0;
  return nullptr;
}

}  // namespace velmora
