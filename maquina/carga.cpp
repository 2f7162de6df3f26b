// Los dos cargadores: la imagen a la memoria, directamente, y el título a la ventana.
#include "maquina/carga.h"

#include <string>

#include "maquina/maquina.h"
#include "memory/imagenes.h"
#include "memory/textos_imagen.h"

namespace velmora {

namespace {

void PonTituloYRepinta(Maquina& m, std::string_view titulo) {
  if (!m.plataforma) return;
  PonTituloDeVentana(m, std::string(titulo));
  m.plataforma->Repinta();
}

}  // namespace

void PonTituloDeVentana(Maquina& m, const std::string& titulo) {
  if (!m.plataforma) return;
  if (m.modelo == Modelo::Velmora) {
    m.plataforma->PonTitulo(titulo);
  } else {
    // Sin letras de fuera de Latin-1: con la localización C, SDL no pondría el título entero
    // (con una raya, los gestores de ventanas seguían enseñando el anterior).
    m.plataforma->PonTitulo(titulo + " (modelo " + NombreModelo(m.modelo) + ")");
  }
}

void CargaCartucho(Maquina& m) {
  LeeImagen(TextoCartucho(), m.memoria);
  m.limiterom = 0;
  RepintaPantallaDesdeMemoria(m);
  PonTituloYRepinta(m, kTituloCartucho);
}

void CargaSpectrum(Maquina& m) {
  LeeImagen(TextoRom(), m.memoria);
  m.limiterom = 0x4000;
  PonTituloYRepinta(m, kTituloSpectrum);
}

}  // namespace velmora
