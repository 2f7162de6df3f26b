/*
 * Stands in for a window and a sound device in memory: answers come from public fields set
 * beforehand, and what the program shows, asks or plays is noted in others. Time is either the
 * steady clock or a counter that moves only when the program sleeps, so virtual sleeps cost no
 * real time. Frames are copied or merely pointed at, depending on copiamapa.
 */
#include "platform/sin_ventana.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <thread>

namespace velmora::plataforma {

SinVentana::SinVentana(bool ritmoreal) : ritmoreal_(ritmoreal) {}

uint32_t SinVentana::HoraMs() {
  if (!ritmoreal_) return relojvirtual_;
  using namespace std::chrono;
  return static_cast<uint32_t>(
      duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count());
}

void SinVentana::Duerme(uint32_t ms) {
  milisegundosdormidos += ms;
  if (ritmoreal_) {
    std::this_thread::sleep_for(std::chrono::milliseconds(ms));
  } else {
    relojvirtual_ += ms;
  }
}

void SinVentana::AtiendeMensajes(Teclado& teclado) {
  // The count is passed before it is raised, so the first call receives 0.
  if (alatenderMensajes) alatenderMensajes(mensajesatendidos, teclado);
  ++mensajesatendidos;
}

void SinVentana::MuestraCuadro(const uint8_t* nuevo, const MapaBorde& nuevoborde) {
  ++refrescos;
  colorborde = nuevoborde.color;
  if (copiamapa) {
    borde.uniforme = nuevoborde.uniforme;
    borde.color = nuevoborde.color;
    // With a uniform border, colores keeps its earlier contents: it means something only when
    // uniforme is false.
    if (!nuevoborde.uniforme) borde.colores = nuevoborde.colores;
  } else {
    // Only the address is kept, so the border must still be alive when BordeMostrado() is read.
    bordemostrado_ = &nuevoborde;
  }
  // Without a new map, the refresh and the border are already noted and the last map stays.
  if (nuevo == nullptr) return;
  if (copiamapa) {
    std::copy_n(nuevo, kBytesMapa, mapa.begin());
    ++copias;
  } else {
    mapamostrado_ = nuevo;
  }
}

void SinVentana::TamanoEscritorio(int& ancho, int& alto) {
  ancho = anchoescritorio;
  alto = altoescritorio;
}

int SinVentana::MuestraCursor(bool mostrar) {
  contadorcursor += mostrar ? 1 : -1;
  return contadorcursor;
}

bool SinVentana::AbreSonido(std::string& error) {
  if (!sonidoposible) error = errorsonido;
  return sonidoposible;
}

void SinVentana::EntregaSonido(const uint8_t* muestras, int cuantas) {
  sonido.insert(sonido.end(), muestras, muestras + cuantas);
}

void SinVentana::EscribeConsola(uint8_t caracter) {
  consola.push_back(static_cast<char>(caracter));
  if (consolaasalida) std::fputc(caracter, stdout);
}

void SinVentana::Aviso(const std::string& texto, const std::string& titulo_, Icono icono) {
  avisos.push_back({texto, titulo_, icono});
  if (avisosasalidadeerrores) {
    std::fprintf(stderr, "%s: %s\n", titulo_.c_str(), SaltosDeLinea(texto).c_str());
  }
}

bool SinVentana::Pregunta(const std::string& texto, const std::string& titulo_,
                          bool noporomision) {
  Aviso(texto, titulo_, Icono::Pregunta);
  avisos.back().noporomision = noporomision;
  // The default answer is the button with the focus: noporomision true gives false, that is, «No».
  return contestaporomision ? !noporomision : respuestapregunta;
}

void SinVentana::MuestraPanel(const Panel* nuevo) {
  if (nuevo == nullptr) {
    panel.reset();
    return;
  }
  panel = *nuevo;
  ++panelesmostrados;
}

void SinVentana::MuestraNota(const Panel* nueva) {
  if (nueva == nullptr) {
    nota.reset();
    return;
  }
  nota = *nueva;
  notas.push_back(*nueva);
}

Pulsacion SinVentana::EsperaPulsacion() {
  // An exhausted script answers with salir, so whoever waits for keys gets a request to quit
  // instead of blocking.
  if (pulsaciones.empty()) {
    Pulsacion fin;
    fin.salir = true;
    return fin;
  }
  Pulsacion siguiente = pulsaciones.front();
  pulsaciones.pop_front();
  return siguiente;
}

}  // namespace velmora::plataforma
