// La capa que hace las veces de los servicios del sistema (reloj, espera, ventanas, sonido,
// cajas de mensaje). La emulación sólo la llama en el fin de cuadro y desde el menú, nunca
// por instrucción.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "io/mando.h"

namespace velmora {
struct MapaBorde;
struct Teclado;
}

namespace velmora::plataforma {

// Un texto de un panel (el menú, el selector de ficheros), en píxeles del panel.
enum class Letra {
  Grande,   // las entradas del menú: «Arial Black» de 18 puntos, o una sans gruesa parecida
  Pequena,  // «MS Sans Serif» de 8,25 puntos en negrita, o una sans parecida
};
struct Etiqueta {
  std::string texto;  // UTF-8
  int x = 0, y = 0;   // esquina superior izquierda
  uint32_t color = 0xFFFFFF;  // 0xRRGGBB
  Letra letra = Letra::Grande;
};
struct Recuadro {
  int x = 0, y = 0, ancho = 0, alto = 0;
  uint32_t color = 0;  // 0xRRGGBB, relleno
};
// Un panel modal centrado sobre la ventana que muestra la pantalla.
struct Panel {
  int ancho = 0, alto = 0;
  uint32_t fondo = 0x404040;
  std::vector<Recuadro> recuadros;  // se pintan antes que las etiquetas
  std::vector<Etiqueta> etiquetas;
};

// Una tecla pulsada mientras hay un panel: su código virtual, el texto que escribe (UTF-8,
// vacío si no escribe nada) y si iba con Mayús. Un clic de ratón llega con clic = true y su posición en el panel;
// moverlo con el botón pulsado, con arrastre = true; la rueda, con las vueltas en rueda.
struct Pulsacion {
  uint8_t tecla = 0;
  std::string texto;
  bool mayusculas = false;
  bool clic = false;
  bool arrastre = false;
  int x = 0, y = 0;
  int rueda = 0;  // positiva hacia arriba
  bool salir = false;  // la plataforma pide terminar (señal, fin de sesión, fin del guion)
};

// Por dónde va la cinta que suena, para la barra fina del borde de abajo: la parte de sus
// T-estados ya sonada (en el orden en que suena, con los bucles y los saltos), el bloque del
// fichero que suena (desde 1) de cuántos tiene, y dónde empieza en la barra cada bloque que suena
// (de 0 a 1; vacío si son demasiados para verse).
struct ProgresoCinta {
  double parte = 0;
  uint32_t bloque = 0, bloques = 0;
  std::vector<double> inicios;
};

enum class Icono { Ninguno, Aviso, Pregunta };

// Los textos de las cajas separan líneas con CR, con CR LF o con LF; al mostrarlos, con LF.
inline std::string SaltosDeLinea(const std::string& texto) {
  std::string lineas;
  for (size_t i = 0; i < texto.size(); ++i) {
    if (texto[i] != '\r') {
      lineas += texto[i];
    } else if (i + 1 == texto.size() || texto[i + 1] != '\n') {
      lineas += '\n';
    }
  }
  return lineas;
}

class Plataforma {
 public:
  virtual ~Plataforma() = default;

  // Milisegundos del reloj del sistema (timeGetTime).
  virtual uint32_t HoraMs() = 0;
  // Espera los milisegundos pedidos (Sleep).
  virtual void Duerme(uint32_t ms) = 0;
  // Deja correr los mensajes pendientes de la ventana y pone al día el estado de las teclas.
  virtual void AtiendeMensajes(Teclado& teclado) = 0;
  // ¿Pide la plataforma terminar el programa (señal, fin de sesión)?
  virtual bool PideSalir() = 0;

