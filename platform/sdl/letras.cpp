#include "platform/sdl/letras.h"

#include <fontconfig/fontconfig.h>
#include <strings.h>

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace velmora::plataforma {

namespace {

// Tamaños en píxeles de una pantalla de 96 puntos por pulgada: 18 puntos y 8,25 puntos.
constexpr int kPixelesGrande = 24;
constexpr int kPixelesPequena = 11;

// El fichero que fontconfig elige para el patrón, y si su familia es la pedida.
std::string Elige(const std::string& patron, const std::string& familia, bool& esla) {
  esla = false;
  FcPattern* p = FcNameParse(reinterpret_cast<const FcChar8*>(patron.c_str()));
  if (p == nullptr) return "";
  FcConfigSubstitute(nullptr, p, FcMatchPattern);
  FcDefaultSubstitute(p);
  FcResult resultado;
  FcPattern* elegida = FcFontMatch(nullptr, p, &resultado);
  FcPatternDestroy(p);
  if (elegida == nullptr) return "";
  std::string fichero;
  FcChar8* valor = nullptr;
  if (FcPatternGetString(elegida, FC_FILE, 0, &valor) == FcResultMatch) {
    fichero = reinterpret_cast<const char*>(valor);
  }
  for (int i = 0; FcPatternGetString(elegida, FC_FAMILY, i, &valor) == FcResultMatch; ++i) {
    if (strcasecmp(reinterpret_cast<const char*>(valor), familia.c_str()) == 0) esla = true;
  }
  FcPatternDestroy(elegida);
  return fichero;
}

// Las dos son gruesas: si el fichero no lo es, SDL2_ttf la engruesa.
TTF_Font* AbreGruesa(const std::string& fichero, int pixeles) {
  TTF_Font* letra = fichero.empty() ? nullptr : TTF_OpenFont(fichero.c_str(), pixeles);
  if (letra == nullptr) return nullptr;
  const char* estilo = TTF_FontFaceStyleName(letra);
  const std::string nombre = estilo != nullptr ? estilo : "";
  if (nombre.find("Bold") == std::string::npos && nombre.find("Black") == std::string::npos) {
    TTF_SetFontStyle(letra, TTF_STYLE_BOLD);
  }
  return letra;
}

int Pixeles(int pixeles, double escala) {
  return std::max(1, static_cast<int>(std::lround(pixeles * escala)));
}

}  // namespace

std::string BuscaLetra(const std::string& familia, const std::string& alternativa) {
  bool esla = false;
  std::string fichero = Elige(familia, familia, esla);
  if (esla) return fichero;
  // fontconfig siempre propone algo: la alternativa sólo si de verdad es ella.
  const std::string familiaalternativa = alternativa.substr(0, alternativa.find(':'));
  fichero = Elige(alternativa, familiaalternativa, esla);
  return esla ? fichero : "";
}

Letras::Letras() {
  FcInit();
  grande_ = AbreGruesa(BuscaLetra("Arial Black", "DejaVu Sans:bold"), kPixelesGrande);
  pequena_ = AbreGruesa(BuscaLetra("MS Sans Serif", "DejaVu Sans:bold"), kPixelesPequena);
  if (grande_ == nullptr || pequena_ == nullptr) {
    std::fprintf(stderr,
                 "Velmora: no encuentro las letras de los paneles (instale fonts-dejavu-core); "
                 "los textos no se verán.\n");
  }
}

void Letras::PonEscala(double escala) {
  if (escala == escala_) return;
  escala_ = escala;
  if (grande_ != nullptr) TTF_SetFontSize(grande_, Pixeles(kPixelesGrande, escala));
  if (pequena_ != nullptr) TTF_SetFontSize(pequena_, Pixeles(kPixelesPequena, escala));
}

int Letras::Ancho(const std::string& texto, Letra letra) const {
  int ancho = 0;
  TTF_Font* f = De(letra);
  if (f == nullptr || TTF_SizeUTF8(f, texto.c_str(), &ancho, nullptr) != 0) {
    // Sin letra no se pinta nada, pero la caja ha de tener su forma: una cuenta aproximada.
    return static_cast<int>(texto.size()) * (letra == Letra::Grande ? 14 : 7);
  }
  return static_cast<int>(std::ceil(ancho / escala_));
}

Letras::~Letras() {
  if (grande_ != nullptr) TTF_CloseFont(grande_);
  if (pequena_ != nullptr) TTF_CloseFont(pequena_);
  FcFini();
}

}  // namespace velmora::plataforma
