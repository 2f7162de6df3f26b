// El selector de ficheros dentro de la ventana: la carpeta con sus subcarpetas y sus ficheros
// (instantáneas y cintas), la fila resaltada y el campo del nombre. Aquí está sólo el modelo; el
// panel que lo dibuja está en selector_panel.h y el diálogo que lo maneja en selector_dialogo.h.
#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "platform/plataforma.h"

namespace velmora {

enum class ModoSelector { Abrir, Grabar };

struct EntradaSelector {
  std::string nombre;  // ".." es la carpeta de arriba
  bool carpeta = false;
  std::string reciente;  // en uno de los abiertos hace poco, su ruta entera (si no, vacía)
};

inline constexpr int kFilasSelector = 12;  // filas de la lista a la vista
inline constexpr int kFilasRueda = 3;      // lo que corre la lista una vuelta de la rueda

struct Selector {
  ModoSelector modo = ModoSelector::Abrir;
  std::filesystem::path carpeta;          // absoluta
  std::vector<EntradaSelector> entradas;  // "..", las carpetas y los ficheros, en orden
  bool legible = true;                    // false si la carpeta no se pudo leer
  std::vector<std::string> recientes;     // los abiertos hace poco (al abrir, delante)
  std::string aviso;                      // lo que hay que decir (un nombre en blanco)
  int resaltada = -1;                     // -1: ninguna, Intro acepta el nombre escrito
  int primera = 0;                        // primera fila a la vista
  std::string nombre;                     // el campo del nombre
  bool nombremarcado = false;             // lo ofrecido está marcado: lo escrito lo sustituye
  int agarre = -1;  // arrastrando la barra: a cuántos píxeles de lo alto del pulgar se cogió
};

// Lo que queda tras una pulsación.
struct Paso {
  enum class Tipo {
    Sigue,      // el selector sigue abierto
    Elegido,    // ruta es el fichero elegido
    Confirmar,  // al grabar, ruta ya existe: hay que preguntar antes de sustituirla
    Cancelado,  // Escape: nada cambia
    Salir,      // la plataforma pide terminar el programa
  };
  Tipo tipo = Tipo::Sigue;
  std::string ruta;
};

// Los ficheros que se listan: al abrir, instantáneas y cintas; al grabar, instantáneas.
bool EsDeLaLista(const std::filesystem::path& ruta, ModoSelector modo);
// Las subcarpetas y los ficheros de la lista (sin los ocultos), las carpetas primero y cada
// grupo en el orden de VaAntes; ".." delante salvo en la raíz. legible queda en false si no se
// pudo leer.
std::vector<EntradaSelector> ListaCarpeta(const std::filesystem::path& carpeta, bool& legible,
                                          ModoSelector modo = ModoSelector::Abrir);

// Empieza en la carpeta del fichero ofrecido (o en la actual) con su nombre en el campo; con
// una carpeta («…/»), en ella con el campo vacío. Al abrir, los ficheros recientes que aún
// están (como mucho kRecientesSelector), también los de la carpeta a la vista, van en la lista
// antes que los de la carpeta.
inline constexpr size_t kRecientesSelector = 10;
Selector AbreSelector(ModoSelector modo, const std::string& ofrecido,
                      const std::vector<std::string>& recientes = {});
// Pasa a otra carpeta; al subir queda resaltada la carpeta de la que se venía.
void EntraEnCarpeta(Selector& s, const std::filesystem::path& carpeta);
// Mueve el resaltado; al llegar a un fichero, su nombre pasa al campo, marcado.
void MueveResaltado(Selector& s, int filas);
// Corre la lista sin mover el resaltado (la rueda, la barra), sin pasarse de los extremos.
void DesplazaVista(Selector& s, int filas);
// La primera fila a la vista más alta posible.
int UltimaPrimera(const Selector& s);
// Escribe en el campo; si el nombre estaba marcado, lo sustituye (y Retroceso lo borra entero).
void EscribeEnNombre(Selector& s, const std::string& texto);
void BorraLetraDelNombre(Selector& s);
// Intro: entra en la carpeta resaltada, elige el reciente resaltado o acepta el nombre escrito
// (si nombra una carpeta, entra en ella; al abrir, si no lleva extensión, se le pone «.sna»;
// al grabar, si no acaba en la de una instantánea). Un nombre en blanco no vale: lo dice aviso.
Paso Acepta(Selector& s);
// Un clic en una fila la resalta; en la que ya lo estaba es como Intro.
Paso PulsaFila(Selector& s, int fila);
// Flechas, RePág, AvPág, Inicio, Fin, Intro, Escape, Retroceso y el texto que se escribe.
Paso AtiendeTecla(Selector& s, const plataforma::Pulsacion& pulsacion);

}  // namespace velmora
