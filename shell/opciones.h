// La línea de órdenes del programa: sin opciones es el juego en su ventana; con --sin-ventana
// es el ejecutor para pruebas y guiones.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "io/mando.h"
#include "maquina/modelo.h"

namespace velmora {

enum class Origen { Cartucho, Spectrum, Memoria };

struct Opciones {
  bool ayuda = false, version = false;
  bool sinventana = false;
  bool ritmoreal = false;  // sin ventana, a 50 cuadros por segundo
  bool enventana = false;  // empieza en la ventana normal en lugar de a pantalla completa
  Origen origen = Origen::Cartucho;
  std::string ficheromemoria;  // con Origen::Memoria
  int puertoconsola = -1;
  int64_t cuadros = -1;
  bool pararenhalt = false;
  bool cifras = false;
  std::vector<std::string> guiones;  // ficheros de guion de teclas
  // --teclea y --teclea-texto, en el orden en que se dieron: uno sin cuadro sigue al anterior.
  struct Tecleo {
    bool texto = false;  // --teclea-texto
    std::string valor;
    bool operator==(const Tecleo&) const = default;
  };
  std::vector<Tecleo> tecleos;
  std::string guardamemoria, guardapantalla, guardasonido;
  std::string cargasna;   // instantánea que se carga al empezar (--carga-sna o el argumento)
  std::string guardasna;  // instantánea que se graba al acabar
  std::string grabacinta;  // el .tap donde va lo que se grabe en cinta (vacío: la carpeta)
  bool cargareal = false;  // las cintas cargan a su velocidad de verdad, con su sonido
  int bloque = 0;  // --bloque: la opción que se sigue en el bloque de elegir de una cinta
  // Lo que un programa de prueba ha de hacer (sin ventana): el texto que enseña la pantalla al
  // acabar, el que ha de salir, la captura de referencia con los píxeles que pueden diferir, y
  // la dirección a la que ha de llegar el PC.
  bool textopantalla = false;
  std::optional<std::string> esperatexto;
  std::string comparapantalla;
  int64_t tolerancia = 0;
  bool contolerancia = false;
  std::optional<uint16_t> hastapc;
  std::optional<ModoMando> mando;  // --mando: cómo llegan los mandos (y, con ventana, se recuerda)
  std::optional<Modelo> modelo;    // --modelo: la máquina (si no, la de los ajustes o Velmora)
};

// Lee argv; con un error lo explica en error y devuelve false.
bool LeeOpciones(int argc, const char* const* argv, Opciones& opciones, std::string& error);

std::string TextoAyuda();
// La versión, la ROM incrustada y el modelo.
std::string TextoVersion(Modelo modelo);

}  // namespace velmora
