// Lo que el programa de escritorio recuerda de una vez para otra: un fichero de texto en la
// carpeta de configuración del usuario ($XDG_CONFIG_HOME/velmora/ajustes.ini, o
// ~/.config/velmora/ajustes.ini), una línea «nombre = valor» por ajuste y comentarios tras '#':
//   mando = kempston        (o sinclair1, sinclair2, cursores)
//   carga-real = no         (sí: las cintas cargan a su velocidad de verdad, con su sonido)
//   modelo = velmora        (o 48k: el ZX Spectrum 48K tal como era)
//   volumen = 100           (0 a 100, en tantos por ciento)
//   silencio = no           (sí: sin sonido, sea cual sea el volumen)
//   pantalla = completa     (o ventana: la forma con que empieza)
//   carpeta = RUTA          (la del último fichero elegido: el selector empieza en ella)
//   reciente1 = RUTA ... reciente10 = RUTA   (los últimos ficheros abiertos, el más nuevo primero)
// Las rutas llevan «%23» por cada «#», «%25» por cada «%» y así lo que no cabría en la línea.
// Un fichero que falta vale lo de siempre; uno que no se entiende nunca impide arrancar: se
// avisa y lo que no se entiende vale lo de siempre. El fichero es del usuario: al grabar sólo
// cambian las líneas de los ajustes que cambiaron, y sus comentarios, las líneas que el
// programa no conoce y su orden quedan como estaban.
#pragma once

#include <array>
#include <string>
#include <string_view>

#include "io/mando.h"
#include "maquina/modelo.h"

namespace velmora {

inline constexpr size_t kRecientes = 10;

struct Ajustes {
  ModoMando mando = ModoMando::Kempston;
  bool cargareal = false;
  Modelo modelo = Modelo::Velmora;
  int volumen = 100;  // 0-100
  bool silencio = false;
  bool ventana = false;  // empezar en la ventana y no a pantalla completa
  std::string carpeta{};
  std::array<std::string, kRecientes> recientes{};  // vacíos los que no hay
};

// Pone ruta la primera de los recientes (quitándola de donde estuviera).
void AnotaReciente(Ajustes& ajustes, const std::string& ruta);

inline constexpr size_t kTopeAjustes = 64 * 1024;
// Las líneas que no se entienden que describe un aviso; de las demás sólo se dice cuántas son.
inline constexpr int kLineasMalasEnAviso = 10;

// La ruta del fichero (sin mirar si existe).
std::string FicheroDeAjustes();

// Los ajustes del texto (con o sin la marca de orden de bytes de UTF-8 delante). Lo que no se
// entiende (una línea sin '=', un nombre o un valor desconocido) se salta y queda descrito en
// aviso, una línea por cada una hasta kLineasMalasEnAviso; vacío si todo va.
Ajustes AjustesDeTexto(std::string_view texto, std::string& aviso);
// El texto de un fichero nuevo, con una línea de explicación por ajuste.
std::string TextoDeAjustes(const Ajustes& ajustes);
// El texto anterior con los ajustes nuevos: de cada ajuste cuyo valor cambia se reescribe la
// línea que vale (la última con su nombre), con sus blancos y su comentario; uno que no estaba
// se añade al final con su explicación. Lo demás, byte a byte como estaba.
std::string ReescribeAjustes(std::string_view anterior, const Ajustes& ajustes);

// Lee el fichero. Si no existe, lo de siempre y ningún aviso; si no se puede leer o algo no
// se entiende, aviso dice qué (en español, frases enteras, con el fichero).
Ajustes LeeAjustes(const std::string& ruta, std::string& aviso);
// Graba los ajustes (creando su carpeta) por el camino seguro, sobre el texto que ya hubiera
// (ReescribeAjustes): el fichero que había queda entero si algo falla, y motivo dice qué. Uno
// que existe y no se puede leer entero no se sustituye: se perdería lo que el usuario escribió.
bool GrabaAjustes(const std::string& ruta, const Ajustes& ajustes, std::string& motivo);

}  // namespace velmora
