// Un panel de opciones al estilo del menú (el de los ajustes): una fila por opción con su
// valor, la resaltada en verde. Arriba y abajo eligen la fila; izquierda y derecha, el valor
// de antes o el de después; Intro, el espacio o un clic en la fila, el siguiente (dando la
// vuelta), o, en una fila sin valores, la abren; Escape o F10 cierran.
#pragma once

#include <string>
#include <vector>

#include "platform/plataforma.h"

namespace velmora {

struct Opcion {
  std::string nombre;
  std::vector<std::string> valores;  // vacía: una fila que se abre (la ayuda)
  int valor = 0;
  bool activa = true;  // en gris y sin cambiar si no
};

struct PanelOpciones {
  std::string titulo;
  std::vector<Opcion> opciones;
  int resaltada = 0;
  std::string aviso;  // lo que hay que decir (que no se pudo grabar), en lugar de la ayuda de abajo
};

// Lo que deja una pulsación.
struct RespuestaOpciones {
  enum class Tipo {
    Sigue,   // nada que hacer fuera del panel
    Cambia,  // opcion tiene otro valor
    Abre,    // se abre la fila opcion
    Cierra,
    Salir,   // la plataforma pide terminar
  };
  Tipo tipo = Tipo::Sigue;
  int opcion = -1;
};

inline constexpr int kAnchoOpciones = 560;
inline constexpr int kAltoOpciones = 450;

plataforma::Panel DibujaOpciones(const PanelOpciones& panel);
RespuestaOpciones AtiendeOpciones(PanelOpciones& panel, const plataforma::Pulsacion& pulsacion);

// La página de ayuda con las teclas, al estilo del menú; cualquier tecla o un clic la cierra.
plataforma::Panel PanelAyuda();

}  // namespace velmora
