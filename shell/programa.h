// El estado del programa alrededor de la máquina: modo de pantalla, nombres y ficheros.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "ejecutor/tecleo_en_curso.h"
#include "maquina/maquina.h"
#include "shell/ajustes.h"
#include "shell/barra_cinta.h"
#include "shell/cinta_grabada.h"
#include "shell/marcha.h"
#include "shell/rebobinado.h"

namespace velmora {

struct Programa {
  Maquina maquina;

  int pantallacompleta = 1;  // 1: Form12 (pantalla completa); 0: Form3 (ventana)
  int ventanaposible = 1;    // 1 si el escritorio mide al menos 1024 x 720
  int anchoescritorio = 0, altoescritorio = 0;
  int anchoresolucion = 0, altoresolucion = 0;  // la última que pidió CambiaResolucion
  uint16_t pcinicial = 0;
  std::string nombresna = "velmora.sna";
  std::string nombrecartucho = "Velmora";
  std::string etiquetacartucho = "3  Velmora";
  std::string ficherosna;      // el último fichero de instantánea elegido
  std::string nombreprograma = "Velmora";  // lo cargado (el cartucho, la ROM, un fichero): su ranura
  std::string ficherocargado;  // el fichero de lo que corre (vacío: una imagen de las que lleva)
  // Los ajustes del usuario tal como están en su fichero (ficheroajustes; vacío sin ventana, que
  // no los lee ni los graba): el panel de F10 y los ficheros recientes los cambian y graban.
  Ajustes ajustes;
  std::string ficheroajustes;
  bool terminar = false;       // el menú o la plataforma han pedido acabar
  TecleoEnCurso tecleo;        // la orden de carga de una cinta, que se teclea sola
  // Antes de este paso no se guarda nada para rebobinar: la orden de carga de una cinta aún se
  // teclea, y lo de antes de acabarla (la orden a medias) no sigue, porque el tecleo no vuelve.
  int64_t rebobinadesde = 0;
  int eleccioncinta = 0;          // --bloque: la opción de los bloques de elegir de una cinta
  bool preguntaeleccion = false;  // si no la hay, se pregunta en un panel (con ventana)
  GrabacionEnCurso grabacion;  // el .tap de lo que se graba en cinta
  int64_t pasos = 0;           // vueltas del bucle: cuadros corridos y pasos quietos
  int64_t finnota = -1;        // el paso en que se quita la nota de la ventana (-1: no hay)
  std::vector<std::string> notafija;  // la de la marcha (pausa, avance rápido), bajo las demás
  Marcha marcha;
  Rebobinado rebobinado;
  BarraCinta barracinta;  // la de la cinta que hay en la pletina
  // Guarda la ventana tal como se ve en un PNG (F12); si falla, false y el motivo.
  std::function<bool(const std::string& ruta, std::string& motivo)> captura;
};

}  // namespace velmora
