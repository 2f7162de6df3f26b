// El cartucho cargado en una máquina sin ventana, para jugarlo cuadro a cuadro desde las
// pruebas: teclas del PC pulsadas o sueltas entre cuadros y lectura de las variables del juego.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>

#include "apoyo/maquina_de_prueba.h"
#include "cartridge/variables_del_juego.h"
#include "maquina/carga.h"
#include "memory/imagenes.h"
#include "platform/sin_ventana.h"
#include "sound/altavoz.h"

namespace velmora::cartucho {

struct CartuchoEnMarcha {
  std::unique_ptr<Maquina> m = prueba::NuevaMaquina();
  plataforma::SinVentana plataforma;
  int cuadro = 0;  // cuadros acabados

  CartuchoEnMarcha() {
    m->plataforma = &plataforma;
    CargaCartucho(*m);
    m->altavoz.sonidoactivo = AbreSonido(m->altavoz, m->plataforma);
    m->cpu.PC = 0;
  }

  // Hasta el fin del cuadro en curso: la cuenta de T-estados vuelve a empezar (a 0, o en el 48K
  // exacto a lo que la última instrucción se pasó del cuadro).
  void Cuadro() {
    int32_t antes;
    do {
      antes = m->cpu.tciclos;
      EjecutaInstruccion(*m);
    } while (m->cpu.tciclos > antes);
    ++cuadro;
  }
  void Cuadros(int n) {
    for (int i = 0; i < n; ++i) Cuadro();
  }
  // Cuadros hasta que se cumpla la condición, como mucho maximo; dice si se cumplió.
  bool Espera(const std::function<bool()>& condicion, int maximo) {
    for (int i = 0; i < maximo; ++i) {
      if (condicion()) return true;
      Cuadro();
    }
    return condicion();
  }
  bool EsperaEstado(uint8_t estado, int maximo) {
    return Espera([&] { return Lee(kEstado) == estado; }, maximo);
  }

  uint8_t Lee(uint16_t direccion) const { return m->memoria[direccion]; }
  uint16_t LeePalabra(uint16_t direccion) const {
    return static_cast<uint16_t>(m->memoria[direccion] | m->memoria[direccion + 1] << 8);
  }
  // Seis cifras BCD -> número.
  int LeeBcd(uint16_t direccion) const {
    int n = 0;
    for (int i = 0; i < 3; ++i) n = n * 100 + (Lee(direccion + i) >> 4) * 10 + (Lee(direccion + i) & 15);
    return n;
  }

  void Pulsa(uint8_t tecla) { m->teclado.pulsada[tecla] = true; }
  void Suelta(uint8_t tecla) { m->teclado.pulsada[tecla] = false; }
  void SueltaTodas() { m->teclado.pulsada.fill(false); }
  // Pulsa la tecla unos cuadros y la suelta.
  void Toca(uint8_t tecla, int cuadros = 4) {
    Pulsa(tecla);
    Cuadros(cuadros);
    Suelta(tecla);
  }

  // De la portada a la partida con los mandos elegidos ('1' a '4').
  bool EmpiezaPartida(uint8_t mandos) {
    if (!EsperaEstado(kPortada, 50)) return false;
    Cuadros(30);
    Toca(' ');
    if (!EsperaEstado(kPagina, 100)) return false;
    Cuadros(60);
    Toca(mandos);
    if (!EsperaEstado(kPartida, 100)) return false;
    Cuadros(kCuadrosParaEntrar);
    return true;
  }
  // Lo que tarda en construirse y verse una sala, sin atender a los mandos.
  static constexpr int kCuadrosParaEntrar = 20;
};

}  // namespace velmora::cartucho
