// Plataforma sin ventana ni sonido: reloj virtual (o real, si se pide ritmo real), y todo lo
// que se mostraría o sonaría queda anotado para las pruebas y el ejecutor sin ventana.
#pragma once

#include <array>
#include <cstdint>
#include <deque>
#include <functional>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "display/borde.h"
#include "display/pantalla.h"
#include "platform/plataforma.h"

namespace velmora::plataforma {

class SinVentana : public Plataforma {
 public:
  // Con ritmoreal el reloj es el del sistema y Duerme espera de verdad.
  explicit SinVentana(bool ritmoreal = false);

  uint32_t HoraMs() override;
  void Duerme(uint32_t ms) override;
  void AtiendeMensajes(Teclado& teclado) override;
  bool PideSalir() override { return pedirsalir; }
  void MuestraCuadro(const uint8_t* mapa, const MapaBorde& borde) override;
  void Repinta() override { ++repintados; }
  void PonTitulo(const std::string& nuevo) override { titulo = nuevo; }
  void PonModo(bool completa) override { pantallacompleta = completa; }
  void TamanoEscritorio(int& ancho, int& alto) override;
  int MuestraCursor(bool mostrar) override;
  bool AbreSonido(std::string& error) override;
  void EntregaSonido(const uint8_t* muestras, int cuantas) override;
  void EscribeConsola(uint8_t caracter) override;
  void PonVolumen(int porcentaje) override { volumen = porcentaje; }
  void Aviso(const std::string& texto, const std::string& titulo, Icono icono) override;
  bool Pregunta(const std::string& texto, const std::string& titulo,
                bool noporomision) override;
  void MuestraPanel(const Panel* panel) override;
  Pulsacion EsperaPulsacion() override;
  void MuestraNota(const Panel* nueva) override;
  void MuestraProgresoCinta(const ProgresoCinta* nuevo) override {
    progresocinta = nuevo ? std::optional<ProgresoCinta>(*nuevo) : std::nullopt;
  }
  std::string TomaFicheroSoltado() override { return std::exchange(soltado, {}); }

  // Se llama en cada AtiendeMensajes con el número de veces que se ha llamado antes: así un
  // guion de teclas pulsa y suelta teclas en cuadros dados.
  std::function<void(int vez, Teclado& teclado)> alatenderMensajes;

  // Lo que contestará la plataforma.
  std::deque<Pulsacion> pulsaciones;  // para los paneles; vacía: se pide salir
  bool respuestapregunta = true;
  // Contesta lo que está por omisión (el ejecutor sin ventana: «Sí», salvo donde es «No»).
  bool contestaporomision = false;
  bool pedirsalir = false;
  std::string soltado;  // un fichero «soltado en la ventana», para las pruebas
  bool sonidoposible = true;
  std::string errorsonido = "No hay dispositivo de sonido.";
  int anchoescritorio = 1920, altoescritorio = 1080;
  bool avisosasalidadeerrores = false;  // copia cada aviso a la salida de errores

  // Lo anotado.
  int refrescos = 0;  // llamadas a MuestraCuadro
  int copias = 0;     // refrescos que copiaron un mapa
  int mensajesatendidos = 0;
  int repintados = 0;
  uint32_t milisegundosdormidos = 0;
  uint8_t colorborde = 7;  // el del último borde (con rayas, el de su primera columna)
  MapaBorde borde;         // el último borde
  std::array<uint8_t, kBytesMapa> mapa{};  // lo último copiado al área de imagen
  // Sin copia (el ejecutor, que sólo mira el mapa al acabar), cada refresco apunta el mapa de
  // la máquina que se mostraría en lugar de copiarlo: MapaMostrado() lo da, y BordeMostrado()
  // el borde de la máquina (los dos siguen vivos con ella).
  bool copiamapa = true;
  const uint8_t* MapaMostrado() const { return mapamostrado_ ? mapamostrado_ : mapa.data(); }
  const MapaBorde& BordeMostrado() const { return bordemostrado_ ? *bordemostrado_ : borde; }
  std::vector<uint8_t> sonido;             // todas las muestras entregadas
  std::string titulo;
  std::string consola;  // lo escrito en el puerto de consola
  bool consolaasalida = false;  // copia la consola a la salida estándar
  bool pantallacompleta = true;
  int contadorcursor = 0;
  int volumen = 100;
  struct AvisoAnotado {
    std::string texto, titulo;
    Icono icono;
    bool noporomision = false;  // en una pregunta, el foco empezaba en «No»
  };
  std::vector<AvisoAnotado> avisos;  // los avisos y las preguntas, en orden
  std::optional<Panel> panel;        // el panel mostrado, si hay
  int panelesmostrados = 0;
  std::optional<Panel> nota;         // la nota al pie, si hay
  std::vector<Panel> notas;          // todas las mostradas, en orden
  std::optional<ProgresoCinta> progresocinta;  // la barra de la cinta, si se ve

 private:
  bool ritmoreal_;
  const uint8_t* mapamostrado_ = nullptr;
  const MapaBorde* bordemostrado_ = nullptr;
  uint32_t relojvirtual_ = 0;
};

}  // namespace velmora::plataforma
