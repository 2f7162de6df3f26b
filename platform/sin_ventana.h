// Plataforma sin ventana ni sonido: reloj virtual (o real, si se pide ritmo real), y todo lo
// que se mostraría o sonaría queda anotado para las pruebas y el ejecutor sin ventana.
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "display/pantalla.h"
#include "platform/plataforma.h"

namespace velmora::plataforma {

class SinVentana : public Plataforma {
 public:
  // Con ritmoreal el reloj es el del sistema y Duerme espera de verdad.
  explicit SinVentana(bool ritmoreal = false);

  uint32_t HoraMs() override;
  void Duerme(uint32_t ms) override;
  void AtiendeMensajes(Teclado& teclado) override;
  void MuestraCuadro(const uint8_t* mapa, uint8_t colorborde) override;
  void EntregaSonido(const uint8_t* muestras, int cuantas) override;
  void PonTitulo(const std::string& titulo) override;
  void Repinta() override;

  // Se llama en cada AtiendeMensajes con el número de veces que se ha llamado antes: así un
  // guion de teclas pulsa y suelta teclas en cuadros dados.
  std::function<void(int vez, Teclado& teclado)> alatenderMensajes;

  // Lo anotado.
  int refrescos = 0;         // llamadas a MuestraCuadro
  int copias = 0;            // refrescos que copiaron un mapa
  int mensajesatendidos = 0;
  int repintados = 0;
  uint32_t milisegundosdormidos = 0;
  uint8_t colorborde = 7;
  std::array<uint8_t, kBytesMapa> mapa{};  // lo último copiado al área de imagen
  std::vector<uint8_t> sonido;             // todas las muestras entregadas
  std::string titulo;

 private:
  bool ritmoreal_;
  uint32_t relojvirtual_ = 0;
};

}  // namespace velmora::plataforma
