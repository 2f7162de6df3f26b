// El modelo del selector de ficheros: la lista, el resaltado, el campo del nombre y lo que
// devuelve; y el diálogo que lo maneja con teclas y clics.
#include <gtest/gtest.h>

#include "apoyo_shell.h"
#include "io/teclas_virtuales.h"
#include "shell/selector.h"
#include "shell/selector_dialogo.h"
#include "shell/selector_panel.h"

namespace velmora {
namespace {

namespace fs = std::filesystem;
using Tipo = Paso::Tipo;

class SelectorEnCarpeta : public testing::Test {
 protected:
  SelectorEnCarpeta() {
    for (const char* f : {"b.sna", "A.SNA", "c.txt", "sna", ".oculto.sna", "sub/dentro.sna"}) {
      fs::create_directories(fs::path(carpeta / f).parent_path());
      prueba::EscribeFichero(carpeta / f, {0});
    }
    for (const char* d : {"Zeta", "x.sna", ".oculta"}) fs::create_directory(carpeta / d);
  }

  Selector Abre(ModoSelector modo = ModoSelector::Abrir,
                const std::string& nombre = "velmora.sna") {
    return AbreSelector(modo, carpeta / nombre);
  }

  static std::vector<std::string> Nombres(const Selector& s) {
    std::vector<std::string> nombres;
    for (const auto& e : s.entradas) nombres.push_back(e.nombre + (e.carpeta ? "/" : ""));
    return nombres;
  }

