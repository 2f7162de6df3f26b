// Las dos imágenes que lleva el programa, puestas en la máquina.
#pragma once

#include <string>

namespace velmora {

struct Maquina;

// El título de la ventana; en un modelo que no es el de Velmora, con su nombre detrás
// («Velmora (modelo 48k)»). Sin plataforma, nada.
void PonTituloDeVentana(Maquina& m, const std::string& titulo);

// Pone el cartucho en memoria, repinta la pantalla desde él, deja limiterom = 0 y el título.
void CargaCartucho(Maquina& m);
// Pone la ROM en 0x0000-0x3FFF, deja limiterom = 0x4000 y el título «ZX Spectrum 48k».
void CargaSpectrum(Maquina& m);

}  // namespace velmora
