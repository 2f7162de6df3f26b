// Medida del ritmo de los cuadros mostrados: cuándo salió el primero y, pasado el primer
// segundo (el arranque), el intervalo medio, su desviación y el peor desvío de 20 ms.
#pragma once

#include <algorithm>
#include <cmath>
#include <cstdint>

namespace velmora::plataforma {

struct MedidaRitmo {
  static constexpr int64_t kCuadrosDeArranque = 50;
  int64_t cuadros = 0;
  double primero = 0, ultimo = 0;  // segundos
  // De los intervalos tras el arranque, en segundos.
  int64_t intervalos = 0;
  double desde = 0, suma = 0, sumacuadrados = 0, peordesvio = 0;

  void Anota(double instante) {
    if (cuadros == 0) primero = instante;
    if (cuadros == kCuadrosDeArranque) desde = instante;
    if (cuadros > kCuadrosDeArranque) {
      ++intervalos;
      const double intervalo = instante - ultimo;
      suma += intervalo;
      sumacuadrados += intervalo * intervalo;
      peordesvio = std::max(peordesvio, std::fabs(intervalo - 0.020));
    }
    ultimo = instante;
    ++cuadros;
  }
  double CuadrosPorSegundo() const {
    return intervalos > 0 ? static_cast<double>(intervalos) / (ultimo - desde) : 0;
  }
  double IntervaloMedio() const { return intervalos > 0 ? suma / static_cast<double>(intervalos) : 0; }
  double Desviacion() const {
    if (intervalos == 0) return 0;
    const double n = static_cast<double>(intervalos), media = suma / n;
    return std::sqrt(std::max(0.0, sumacuadrados / n - media * media));
  }
};

}  // namespace velmora::plataforma
