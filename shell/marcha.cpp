#include "shell/marcha.h"

#include <time.h>

#include <cstdio>
#include <filesystem>
#include <system_error>
#include <utility>
#include <vector>

#include "io/teclas_virtuales.h"
#include "maquina/ejecuta.h"
#include "shell/carpetas.h"
#include "shell/menu.h"
#include "shell/nota.h"
#include "shell/ordenes_comunes.h"
#include "shell/panel_ajustes.h"
#include "shell/programa.h"
#include "shell/ranuras.h"

namespace velmora {

namespace {

constexpr uint32_t kMsEntreMedidas = 250;

// El avance rápido: cuántas veces el ritmo de verdad va, medido cada cuarto de segundo.
void MideDeprisa(Programa& p) {
  Marcha& mr = p.marcha;
  const uint32_t pasados = p.maquina.plataforma->HoraMs() - mr.horadesde;
  if (pasados < kMsEntreMedidas) return;
  const int64_t cuadros = p.pasos - mr.cuadrodesde;
  mr.veces = static_cast<int>((cuadros * 20 + pasados / 2) / pasados);
  mr.horadesde += pasados;
  mr.cuadrodesde = p.pasos;
}

std::vector<std::string> NotaDeMarcha(const Marcha& mr) {
  switch (mr.estado) {
    case Marcha::Estado::Atras: return {mr.sinmas ? "«« No queda nada más atrás." : "««"};
    case Marcha::Estado::Pausa: return {"En pausa: la tecla Pausa sigue."};
    case Marcha::Estado::Deprisa:
      return {mr.veces > 0 ? "»» ×" + std::to_string(mr.veces) : "»»"};
    case Marcha::Estado::Corre: break;
  }
  return {};
}

}  // namespace

bool AtiendeMarcha(Programa& p) {
  Maquina& m = p.maquina;
  Marcha& mr = p.marcha;
  const std::array<bool, 256> teclas = m.teclado.pulsada;
  const std::array<bool, 256> antes = std::exchange(mr.antes, teclas);
  const auto recien = [&](uint8_t tecla) { return teclas[tecla] && !antes[tecla]; };
  if (recien(VK_PAUSE)) mr.pausa = !mr.pausa;
  if (recien(VK_F3)) GrabaRanura(p);
  if (recien(VK_F4)) CargaRanura(p);
  if (recien(VK_F12)) GuardaCapturaDeTecla(p);
  if (recien(VK_F11)) CambiaForma(p);
  SigueLaFormaDeFuera(p);
  if (recien(VK_F10)) {
    MuestraAjustes(p);
    // Lo pulsado para cerrar el panel no llega a la máquina (como tras el menú).
    m.teclado.pulsada = {};
    mr.antes = {};
  }
  if (!teclas[VK_F8]) mr.sinmas = false;
  mr.atras = teclas[VK_F8];
  const bool deprisa = teclas[VK_F9] && !mr.pausa && !mr.atras;
  if (deprisa && !m.deprisa) {
    mr.horadesde = m.plataforma->HoraMs();
    mr.cuadrodesde = p.pasos;
    mr.veces = 0;
  }
  m.deprisa = deprisa;
  if (deprisa) MideDeprisa(p);
  using Estado = Marcha::Estado;
  const Estado estado = mr.atras    ? Estado::Atras
                        : mr.pausa  ? Estado::Pausa
                        : deprisa   ? Estado::Deprisa
                                    : Estado::Corre;
  const bool empieza = estado != mr.estado && estado != Estado::Corre;
  mr.estado = estado;
  PonNotaFija(p, NotaDeMarcha(mr), empieza);
  return !mr.pausa && !mr.atras;
}

void PasoQuieto(Programa& p) {
  Maquina& m = p.maquina;
  const uint8_t* mapa = nullptr;  // sin mapa se queda la imagen de antes
  if (p.marcha.atras) {
    p.marcha.sinmas = !p.rebobinado.Atras(m);
    if (!p.marcha.sinmas) mapa = MapaDeLaFase(m.pantalla);
  }
  m.plataforma->MuestraCuadro(mapa, m.borde.mapa);
  EsperaSuHora(m.cpu, *m.plataforma);
  m.plataforma->AtiendeMensajes(m.teclado);
}

std::string NombreDeCaptura(int64_t segundos) {
  const time_t t = static_cast<time_t>(segundos);
  tm local{};
  localtime_r(&t, &local);
  char nombre[64];
  std::snprintf(nombre, sizeof nombre, "velmora-%04d-%02d-%02d-%02d%02d%02d", local.tm_year + 1900,
                local.tm_mon + 1, local.tm_mday, local.tm_hour, local.tm_min, local.tm_sec);
  return nombre;
}

void GuardaCapturaDeTecla(Programa& p) {
  if (!p.captura) return;
  // Lo que se guarda es la imagen, sin la nota de encima (la pausa, la de la ranura): la de la
  // captura la sustituye luego.
  p.maquina.plataforma->MuestraNota(nullptr);
  std::string motivo;
  const std::string ruta =
      ReservaFicheroLibre(CarpetaDeCapturas(), NombreDeCaptura(time(nullptr)), ".png", motivo);
  if (!ruta.empty() && p.captura(ruta, motivo)) {
    MuestraNota(p, {"Captura guardada en", ruta});
    return;
  }
  std::error_code error;
  if (!ruta.empty()) std::filesystem::remove(ruta, error);  // la reservada, vacía
  PonNotaFija(p, p.notafija, true);  // vuelve la de la marcha, si la había
  Avisa(p, "La captura no se ha guardado: " + motivo, "Captura");
}

}  // namespace velmora
