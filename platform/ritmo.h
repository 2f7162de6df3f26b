// Medida del ritmo de los cuadros mostrados: intervalo medio, su desviación y el peor.
#pragma once

#include <algorithm>
#include <cmath>
#include <cstdint>

namespace velmora::plataforma {

struct MedidaRitmo {
  int64_t cuadros = 0;
  double primero = 0, ultimo = 0;  // segundos
  double suma = 0, sumacuadrados = 0, peordesvio = 0;  // de los intervalos, en segundos

  void Anota(double instante) {
    if (cuadros == 0) {
      primero = instante;
    } else {
      const double intervalo = instante - ultimo;
      suma += intervalo;
      sumacuadrados += intervalo * intervalo;
      peordesvio = std::max(peordesvio, std::fabs(intervalo - 0.020));
    }
    ultimo = instante;
    ++cuadros;
  }
  double CuadrosPorSegundo() const {
    return cuadros > 1 ? static_cast<double>(cuadros - 1) / (ultimo - primero) : 0;
  }
  double IntervaloMedio() const { return cuadros > 1 ? suma / static_cast<double>(cuadros - 1) : 0; }
  double Desviacion() const {
    if (cuadros < 2) return 0;
    const double n = static_cast<double>(cuadros - 1), media = suma / n;
    return std::sqrt(std::max(0.0, sumacuadrados / n - media * media));
  }
};

}  // namespace velmora::plataforma
