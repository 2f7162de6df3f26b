// Entrega de las muestras de cada cuadro y apertura del dispositivo de sonido.
#include "sound/altavoz.h"

#include <algorithm>
#include <string>

#include "z80/maquina.h"

namespace velmora {

void EntregaSonidoCuadro(Maquina& m) {
  Altavoz& a = m.altavoz;
  std::fill(a.muestras.begin() + a.indicemuestra, a.muestras.end(), a.nivelaltavoz);
  if (a.sonidoactivo && m.plataforma) {
    m.plataforma->EntregaSonido(a.muestras.data(), kMuestrasPorCuadro);
  }
  a.indicemuestra = 0;
}

bool AbreSonido(Maquina& m) {
  m.altavoz.nivelaltavoz = kNivelBajo;
  m.altavoz.indicemuestra = 0;
  if (!m.plataforma) return false;
  std::string error;
  if (m.plataforma->AbreSonido(error)) return true;
  m.plataforma->Aviso("Error initialising WaveOut device.\r\n\r\n" + error, "Ondamar",
                      plataforma::Icono::Aviso);
  return false;
}

}  // namespace velmora
