// Las ranuras rápidas: F3 graba la máquina entera, tal como está en ese fin de cuadro, en la
// ranura del programa cargado y F4 la vuelve a poner. Hay una ranura por nombre de programa
// (el cartucho, la ROM, cada fichero abierto y cada memoria de --memoria), en
// CarpetaDeDatos()/ranuras/NOMBRE.ranura, grabada por el camino seguro de siempre.
//
// El fichero es el estado de la máquina (maquina/estado_maquina.h) tras una cabecera con el
// tamaño de cada trozo: vuelve exactamente a donde estaba, los 64 KB enteros. Una ranura de
// otra versión del programa, con otros trozos, se rechaza diciéndolo.
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <vector>

namespace velmora {

struct Maquina;
struct Programa;

inline constexpr const char* kTerminacionRanura = ".ranura";

std::string CarpetaDeRanuras();
// El nombre de la ranura de un programa: el suyo, sin las barras ni un punto delante.
std::string NombreDeRanura(const std::string& programa);

std::vector<uint8_t> ComponRanura(Maquina& m);
// Pone la ranura en la máquina; si no vale, dice por qué (sin punto final) y no toca nada.
bool PonRanura(Maquina& m, std::span<const uint8_t> ranura, std::string& motivo);

// F3 y F4, con su nota (o su aviso, si algo falla).
void GrabaRanura(Programa& programa);
void CargaRanura(Programa& programa);

}  // namespace velmora
