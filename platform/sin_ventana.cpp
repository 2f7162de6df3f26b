#include "platform/sin_ventana.h"

#include <algorithm>
#include <chrono>
#include <thread>

namespace velmora::plataforma {

SinVentana::SinVentana(bool ritmoreal) : ritmoreal_(ritmoreal) {}

uint32_t SinVentana::HoraMs() {
  if (!ritmoreal_) return relojvirtual_;
  using namespace std::chrono;
  return static_cast<uint32_t>(
      duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count());
}

void SinVentana::Duerme(uint32_t ms) {
  milisegundosdormidos += ms;
  if (ritmoreal_) {
    std::this_thread::sleep_for(std::chrono::milliseconds(ms));
  } else {
    relojvirtual_ += ms;
  }
}

void SinVentana::AtiendeMensajes(Teclado& teclado) {
  if (alatenderMensajes) alatenderMensajes(mensajesatendidos, teclado);
  ++mensajesatendidos;
}

void SinVentana::MuestraCuadro(const uint8_t* nuevo, uint8_t borde) {
  ++refrescos;
  colorborde = borde;
  if (nuevo != nullptr) {
    std::copy_n(nuevo, kBytesMapa, mapa.begin());
    ++copias;
  }
}

void SinVentana::EntregaSonido(const uint8_t* muestras, int cuantas) {
  sonido.insert(sonido.end(), muestras, muestras + cuantas);
}

void SinVentana::PonTitulo(const std::string& nuevo) { titulo = nuevo; }

void SinVentana::Repinta() { ++repintados; }

}  // namespace velmora::plataforma
