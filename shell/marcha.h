// Las teclas del PC que mandan en la marcha de la máquina y no llegan a ella (el Spectrum no
// las tiene): F8 mantenida la lleva atrás, F9 mantenida la hace ir tan deprisa como se pueda,
// Pausa la para y la deja seguir, F3 y F4 graban y cargan su ranura rápida, F10 abre los
// ajustes, F11 pasa de pantalla completa a ventana y al revés (como la entrada 6 del menú) y F12
// guarda una captura de la ventana. Valen igual con ventana y sin ella (desde los guiones).
#pragma once

#include <array>
#include <cstdint>
#include <string>

namespace velmora {

struct Programa;

struct Marcha {
  // Lo que hace la máquina, para la nota: cuando empieza algo, su nota tapa la de antes.
  enum class Estado { Corre, Atras, Pausa, Deprisa };
  Estado estado = Estado::Corre;
  bool pausa = false;
  bool atras = false;             // F8 pulsada: los pasos van hacia atrás
  bool sinmas = false;            // y ya no queda nada más atrás
  std::array<bool, 256> antes{};  // las teclas en la frontera anterior
  // El avance rápido, para su nota: desde cuándo se cuenta (la hora y el cuadro) y cuántas
  // veces el ritmo de verdad se ha medido.
  uint32_t horadesde = 0;
  int64_t cuadrodesde = 0;
  int veces = 0;
};

// En cada frontera de cuadro, con las teclas recién leídas: hace lo que piden y dice si el
// siguiente paso corre un cuadro (true) o es un paso quieto (en pausa o rebobinando).
bool AtiendeMarcha(Programa& programa);

// Un paso sin correr la máquina: con F8, una toma atrás; en pausa, nada. Espera su hora como un
// cuadro y lee las teclas.
void PasoQuieto(Programa& programa);

// F12: la captura de la ventana (sin la nota que hubiera) en CarpetaDeCapturas(), con la fecha y
// la hora en el nombre, y una nota que dice dónde ha ido.
void GuardaCapturaDeTecla(Programa& programa);
// El nombre de una captura hecha en ese momento (la hora local): velmora-AAAA-MM-DD-HHMMSS.
std::string NombreDeCaptura(int64_t segundosdesde1970);

}  // namespace velmora
