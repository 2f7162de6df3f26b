// La capa de ventana tal como la ve el programa: una biblioteca aparte (sobre SDL2) que sólo se
// carga cuando hace falta, al abrir la ventana o al componer una captura sin ella. Así el
// ejecutor sin ventana arranca sin cargar SDL ni todo lo que SDL trae consigo.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "io/mando.h"
#include "platform/imagen.h"
#include "platform/plataforma.h"
#include "platform/ritmo.h"

namespace velmora::plataforma {

// La plataforma del programa de escritorio, con lo que sólo tiene la ventana.
class PlataformaDeVentana : public Plataforma {
 public:
  virtual const MedidaRitmo& ritmo() const = 0;
  // La ventana tal como se ve ahora, en píxeles; si falla, false y el motivo en error.
  virtual bool Captura(Imagen& imagen, std::string& error) = 0;
};

// Lo que da la biblioteca de la ventana.
struct CapaDeVentana {
  // Inicia SDL y crea la ventana, todavía oculta; nullptr y el motivo si no puede.
  std::unique_ptr<PlataformaDeVentana> (*crea)(std::string& error);
  // La forma entera (borde, imagen y panel, si lo hay) compuesta como en la ventana, sin
  // abrirla; si falla, false y el motivo en error.
  bool (*componsinventana)(const uint8_t* mapa, const MapaBorde& borde, const Panel* panel,
                           bool pantallacompleta, Imagen& imagen, std::string& error);
};

// El nombre de la única función que la biblioteca exporta: extern "C" y sin argumentos, devuelve
// un puntero a su CapaDeVentana.
inline constexpr const char* kEntradaCapaDeVentana = "velmora_capa_de_ventana";
using EntradaCapaDeVentana = const CapaDeVentana* (*)();

}  // namespace velmora::plataforma
