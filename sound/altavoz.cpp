// Entrega de las muestras de cada cuadro y apertura del dispositivo de sonido.
#include "sound/altavoz.h"

#include <algorithm>
#include <string>


namespace velmora {

// Closes a frame of speaker samples: the tail from indicemuestra takes the current level, the
// block is delivered if sound is active, and the index restarts while the level carries over.
void CompletaCuadroAltavoz(Altavoz& a) {
  std::fill(a.muestras.begin() + a.indicemuestra, a.muestras.end(), a.nivelaltavoz);
}

void EntregaSonidoCuadro(Altavoz& a, plataforma::Plataforma* plataforma) {
  CompletaCuadroAltavoz(a);
  if (a.sonidoactivo && plataforma) {
    plataforma->EntregaSonido(a.muestras.data(), kMuestrasPorCuadro);
  }
  a.indicemuestra = 0;
}

bool AbreSonido(Altavoz& a, plataforma::Plataforma* plataforma) {
  // Level and oreja are reset together because PonOrejaAltavoz subtracts one from the other to
  // recover the port level.
  a.nivelaltavoz = kNivelBajo;
  a.oreja = 0;
  a.indicemuestra = 0;
  if (!plataforma) return false;
  std::string error;
  if (plataforma->AbreSonido(error)) return true;
  plataforma->Aviso("Error initialising WaveOut device.\r\n\r\n" + error, "Ondamar",
                      plataforma::Icono::Aviso);
  return false;
}

}  // namespace velmora