  prueba::CarpetaTemporal carpeta;
};

TEST_F(SelectorEnCarpeta, ListaCarpetasYFicherosSnaEnOrden) {
  const Selector s = Abre();
  EXPECT_EQ(s.carpeta, carpeta.ruta);
  EXPECT_EQ(s.nombre, "velmora.sna");
  EXPECT_EQ(s.resaltada, -1);
  EXPECT_EQ(Nombres(s),
            (std::vector<std::string>{"../", "sub/", "x.sna/", "Zeta/", "A.SNA", "b.sna"}));
  bool legible = false;
  const auto raiz = ListaCarpeta("/", legible);
  EXPECT_TRUE(legible);
  EXPECT_TRUE(raiz.empty() || raiz[0].nombre != "..");
  ListaCarpeta(carpeta / "no-existe", legible);
  EXPECT_FALSE(legible);
}

TEST_F(SelectorEnCarpeta, SinCarpetaValidaEmpiezaEnLaActual) {
  const Selector s = AbreSelector(ModoSelector::Abrir, carpeta / "no/hay/x.sna");
  EXPECT_EQ(s.carpeta, fs::current_path());
  EXPECT_EQ(s.nombre, "x.sna");
}

TEST_F(SelectorEnCarpeta, ElResaltadoSeMueveConTopesYLlevaElNombreDeLosFicheros) {
  Selector s = Abre();
  MueveResaltado(s, 1);  // ".."
  EXPECT_EQ(s.resaltada, 0);
  EXPECT_EQ(s.nombre, "velmora.sna");  // una carpeta no cambia el nombre
  MueveResaltado(s, 4);
  EXPECT_EQ(s.nombre, "A.SNA");
  MueveResaltado(s, 100);
  EXPECT_EQ(s.resaltada, 5);
  EXPECT_EQ(s.nombre, "b.sna");
  MueveResaltado(s, -100);
  EXPECT_EQ(s.resaltada, 0);
}

TEST_F(SelectorEnCarpeta, LaVistaSigueAlResaltado) {
  for (int i = 100; i < 130; ++i) {
    prueba::EscribeFichero((carpeta.ruta / std::to_string(i)).replace_extension(".sna"), {0});
  }
  Selector s = Abre();
  AtiendeTecla(s, prueba::Tecla(0x23));  // Fin
  EXPECT_EQ(s.resaltada, 35);
  EXPECT_EQ(s.primera, 36 - kFilasSelector);
  AtiendeTecla(s, prueba::Tecla(0x21));  // RePág
  EXPECT_EQ(s.resaltada, 35 - kFilasSelector);
  EXPECT_EQ(s.primera, s.resaltada);
  AtiendeTecla(s, prueba::Tecla(0x24));  // Inicio
  EXPECT_EQ(s.primera, 0);
}

TEST_F(SelectorEnCarpeta, EntraEnSubcarpetasYSube) {
  Selector s = Abre();
  MueveResaltado(s, 2);  // sub
  EXPECT_EQ(Acepta(s).tipo, Tipo::Sigue);
  EXPECT_EQ(s.carpeta, carpeta.ruta / "sub");
  EXPECT_EQ(Nombres(s), (std::vector<std::string>{"../", "dentro.sna"}));
  EXPECT_EQ(s.nombre, "velmora.sna");

  MueveResaltado(s, 1);
  Acepta(s);  // ".."
  EXPECT_EQ(s.carpeta, carpeta.ruta);
  EXPECT_EQ(s.entradas[s.resaltada].nombre, "sub");  // queda resaltada la de donde se venía
}

TEST_F(SelectorEnCarpeta, ElCampoDelNombre) {
  Selector s = Abre();
  EscribeEnNombre(s, "n");  // lo ofrecido está marcado: escribir lo sustituye
  EscribeEnNombre(s, "ue");
  EXPECT_EQ(s.nombre, "nue");
  MueveResaltado(s, 6);
  EXPECT_EQ(s.nombre, "b.sna");
  BorraLetraDelNombre(s);  // el nombre de un fichero resaltado también: Retroceso lo borra
  EXPECT_EQ(s.nombre, "");
  EXPECT_EQ(s.resaltada, -1);  // escribir quita el resaltado
  EscribeEnNombre(s, "año");
  BorraLetraDelNombre(s);
  BorraLetraDelNombre(s);  // la ñ entera
  EXPECT_EQ(s.nombre, "a");
  BorraLetraDelNombre(s);
  BorraLetraDelNombre(s);
  EXPECT_EQ(s.nombre, "");
  EXPECT_EQ(Acepta(s).tipo, Tipo::Sigue);  // sin nombre no se elige nada
}

struct CasoNombre {
  const char* escrito;
  ModoSelector modo;
  Tipo tipo;
  const char* ruta;            // relativa a la carpeta; "" si no se elige
  const char* carpetadespues;  // "" si sigue en la misma
};

class NombreEscrito : public SelectorEnCarpeta, public testing::WithParamInterface<CasoNombre> {};

TEST_P(NombreEscrito, DaLaRutaCompletaOEntraEnLaCarpeta) {
  const CasoNombre c = GetParam();
  Selector s = Abre(c.modo);
  s.nombre = c.escrito;
  const Paso paso = Acepta(s);
  EXPECT_EQ(paso.tipo, c.tipo);
  EXPECT_EQ(paso.ruta, *c.ruta ? (carpeta.ruta / c.ruta).string() : "");
  EXPECT_EQ(s.carpeta, *c.carpetadespues ? carpeta.ruta / c.carpetadespues : carpeta.ruta);
}

INSTANTIATE_TEST_SUITE_P(
    Casos, NombreEscrito,
    testing::Values(CasoNombre{"nueva.sna", ModoSelector::Grabar, Tipo::Elegido, "nueva.sna", ""},
                    CasoNombre{"nueva", ModoSelector::Grabar, Tipo::Elegido, "nueva.sna", ""},
                    CasoNombre{"b.sna", ModoSelector::Grabar, Tipo::Confirmar, "b.sna", ""},
                    CasoNombre{"b.sna", ModoSelector::Abrir, Tipo::Elegido, "b.sna", ""},
                    CasoNombre{"sna", ModoSelector::Abrir, Tipo::Elegido, "sna.sna", ""},
                    CasoNombre{"sub/dentro.sna", ModoSelector::Abrir, Tipo::Elegido,
                               "sub/dentro.sna", ""},
                    CasoNombre{"sub", ModoSelector::Grabar, Tipo::Sigue, "", "sub"},
                    CasoNombre{"x.sna", ModoSelector::Abrir, Tipo::Sigue, "", "x.sna"},
                    CasoNombre{"sub/../Zeta/", ModoSelector::Abrir, Tipo::Sigue, "", "Zeta"}));

TEST_F(SelectorEnCarpeta, UnNombreAbsolutoNoDependeDeLaCarpeta) {
  Selector s = Abre();
  s.nombre = carpeta / "sub/otra.sna";
  EntraEnCarpeta(s, "/");
  const Paso paso = Acepta(s);
  EXPECT_EQ(paso.tipo, Tipo::Elegido);
  EXPECT_EQ(paso.ruta, carpeta / "sub/otra.sna");
}

TEST_F(SelectorEnCarpeta, LasTeclas) {
  Selector s = Abre();
  EXPECT_EQ(AtiendeTecla(s, prueba::Tecla(VK_ESCAPE)).tipo, Tipo::Cancelado);
  plataforma::Pulsacion salir;
  salir.salir = true;
  EXPECT_EQ(AtiendeTecla(s, salir).tipo, Tipo::Salir);

  for (char c : std::string("ab")) AtiendeTecla(s, prueba::Caracter(c));
  AtiendeTecla(s, prueba::Tecla(VK_BACK));
  plataforma::Pulsacion control;  // un carácter de control no se escribe
  control.texto = "\t";
  AtiendeTecla(s, control);
  EXPECT_EQ(s.nombre, "a");
  AtiendeTecla(s, prueba::Tecla(VK_DOWN));
  AtiendeTecla(s, prueba::Tecla(VK_DOWN));
  EXPECT_EQ(s.resaltada, 1);
  EXPECT_EQ(AtiendeTecla(s, prueba::Tecla(VK_RETURN)).tipo, Tipo::Sigue);
  EXPECT_EQ(s.carpeta, carpeta.ruta / "sub");
}

// Los clics se buscan en el panel mismo: donde está dibujada cada cosa.
plataforma::Pulsacion ClicEn(const Selector& s, const std::string& texto) {
  for (const auto& e : PanelSelector(s).etiquetas) {
    if (e.texto == texto) return prueba::Clic(e.x + 2, e.y + 2);
  }
  ADD_FAILURE() << "no está en el panel: " << texto;
  return {};
}

TEST_F(SelectorEnCarpeta, ElDialogoConElRaton) {
  prueba::PlataformaAnotada pl;
  const Selector s = Abre();
  pl.pulsaciones = {ClicEn(s, "sub/"), ClicEn(s, "sub/")};  // dos clics: entra
  Selector dentro = s;
  EntraEnCarpeta(dentro, carpeta.ruta / "sub");
  pl.pulsaciones.push_back(ClicEn(dentro, "dentro.sna"));
  pl.pulsaciones.push_back(ClicEn(dentro, "Abrir"));

  const Paso paso = EligeFichero(pl, ModoSelector::Abrir, carpeta / "velmora.sna");
  EXPECT_EQ(paso.tipo, Tipo::Elegido);
  EXPECT_EQ(paso.ruta, carpeta / "sub/dentro.sna");
  EXPECT_FALSE(pl.panel.has_value());

  pl.pulsaciones = {ClicEn(s, "Cancelar")};
  EXPECT_EQ(EligeFichero(pl, ModoSelector::Grabar, carpeta / "velmora.sna").tipo, Tipo::Cancelado);
}

TEST_F(SelectorEnCarpeta, ElPanelLlevaElFiltroElNombreYTextoValido) {
  prueba::EscribeFichero(carpeta / "\xff\xfe.sna", {0});
  Selector s = Abre(ModoSelector::Grabar);
  const auto panel = PanelSelector(s);
  EXPECT_EQ(panel.ancho, kAnchoSelector);
  EXPECT_EQ(panel.alto, kAltoSelector);
  std::vector<std::string> textos;
  for (const auto& e : panel.etiquetas) textos.push_back(e.texto);
  for (const char* t : {"Grabar instantánea", "Ficheros SNA (*.sna)", "velmora.sna", "Grabar",
                        "Cancelar", "??.sna"}) {
    EXPECT_NE(std::find(textos.begin(), textos.end(), t), textos.end()) << t;
  }
}

}  // namespace
}  // namespace velmora
