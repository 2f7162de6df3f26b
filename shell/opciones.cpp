/*
 * Turns the command line into an Opciones, and holds the help and version texts. LeeOpciones goes
 * once through the arguments: a branch whose option carries a value takes it with the local
 * functions valor or fichero, checks it and stores it in o. Options that depend on each other may
 * come in either order, so the rules between them wait until the loop has ended. The first error
 * stops the reading with its message in error, and o then keeps whatever had been stored so far.
 */
#include "shell/opciones.h"

#include <algorithm>
#include <charconv>
#include <filesystem>
#include <functional>
#include <map>
#include <string_view>
#include <utility>

#include "memory/imagenes.h"
#include "shell/carga_fichero.h"
#include "shell/rom128.h"

namespace velmora {

namespace {

// Un entero entre minimo y maximo, en decimal o en hexadecimal con 0x.
bool LeeEntero(std::string_view s, int64_t minimo, int64_t maximo, int64_t& valor) {
  int base = 10;
  // The length test keeps a bare 0x out of the hexadecimal case: it is read as decimal, from_chars
  // stops at the x and the check on fin refuses it. With 0xFF the prefix goes and FF is read as
  // 255.
  if (s.size() > 2 && s[0] == '0' && (s[1] == 'x' || s[1] == 'X')) {
    s.remove_prefix(2);
    base = 16;
  }
  // from_chars skips no blanks, takes no plus sign and reports overflow in fallo instead of
  // throwing, so « 5», «+5» and a number beyond 64 bits are all refused.
  const auto [fin, fallo] = std::from_chars(s.data(), s.data() + s.size(), valor, base);
  // Comparing fin with the end refuses digits followed by something else, such as 12abc. The range
  // is looked at after valor has been written: 300 against a maximum of 255 returns false but
  // leaves 300 in valor.
  return !s.empty() && fallo == std::errc{} && fin == s.data() + s.size() && valor >= minimo &&
         valor <= maximo;
}

// Los nombres de todas las opciones: uno de ellos donde va un valor es un olvido.
constexpr std::string_view kNombresDeOpciones[] = {
    "--help",          "--ayuda",          "-h",           "--version",       "--sin-ventana",
    "--ritmo-real",    "--en-ventana",     "--rom",        "--memoria",       "--puerto-consola",
    "--cuadros",       "--para-en-halt",   "--cifras",     "--guion",         "--teclea",
    "--teclea-texto",  "--guarda-memoria", "--guarda-pantalla", "--guarda-sonido", "--carga",
    "--carga-sna",     "--guarda-sna",     "--graba-cinta", "--carga-real",   "--bloque",
    "--mando",         "--modelo",         "--texto-pantalla", "--espera-texto", "--compara-pantalla",
    "--tolerancia",    "--hasta-pc",
};

// The whole name has to match, so a value such as -5 is not taken for an option and goes on to the
// check of its number. An option added to LeeOpciones has to be in the table as well, or it could
// be swallowed as the value of the one before it.
bool EsOpcion(std::string_view s) {
  return std::find(std::begin(kNombresDeOpciones), std::end(kNombresDeOpciones), s) !=
         std::end(kNombresDeOpciones);
}

// Las que se pueden dar varias veces: sus valores se suman, en orden.
bool SeSuma(std::string_view opcion) {
  return opcion == "--guion" || opcion == "--teclea" || opcion == "--teclea-texto";
}

// ¿Nombran a y b el mismo fichero? Escritos de otra forma («./a» y «a»), por una carpeta
// enlazada o, si ya existe, por un enlace a él.
bool MismoFichero(const std::string& a, const std::string& b) {
  namespace fs = std::filesystem;
  // With an error_code, equivalent does not throw when a file is not there yet, as can happen with
  // an output; it returns false and the names are compared instead.
  std::error_code ec;
  if (fs::equivalent(a, b, ec)) return true;
  auto normal = [](const std::string& ruta) {
    std::error_code e;
    // weakly_canonical follows the links in the part of the path that exists and keeps the rest.
    // From a folder /pruebas with no links, «./a.sna» and «a.sna» both end as /pruebas/a.sna.
    const fs::path p = fs::weakly_canonical(fs::absolute(ruta, e), e);
    return (e ? fs::path(ruta) : p).lexically_normal();
  };
  return normal(a) == normal(b);
}

// Dos salidas en el mismo fichero: una pisaría a la otra.
bool SalidasDistintas(const Opciones& o, std::string& error) {
  // --compara-pantalla names the reference capture and not an output, but it is in the list
  // because an output of the same name would write over that reference.
  const std::pair<const char*, const std::string*> salidas[] = {
      {"--guarda-sna", &o.guardasna},
      {"--guarda-memoria", &o.guardamemoria},
      {"--guarda-pantalla", &o.guardapantalla},
      {"--guarda-sonido", &o.guardasonido},
      {"--graba-cinta", &o.grabacinta},
      {"--compara-pantalla", &o.comparapantalla}};
  for (size_t i = 0; i < std::size(salidas); ++i) {
    for (size_t j = i + 1; j < std::size(salidas); ++j) {
      const std::string &a = *salidas[i].second, &b = *salidas[j].second;
      if (!a.empty() && !b.empty() && MismoFichero(a, b)) {
        error = std::string(salidas[i].first) + " y " + salidas[j].first +
                " nombran el mismo fichero («" + a + "»): una pisaría a la otra.";
        return false;
      }
    }
  }
  return true;
}

}  // namespace

bool LeeOpciones(int argc, const char* const* argv, Opciones& o, std::string& error) {
  bool conorigen = false;
  std::map<std::string, std::string, std::less<>> dadas;  // las de un valor, con el suyo
  for (int i = 1; i < argc; ++i) {
    const std::string_view a = argv[i];
    // El valor de una opción que lo lleva: el argumento siguiente, que no ha de ser otra
    // opción (--guarda-sna --cifras olvidó el nombre), y sólo una vez salvo las que se suman.
    auto valor = [&](std::string& destino) {
      // Here i still stands on the option, so the value is argv[i + 1]. The test is against the
      // known names only: after --carga, «-juego.sna» is accepted as a value, while «--rom» is
      // refused even as the text of --teclea-texto.
      if (i + 1 >= argc || EsOpcion(argv[i + 1])) {
        error = "a la opción " + std::string(a) + " le falta su valor" +
                (i + 1 < argc ? " («" + std::string(argv[i + 1]) + "» es otra opción)." : ".");
        return false;
      }
      // Advancing i here moves the loop's own counter, so the next turn starts after the value
      // instead of reading it as an argument. a was taken before and still names the option.
      destino = argv[++i];
      if (SeSuma(a)) return true;
      // emplace leaves the first value in place when the option is already there, and vista points
      // to it, so the message can quote both: --cuadros 10 --cuadros 20 names «10» and «20».
      // Repeating the same value is refused too.
      const auto [vista, nueva] = dadas.emplace(std::string(a), destino);
      if (!nueva) {
        error = std::string(a) + " se ha dado dos veces («" + vista->second + "» y «" + destino +
                "»), y sólo puede ir una.";
        return false;
      }
      return true;
    };
    // Un nombre de fichero: nunca vacío.
    auto fichero = [&](std::string& destino) {
      if (!valor(destino)) return false;
      // The checks after the loop read an empty name as an option not given; without this test,
      // --guarda-sna with an empty name would pass them as if absent.
      if (destino.empty()) {
        error = "a la opción " + std::string(a) + " le falta el nombre del fichero: se ha dado vacío.";
        return false;
      }
      return true;
    };
    auto origen = [&](Origen nuevo) {
      if (conorigen) {
        error = "--rom y --memoria no pueden ir juntas, ni repetidas.";
        return false;
      }
      conorigen = true;
      o.origen = nuevo;
      return true;
    };
    std::string v;
    // Help and version are only noted here and the loop goes on: --help followed by an unknown
    // option still ends in an error.
    if (a == "--help" || a == "--ayuda" || a == "-h") {
      o.ayuda = true;
    } else if (a == "--version") {
      o.version = true;
    } else if (a == "--sin-ventana") {
      o.sinventana = true;
    } else if (a == "--ritmo-real") {
      o.ritmoreal = true;
    } else if (a == "--en-ventana") {
      o.enventana = true;
    } else if (a == "--rom") {
      if (!origen(Origen::Spectrum)) return false;
    } else if (a == "--memoria") {
      // The file comes first and the origin after it, so o.origen only becomes Memoria once there
      // is a name for it. A second --memoria is stopped by valor, and one after --rom by origen.
      if (!fichero(o.ficheromemoria) || !origen(Origen::Memoria)) return false;
    } else if (a == "--puerto-consola") {
      int64_t n = 0;
      if (!valor(v)) return false;
      if (!LeeEntero(v, 0, 255, n)) {
        error = "el puerto de consola ha de ser un número de 0 a 255 (o de 0x00 a 0xFF), no «" +
                v + "».";
        return false;
      }
      o.puertoconsola = static_cast<int>(n);
    } else if (a == "--cuadros") {
      if (!valor(v)) return false;
      // Read straight into the field, which is already of 64 bits. The minimum of 1 keeps a given
      // count apart from the -1 the field starts with.
      if (!LeeEntero(v, 1, INT64_MAX, o.cuadros)) {
        error = "--cuadros necesita un número de cuadros mayor que 0, no «" + v + "».";
        return false;
      }
    } else if (a == "--para-en-halt") {
      o.pararenhalt = true;
    } else if (a == "--cifras") {
      o.cifras = true;
    } else if (a == "--guion") {
      if (!fichero(v)) return false;
      o.guiones.push_back(v);
    } else if (a == "--teclea" || a == "--teclea-texto") {
      if (!valor(v)) return false;
      // Both kinds go into one vector to keep the order they had between them: --teclea A
      // --teclea-texto B leaves {false, A} and {true, B}. With separate lists, an entry without a
      // frame could not tell which one it follows.
      o.tecleos.push_back({a == "--teclea-texto", v});
    } else if (a == "--guarda-memoria") {
      if (!fichero(o.guardamemoria)) return false;
    } else if (a == "--guarda-pantalla") {
      if (!fichero(o.guardapantalla)) return false;
    } else if (a == "--guarda-sonido") {
      if (!fichero(o.guardasonido)) return false;
    } else if (a == "--carga" || a == "--carga-sna" || !a.starts_with("-")) {
      // Un nombre suelto es el fichero que se carga al empezar, como el del menú.
      const bool conopcion = a.starts_with("-");
      // A loose name is the argument itself, with no value to fetch. It cannot begin with a
      // hyphen, since that falls to the unknown option below; such a file has to be given with
      // --carga.
      if (conopcion && !fichero(v)) return false;
      if (!conopcion) v = std::string(a);
      // fichero has already refused an empty value; this catches an empty loose argument, which
      // does not start with a hyphen and so comes in here.
      if (v.empty()) {
        error = "el nombre del fichero que se carga al empezar se ha dado vacío.";
        return false;
      }
      // valor counts repeats by the spelling of the option and never sees loose names, so --carga
      // a.tap --carga-sna b.tap or two loose names are only noticed here, through the field they
      // share.
      if (!o.cargasna.empty()) {
        error = "sólo se puede cargar un fichero al empezar, y se han dado «" + o.cargasna +
                "» y «" + v + "».";
        return false;
      }
      o.cargasna = v;
    } else if (a == "--guarda-sna") {
      if (!fichero(o.guardasna)) return false;
    } else if (a == "--graba-cinta") {
      if (!fichero(o.grabacinta)) return false;
    } else if (a == "--carga-real") {
      o.cargareal = true;
    } else if (a == "--bloque") {
      int64_t n = 0;
      if (!valor(v)) return false;
      if (!LeeEntero(v, 1, 255, n)) {
        error = "--bloque necesita el número de una opción de la cinta, de 1 a 255, no «" + v +
                "».";
        return false;
      }
      o.bloque = static_cast<int>(n);
    } else if (a == "--texto-pantalla") {
      o.textopantalla = true;
    } else if (a == "--espera-texto") {
      if (!valor(v)) return false;
      if (v.empty()) {
        error = "--espera-texto necesita el texto que ha de salir en la pantalla.";
        return false;
      }
      o.esperatexto = v;
    } else if (a == "--compara-pantalla") {
      if (!fichero(o.comparapantalla)) return false;
    } else if (a == "--tolerancia") {
      if (!valor(v)) return false;
      if (!LeeEntero(v, 0, INT32_MAX, o.tolerancia)) {
        error = "--tolerancia necesita los píxeles del Spectrum que pueden diferir (0 o más), "
                "no «" + v + "».";
        return false;
      }
      // tolerancia is 0 both when --tolerancia 0 is given and when the option is absent; this flag
      // is what tells them apart in the check after the loop.
      o.contolerancia = true;
    } else if (a == "--hasta-pc") {
      int64_t n = 0;
      if (!valor(v)) return false;
      if (!LeeEntero(v, 0, 0xFFFF, n)) {
        error = "--hasta-pc necesita una dirección de 0 a 65535 (o de 0x0000 a 0xFFFF), no «" + v +
                "».";
        return false;
      }
      // 0 is a valid address, so the field is optional instead of keeping a special number. The
      // cast loses nothing, as n is at most 0xFFFF here: 0x8000 becomes 32768.
      o.hastapc = static_cast<uint16_t>(n);
    } else if (a == "--mando") {
      if (!valor(v)) return false;
      o.mando = ModoMandoDeNombre(v);
      if (!o.mando) {
        error = "--mando ha de ser kempston, sinclair1, sinclair2 o cursores, no «" + v + "».";
        return false;
      }
    } else if (a == "--modelo") {
      if (!valor(v)) return false;
      o.modelo = ModeloDeNombre(v);
      if (!o.modelo) {
        error = "--modelo ha de ser " + NombresDeModelos() + ", no «" + v + "».";
        return false;
      }
    } else {
      // Only arguments that begin with a hyphen get here, since the others are taken above as the
      // file to load; a hyphen alone counts as unknown too.
      error = "no conozco la opción «" + std::string(a) + "» (véase velmora --help).";
      return false;
    }
  }
  // From here on options are compared with each other, which needs all of them read: «juego.sna
  // --memoria m.bin» fails like the reverse order. With --rom, a file to load passes this check.
  if (!o.cargasna.empty() && o.origen == Origen::Memoria) {
    error = "--memoria y una instantánea no pueden ir juntas.";
    return false;
  }
  if (!o.cargasna.empty() && !SeSabeAbrir(o.cargasna, error)) {
    error += ".";
    return false;
  }
  if (!o.guardasna.empty() && !SeSabeGrabar(o.guardasna, error)) {
    error = "--guarda-sna: " + error + ".";
    return false;
  }
  if (o.ritmoreal && !o.sinventana) {
    error = "--ritmo-real sólo tiene sentido con --sin-ventana.";
    return false;
  }
  // Each row says whether its option was given, by a name that is not empty, a flag or an optional
  // with a value. The first row that fails gives the message, so the order of the table decides
  // which option is named, not the order in argv.
  const std::pair<bool, const char*> soloejecutor[] = {
      {!o.guardasonido.empty(), "--guarda-sonido"},
      {o.textopantalla, "--texto-pantalla"},
      {o.esperatexto.has_value(), "--espera-texto"},
      {!o.comparapantalla.empty(), "--compara-pantalla"},
      {o.hastapc.has_value(), "--hasta-pc"},
  };
  for (const auto& [dada, nombre] : soloejecutor) {
    if (dada && !o.sinventana) {
      error = std::string(nombre) + " sólo está en el ejecutor sin ventana (--sin-ventana).";
      return false;
    }
  }
  // This comes after the table, so --tolerancia 5 --compara-pantalla ref.png without --sin-ventana
  // is told about the window, and only a tolerance with no reference gets this message.
  if (o.contolerancia && o.comparapantalla.empty()) {
    error = "--tolerancia sólo tiene sentido con --compara-pantalla.";
    return false;
  }
  return SalidasDistintas(o, error);
}

// One raw string: line breaks, blanks and quotes come out just as typed, and a closing parenthesis
// followed by a quote would end it early. Nothing ties it to LeeOpciones, so a change of an
// option, a range or a default there has to be made here by hand.
std::string TextoAyuda() {
  return R"(Uso: velmora [OPCIONES] [FICHERO]

Sin opciones arranca el juego Velmora a pantalla completa. Escape abre el menú. Con el
nombre de una instantánea (.sna, .z80 o .szx) o de una cinta (.tap o .tzx), la abre al empezar
como lo haría el menú: la cinta arranca la ROM, teclea la orden de carga y suena.

Opciones del programa:
  --en-ventana             empieza en la ventana normal (817 x 625) y no a pantalla completa
  --rom                    arranca la ROM del ZX Spectrum 48K en lugar del cartucho
  --memoria FICHERO        arranca desde una memoria de 64 KB en bruto, como si fuera el
                           cartucho (toda la memoria se puede escribir; PC = 0)
  --cuadros N              acaba tras N cuadros de 20 ms (los que corre la máquina y, en
                           pausa o rebobinando, los pasos que está quieta o va atrás; sin
                           ventana, también los del menú)
  --para-en-halt           acaba en cuanto el procesador queda en HALT con las
                           interrupciones inhibidas (así terminan los programas de prueba)
  --puerto-consola N       copia a la salida estándar cada byte que el programa escriba con
                           OUT en el puerto N (0-255 o 0x00-0xFF); el puerto hace además lo
                           de siempre
  --cifras                 al acabar, escribe en la salida de errores cuadros, T-estados,
                           instrucciones del Z80 (las de bloque, una por vuelta), segundos,
                           instrucciones por segundo, veces el tiempo real y el modelo
                           (con ventana, también el ritmo de los cuadros, el uso del
                           procesador y el tiempo hasta el primero)
  --carga FICHERO          al empezar, abre ese fichero como el menú, según su terminación:
                           .sna, .z80 o .szx (instantáneas), .tap o .tzx (cintas, que se
                           cargan solas); lo mismo que darlo sin opción; --carga-sna también
  --guarda-sna FICHERO     al acabar, graba una instantánea de la máquina: .z80 o .szx si el
                           nombre acaba así (no con el cartucho, que sólo cabe en .sna); si
                           no, .sna
  --carga-real             las cintas cargan a su velocidad de verdad y se oyen (si no,
                           mientras suena una cinta todo va tan deprisa como se pueda);
                           con ventana, también «carga-real = sí» en los ajustes
  --graba-cinta F.tap      lo que se grabe en cinta (SAVE) va a ese fichero, entero, en
                           lugar de a la carpeta de las cintas
  --bloque N               de una cinta .tzx que ofrece elegir (un bloque 0x28), se sigue la
                           opción N; sin esta opción, con ventana se pregunta en un panel y
                           sin ella se sigue la primera
  --mando MODO             los mandos hacen de kempston (lo de siempre), sinclair1 (teclas
                           6 a 0), sinclair2 (1 a 5) o cursores (5 6 7 8 y 0); con ventana
                           queda en los ajustes para las veces siguientes
  --modelo MODELO          la máquina: velmora (la del juego, lo de siempre) o 48k (el ZX
                           Spectrum 48K tal como era: su cuadro de 69.888 T, la contención,
                           el bus flotante y la imagen como la pinta el haz); una instantánea
                           o una cinta se cargan en la elegida; con ventana, vale esta vez
                           («modelo = 48k» en los ajustes lo deja para las siguientes)
  --guarda-memoria FICHERO al acabar, guarda los 64 KB de la memoria en bruto
  --guarda-pantalla F.png  al acabar, guarda la ventana entera (borde y menú incluidos)
  --help                   esta ayuda
  --version                la versión y las ROM que usa

El ejecutor sin ventana (para pruebas y guiones):
  --sin-ventana            sin ventana ni sonido, tan deprisa como se pueda; los mensajes
                           van a la salida de errores y se dan por contestados
  --ritmo-real             con --sin-ventana, a 50 cuadros por segundo
  --guarda-sonido F.wav    al acabar, guarda todo el sonido producido (8 bits, 22.050 Hz)
  --texto-pantalla         al acabar, escribe en la salida estándar el texto de la pantalla
                           (24 líneas), reconocido con el juego de caracteres de la ROM o el
                           que señala CHARS; ▘▝▀… los gráficos de bloques, ▒ lo que no es texto
  --espera-texto "TEXTO"   acaba en cuanto el texto sale en la pantalla (estado 0); si no sale
                           antes del tope de cuadros, estado 3
  --hasta-pc DIR           acaba en cuanto el PC llega a la dirección (estado 0), o con estado
                           3 en el tope de cuadros; la máquina va instrucción a instrucción, más
                           despacio. Sin --cuadros, estas dos tienen un tope de 3.000 cuadros
  --compara-pantalla F.png al acabar, compara la pantalla con una captura de referencia hecha
                           antes con --guarda-pantalla; si difiere, estado 4, y las
                           diferencias, en rojo, en F-diferencias.png junto a ella
  --tolerancia N           los píxeles del Spectrum que pueden diferir (0 si no se dice)
  --guion FICHERO          guion de teclas: una orden por línea,
                             CUADRO pulsa|suelta TECLA [TECLA...]      (# comentario)
  --teclea "[CUADRO:]ACORDES"
                           teclea acordes separados por blancos, cada uno una o varias
                           teclas unidas con + (VK_SHIFT+A), pulsado 4 cuadros y suelto 8;
                           sin CUADRO empieza donde acabó el --teclea anterior (o en el 0)
  --teclea-texto "[CUADRO:]TEXTO"
                           teclea el texto y después INTRO, como lo escribiría una persona
                           (mayúsculas con CAPS SHIFT, signos con SYMBOL SHIFT; con la ROM
                           estándar del 48K, cada palabra clave en su tecla); sin CUADRO
                           empieza donde acabó el tecleo anterior, y no antes del cuadro 150,
                           cuando la ROM ya atiende al teclado
  Las teclas se nombran como las del PC: A-Z, 0-9, VK_SHIFT, VK_CONTROL, VK_RETURN,
  VK_SPACE, VK_BACK, VK_ESCAPE, VK_LEFT, VK_UP, VK_RIGHT, VK_DOWN, VK_OEM_COMMA,
  VK_OEM_PERIOD, VK_NUMPAD0-VK_NUMPAD9, VK_F1-VK_F12, VK_PRIOR, VK_NEXT, VK_HOME, VK_END,
  VK_PAUSE. Las de la marcha valen también aquí: VK_F8 mantenida rebobina, VK_F9 mantenida
  avanza deprisa, VK_PAUSE para y sigue, VK_F3 y VK_F4 graban y cargan la ranura rápida y
  VK_F12 guarda una captura (en las carpetas del usuario, como con ventana).
  Los cuadros de los guiones cuentan cada cuadro que corre la máquina, se vea o no (también
  cargando deprisa una cinta), y en pausa o rebobinando, cada paso de 20 ms. Mientras el
  menú está abierto, las teclas del guion van al menú, y el guion sigue su curso (sus
  cuadros, y los de --cuadros, cuentan también el tiempo del menú); si el guion se acaba con
  el menú abierto, el programa termina. Los guiones van en el orden de sus cuadros; los
  --teclea y --teclea-texto sin cuadro, en el orden en que se dan, cada uno donde acabó el
  anterior. Con ventana, --guion, --teclea y --teclea-texto valen igual
  para la máquina (sus teclas, en sus cuadros, por encima de las del teclado), pero no
  llegan a los menús.

Cada opción con un valor va una vez (--guion, --teclea y --teclea-texto se suman), su valor
no puede ser otra opción y un nombre de fichero no puede ir vacío. Al empezar se abren
.sna, .z80, .szx, .tap y .tzx; una terminación que no es de ésas se rechaza.

Estado de salida: 0 si todo fue bien; 1 si un fichero no se pudo leer o escribir, o un
guion de teclas está mal; 2 si la línea de órdenes está mal; 3 si no se llegó a lo que
piden --espera-texto o --hasta-pc; 4 si la pantalla difiere de la de --compara-pantalla.
)";
}

// The caller passes the model to show; nothing is read from Opciones here. No line break is added
// after TextoRomsDel128, so the text ends just as that function leaves it.
std::string TextoVersion(Modelo modelo) {
  return "Velmora 1.0.0\nROM incrustada: " + RomIncrustada() + "\nModelo: " +
         NombreModelo(modelo) + " (con --modelo, " + NombresDeModelos() + ")\n" +
         TextoRomsDel128();
}

}  // namespace velmora
