// Las cajas de mensaje dentro de la ventana o de la página, al estilo del menú: el título, el
// texto partido en líneas que caben y sus botones («Aceptar», o «Sí» y «No»), con el teclado y
// el ratón. El back end da la medida de los textos, la presentación y las pulsaciones.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "interfaz/composicion.h"
#include "platform/plataforma.h"

namespace velmora {

struct Caja {
  std::string titulo, texto;
  std::vector<std::string> botones;  // de izquierda a derecha; el último es el de cancelar
  int elegido = 0;                   // el botón con el foco
};

// El ancho en píxeles del diseño de un texto en esa letra.
using MideTexto = std::function<int(const std::string& texto, plataforma::Letra letra)>;

// Parte el texto (con saltos CR, CR LF o LF) en líneas de ancho como mucho, por los espacios;
// una palabra que no cabe sola se parte por sus letras. Sin espacios al principio ni al final.
std::vector<std::string> PartirEnLineas(const std::string& texto, int ancho, const MideTexto& mide);

// La caja lista para mostrar, y dónde quedan sus botones (en coordenadas del panel).
struct CajaDibujada {
  plataforma::Panel panel;
  std::vector<plataforma::Recuadro> botones;
};
CajaDibujada DibujaCaja(const Caja& caja, const MideTexto& mide);

// Lo que hace una pulsación: mover el foco (flechas; el tabulador, y Mayús y el tabulador
// hacia atrás, dando la vuelta), elegir (Intro, espacio, la
// inicial de un botón, un clic en él) o cancelar (Escape, o que la plataforma pida salir: el
// último botón). Devuelve el botón elegido, o -1 si la caja sigue abierta.
int AtiendeCaja(Caja& caja, const CajaDibujada& dibujada, const plataforma::Pulsacion& pulsacion);

// La caja en la composición, encima de lo que haya, hasta que se elige un botón; devuelve cuál.
// presenta compone y enseña la forma; espera da la siguiente pulsación para la caja.
int ContestaCaja(Caja caja, Composicion& composicion, const MideTexto& mide,
                 const std::function<void()>& presenta,
                 const std::function<plataforma::Pulsacion()>& espera);

}  // namespace velmora
