// El arranque del programa (Main) y el del cartucho (ArrancaCartucho), en el orden de siempre.
#pragma once

#include <cstdint>
#include <vector>

namespace velmora {

struct Programa;

inline constexpr int kAnchoMinimoVentana = 1024, kAltoMinimoVentana = 720;
// Los nombres de las dos imágenes que lleva el programa cuando son lo que corre (los de sus
// ranuras rápidas).
inline constexpr const char* kNombreCartucho = "Velmora";
inline constexpr const char* kNombreSpectrum = "ZX Spectrum";

// Main hasta antes de ArrancaCartucho: procesador y memoria a cero, pantalla completa,
// medida del escritorio (con su aviso), resolución, ratón oculto y sonido. La plataforma de
// programa.maquina ya está puesta.
void PreparaArranque(Programa& programa);

// ArrancaCartucho hasta antes del bucle: carga el cartucho, pone los nombres, muestra la
// forma y deja PC en pcinicial.
void ArrancaCartucho(Programa& programa);

// Lo mismo, pero con la ROM del ZX Spectrum 48K (como la entrada 4 del menú).
void ArrancaSpectrum(Programa& programa);

// Lo mismo, con una memoria de 64 KB en bruto en lugar del cartucho (limiterom 0, PC 0).
void ArrancaMemoria(Programa& programa, const std::vector<uint8_t>& memoria);

// Entre PreparaArranque y el arranque: la forma será la ventana normal (Form3) en lugar de la
// pantalla completa, con el ratón a la vista como tras la entrada 6 del menú, si el escritorio
// lo permite.
void EmpiezaEnVentana(Programa& programa);

// Main entero: prepara, arranca el cartucho y corre el bucle hasta que el programa acaba.
int Main(Programa& programa);

}  // namespace velmora
