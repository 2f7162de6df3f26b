// Cargar y grabar instantáneas desde el menú o desde el arranque.
#include "shell/sna_ordenes.h"

#include <cstdio>
#include <optional>
#include <vector>

#include "shell/programa.h"
#include "shell/selector_dialogo.h"
#include "shell/sna.h"
#include "shell/ficheros.h"

namespace velmora {

namespace {

constexpr const char* kTituloCargar = "Cargar instantánea";
constexpr const char* kTituloGrabar = "Grabar instantánea";

void Avisa(Programa& p, const std::string& texto, const char* titulo) {
  p.maquina.plataforma->Aviso(texto, titulo, plataforma::Icono::Aviso);
}

void PonTituloConFichero(Programa& p) {
  p.maquina.plataforma->PonTitulo(p.nombrecartucho + " " + p.ficherosna);
}

// Con la ROM en marcha y la pila pegada a ella, el PC no se puede guardar: se avisa.
bool CabePCOAvisa(Programa& p) {
  if (CabePCEnLaPila(p.maquina)) return true;
  char sp[8];
  std::snprintf(sp, sizeof sp, "%04X", p.maquina.cpu.SP);
  Avisa(p,
        std::string("No se puede grabar la instantánea: la pila (SP = ") + sp +
            ") está tan abajo que el contador de programa caería en la ROM y el fichero no "
            "volvería al mismo sitio. No se ha grabado nada.",
        kTituloGrabar);
  return false;
}

// Los primeros pasos de las dos órdenes: ofrecer un nombre y elegir el fichero.
std::optional<std::string> EligeSNA(Programa& p, ModoSelector modo) {
  if (p.ficherosna.empty()) p.ficherosna = p.nombresna;
  const Paso paso = EligeFichero(*p.maquina.plataforma, modo, p.ficherosna);
  if (paso.tipo == Paso::Tipo::Salir) p.terminar = true;
  if (paso.tipo != Paso::Tipo::Elegido) {
    p.maquina.plataforma->Repinta();
    return std::nullopt;
  }
  return paso.ruta;
}

}  // namespace

bool CargaSNADesde(Programa& p, const std::string& ruta) {
  std::vector<uint8_t> bytes;
  std::string motivo;
  if (!LeeFichero(ruta, kTamanoSNA64, bytes, motivo)) {
    Avisa(p, "No se puede leer el fichero «" + ruta + "»: " + motivo + ".", kTituloCargar);
    return false;
  }
  if (!PonInstantanea(p.maquina, bytes)) {
    Avisa(p,
          "El fichero «" + ruta + "» no es una instantánea SNA: " + DefectoSNA(bytes) +
              ". No se ha cargado nada.",
          kTituloCargar);
    return false;
  }
  p.ficherosna = ruta;
  PonTituloConFichero(p);
  // El borde y la pantalla recién pintada, a la ventana.
  p.maquina.plataforma->MuestraCuadro(p.maquina.pantalla.pixeles.data(), p.maquina.colorborde);
  p.maquina.plataforma->Repinta();
  return true;
}

bool GrabaSNAEn(Programa& p, const std::string& ruta) {
  std::vector<uint8_t> bytes;
  if (!CabePCOAvisa(p) || !ComponInstantanea(p.maquina, bytes)) return false;
  std::string motivo;
  if (!GrabaFichero(ruta, bytes, motivo)) {
    Avisa(p,
          "No se puede grabar el fichero «" + ruta + "»: " + motivo +
              ". Si ya existía, sigue como estaba.",
          kTituloGrabar);
    return false;
  }
  p.ficherosna = ruta;
  PonTituloConFichero(p);
  p.maquina.plataforma->Repinta();
  return true;
}

void CargaSNA(Programa& p) {
  if (const auto ruta = EligeSNA(p, ModoSelector::Abrir)) CargaSNADesde(p, *ruta);
}

void GrabaSNA(Programa& p) {
  if (!CabePCOAvisa(p)) return;
  if (const auto ruta = EligeSNA(p, ModoSelector::Grabar)) GrabaSNAEn(p, *ruta);
}

}  // namespace velmora