  // Refresco: copia el mapa de 4 bits (192 líneas de 128 bytes, la de abajo primero) al área
  // de imagen, o nada si mapa es nullptr, y muestra la ventana con el borde del cuadro (de un
  // color o línea a línea, display/borde.h).
  virtual void MuestraCuadro(const uint8_t* mapa, const MapaBorde& borde) = 0;
  // Vuelve a pintar la ventana en el acto con lo último que se copió.
  virtual void Repinta() = 0;
  // Título de la ventana que muestra la pantalla.
  virtual void PonTitulo(const std::string& titulo) = 0;
  // Muestra la ventana de pantalla completa (Form12) o la ventana normal (Form3).
  virtual void PonModo(bool pantallacompleta) = 0;
  // Tamaño del escritorio en píxeles.
  virtual void TamanoEscritorio(int& ancho, int& alto) = 0;
  // ShowCursor: sube (mostrar) o baja el contador del cursor del ratón y lo devuelve; el
  // cursor se ve mientras el contador es 0 o más.
  virtual int MuestraCursor(bool mostrar) = 0;

  // Abre el dispositivo de sonido (8 bits sin signo, mono, 22.050 Hz); si no puede, deja en
  // error el texto del sistema y devuelve false.
  virtual bool AbreSonido(std::string& error) = 0;
  // Entrega el bloque de muestras de un cuadro al dispositivo de sonido.
  virtual void EntregaSonido(const uint8_t* muestras, int cuantas) = 0;
  // Lo mismo con sonido estéreo (el del AY del 128K): parejas lleva cuantas muestras de dos
  // bytes (izquierda, derecha) y mono las mismas mezcladas a un canal. Una plataforma que toca en
  // estéreo abre el dispositivo así mientras le lleguen éstas; las demás entregan la mezcla.
  virtual void EntregaSonidoEstereo(const uint8_t* mono, const uint8_t* parejas, int cuantas) {
    (void)parejas;
    EntregaSonido(mono, cuantas);
  }

  // Si el usuario ha cambiado la forma por fuera del programa desde la última vez que se
  // preguntó (en la página, salir de la pantalla completa con el Escape del navegador): true, y
  // en pantallacompleta la que ha quedado.
  virtual bool FormaDeFuera(bool& pantallacompleta) {
    (void)pantallacompleta;
    return false;
  }

  // El volumen del sonido que sale, en tantos por ciento (0: nada); lo producido no cambia.
  virtual void PonVolumen(int porcentaje) { (void)porcentaje; }
  // Cómo llega a la máquina lo que se pulsa en los mandos (por omisión, como una Kempston).
  virtual void PonModoMando(ModoMando modo) { (void)modo; }

  // Un byte escrito por el programa emulado en el puerto de consola (Maquina::puertoconsola).
  virtual void EscribeConsola(uint8_t caracter) = 0;

  // Caja de mensaje modal con un botón; vuelve cuando el usuario la cierra.
  virtual void Aviso(const std::string& texto, const std::string& titulo, Icono icono) = 0;
  // Caja de mensaje modal con Sí y No; devuelve true si el usuario contesta que sí. Con
  // noporomision el foco empieza en «No».
  virtual bool Pregunta(const std::string& texto, const std::string& titulo,
                        bool noporomision) = 0;

  // Paneles modales (el menú y el selector de ficheros): muestra el panel sobre la pantalla
  // (nullptr lo quita) y espera la siguiente pulsación.
  virtual void MuestraPanel(const Panel* panel) = 0;
  virtual Pulsacion EsperaPulsacion() = 0;
  // Una nota al pie de la forma, encima de todo, que no para la máquina ni le quita las teclas
  // ni el ratón (nullptr la quita).
  virtual void MuestraNota(const Panel* nota) = 0;
  // La barra de la cinta que suena, en el borde de abajo (nullptr la quita). Se ve con el
  // cuadro siguiente.
  virtual void MuestraProgresoCinta(const ProgresoCinta* progreso) = 0;

  // El diálogo de abrir del propio sistema, si lo hay (en la página, el del navegador): true, y
  // en ruta el fichero elegido (vacía si se canceló). Sin él, false: se usa el selector propio.
  virtual bool AbreConElDelSistema(std::string& ruta) {
    ruta.clear();
    return false;
  }

  // El fichero que el usuario ha soltado en la ventana desde la última vez que se preguntó
  // (vacío: ninguno; de varios, el último). Quien lo pregunta se lo queda.
  virtual std::string TomaFicheroSoltado() { return {}; }
};

}  // namespace velmora::plataforma
