// La capa que hace las veces de los servicios del sistema (reloj, espera, ventana, sonido).
// La emulación sólo la llama en el fin de cuadro y desde el menú, nunca por instrucción.
#pragma once

#include <cstdint>
#include <string>

namespace velmora {
struct Teclado;
}

namespace velmora::plataforma {

class Plataforma {
 public:
  virtual ~Plataforma() = default;

  // Milisegundos del reloj del sistema (timeGetTime).
  virtual uint32_t HoraMs() = 0;
  // Espera los milisegundos pedidos (Sleep).
  virtual void Duerme(uint32_t ms) = 0;
  // Deja correr los mensajes pendientes de la ventana y pone al día el estado de las teclas.
  virtual void AtiendeMensajes(Teclado& teclado) = 0;
  // Refresco: copia el mapa de 4 bits (192 líneas de 128 bytes, la de abajo primero) al área
  // de imagen, o nada si mapa es nullptr, y muestra la ventana con el borde colorborde (0-7).
  virtual void MuestraCuadro(const uint8_t* mapa, uint8_t colorborde) = 0;
  // Entrega el bloque de muestras de un cuadro al dispositivo de sonido.
  virtual void EntregaSonido(const uint8_t* muestras, int cuantas) = 0;
  // Título de la ventana que muestra la pantalla.
  virtual void PonTitulo(const std::string& titulo) = 0;
  // Vuelve a pintar la ventana en el acto con lo último que se copió.
  virtual void Repinta() = 0;
};

}  // namespace velmora::plataforma
