// El modelo del selector de ficheros: la lista, el resaltado, el campo del nombre y lo que
// devuelve; y el diálogo que lo maneja con teclas y clics.
#include <gtest/gtest.h>

#include "apoyo/apoyo_shell.h"
#include "interfaz/orden_nombres.h"
#include "interfaz/selector.h"
#include "interfaz/selector_dialogo.h"
#include "interfaz/selector_panel.h"
#include "io/teclas_virtuales.h"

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

bool Tiene(const plataforma::Panel& panel, const std::string& texto) {
  return std::any_of(panel.etiquetas.begin(), panel.etiquetas.end(),
                     [&](const plataforma::Etiqueta& e) { return e.texto == texto; });
}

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
    testing::Values(
        CasoNombre{"nueva.sna", ModoSelector::Grabar, Tipo::Elegido, "nueva.sna", ""},
        CasoNombre{"nueva", ModoSelector::Grabar, Tipo::Elegido, "nueva.sna", ""},
        // al grabar, sin el final de una instantánea se le pone .sna
        CasoNombre{"mi.partida", ModoSelector::Grabar, Tipo::Elegido, "mi.partida.sna", ""},
        CasoNombre{"cinta.tap", ModoSelector::Grabar, Tipo::Elegido, "cinta.tap.sna", ""},
        CasoNombre{"otra.Z80", ModoSelector::Grabar, Tipo::Elegido, "otra.Z80", ""},
        CasoNombre{"mi.partida", ModoSelector::Abrir, Tipo::Elegido, "mi.partida", ""},
        CasoNombre{"b.sna", ModoSelector::Grabar, Tipo::Confirmar, "b.sna", ""},
        CasoNombre{"b.sna", ModoSelector::Abrir, Tipo::Elegido, "b.sna", ""},
        CasoNombre{"sna", ModoSelector::Abrir, Tipo::Elegido, "sna.sna", ""},
        CasoNombre{"sub/dentro.sna", ModoSelector::Abrir, Tipo::Elegido, "sub/dentro.sna", ""},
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

// Un nombre que no es UTF-8 válido se ve con «�» en la lista y en el campo, y se elige con
// sus bytes de verdad.
TEST_F(SelectorEnCarpeta, ElPanelLlevaElFiltroElNombreYTextoValido) {
  prueba::EscribeFichero(carpeta / "\xff\xfe.sna", {0});
  prueba::EscribeFichero(carpeta / "ca\xc3.sna", {0});  // una ñ cortada
  Selector s = Abre(ModoSelector::Grabar);
  MueveResaltado(s, 100);
  const auto panel = PanelSelector(s);
  EXPECT_EQ(panel.ancho, kAnchoSelector);
  EXPECT_EQ(panel.alto, kAltoSelector);
  for (const char* t : {"Grabar instantánea", "Instantáneas (*.sna *.z80 *.szx)", "Grabar", "Cancelar",
                        "\uFFFD\uFFFD.sna", "ca\uFFFD.sna"}) {
    EXPECT_TRUE(Tiene(panel, t)) << t;
  }
  EXPECT_EQ(s.nombre, "\xff\xfe.sna");  // el último en el orden: tras las letras
  EXPECT_EQ(Acepta(s).ruta, carpeta / "\xff\xfe.sna");
  EXPECT_TRUE(Tiene(PanelSelector(Abre()), "Instantáneas y cintas (*.sna *.z80 *.szx *.tap *.tzx)"));
}

TEST_F(SelectorEnCarpeta, AlAbrirListaInstantaneasYCintasYAlGrabarSoloInstantaneas) {
  for (const char* f : {"d.z80", "d2.SZX", "e.TAP", "f.tzx", "g.rom", "h.tap.txt"}) {
    prueba::EscribeFichero(carpeta / f, {0});
  }
  const std::vector<std::string> carpetas{"../", "sub/", "x.sna/", "Zeta/"};
  auto abrir = carpetas, grabar = carpetas;
  abrir.insert(abrir.end(), {"A.SNA", "b.sna", "d.z80", "d2.SZX", "e.TAP", "f.tzx"});
  grabar.insert(grabar.end(), {"A.SNA", "b.sna", "d.z80", "d2.SZX"});
  EXPECT_EQ(Nombres(Abre(ModoSelector::Abrir)), abrir);
  EXPECT_EQ(Nombres(Abre(ModoSelector::Grabar)), grabar);
}

// Como en un diccionario: sin mayúsculas ni acentos, la ñ tras la n, las cifras delante y
// los números por su valor; a igualdad, la minúscula y la letra sin acento primero.
TEST(OrdenDeNombres, ComoLoEsperaUnLectorEspanol) {
  const std::vector<std::string> orden{
      "2.sna",         "007.sna",        "10.sna",   "a.sna",     "A.sna",     "á.sna",
      "a2.sna",        "a10.sna",        "a10b.sna", "Abeja.sna", "Ágata.sna", "agua.sna",
      "exacto.sna",    "éxito.sna",      "Nube.sna", "ñu.sna",    "Ñu.sna",    "oso.sna",
      "partida 9.sna", "partida 10.sna", "zeta.sna", "\xff.sna"};
  for (size_t i = 0; i < orden.size(); ++i) {
    for (size_t j = 0; j < orden.size(); ++j) {
      EXPECT_EQ(VaAntes(orden[i], orden[j]), i < j) << orden[i] << " / " << orden[j];
    }
  }
  prueba::CarpetaTemporal carpeta;
  for (auto it = orden.rbegin(); it != orden.rend(); ++it)
    prueba::EscribeFichero(carpeta / *it, {0});
  bool legible = false;
  std::vector<std::string> listados;
  for (const auto& e : ListaCarpeta(carpeta.ruta, legible)) {
    if (!e.carpeta) listados.push_back(e.nombre);
  }
  EXPECT_EQ(listados, orden);
}

// Quinientos ficheros: la rueda corre la lista de tres en tres sin mover el resaltado, y la
// barra lleva la vista adonde se pincha o se arrastra.
class SelectorLargo : public SelectorEnCarpeta {
 protected:
  SelectorLargo() {
    fs::create_directory(carpeta.ruta / "largo");
    char nombre[16];
    for (int i = 1; i <= 500; ++i) {
      std::snprintf(nombre, sizeof nombre, "f%03d.sna", i);
      prueba::EscribeFichero(carpeta / (std::string("largo/") + nombre), {0});
    }
  }
  Selector AbreLargo() { return AbreSelector(ModoSelector::Abrir, carpeta / "largo/x.sna"); }
  // El carril y el pulgar de la barra, como se dibujan: los recuadros estrechos de la derecha
  // de la lista (ninguno si no hay barra).
  static std::vector<plataforma::Recuadro> RecuadrosDeBarra(const Selector& s) {
    std::vector<plataforma::Recuadro> barra;
    for (const auto& r : PanelSelector(s).recuadros) {
      if (r.x > kAnchoSelector - 40 && r.ancho < 20) barra.push_back(r);
    }
    return barra;
  }
  static std::pair<plataforma::Recuadro, plataforma::Recuadro> Barra(const Selector& s) {
    const auto barra = RecuadrosDeBarra(s);
    EXPECT_EQ(barra.size(), 2u);
    return barra.size() == 2 ? std::pair{barra[0], barra[1]}
                             : std::pair{plataforma::Recuadro{}, plataforma::Recuadro{}};
  }
  static plataforma::Pulsacion Rueda(int vueltas) {
    plataforma::Pulsacion p;
    p.rueda = vueltas;
    return p;
  }
  static plataforma::Pulsacion Arrastre(int x, int y) {
    plataforma::Pulsacion p = prueba::Clic(x, y);
    p.clic = false;
    p.arrastre = true;
    return p;
  }
};

TEST_F(SelectorLargo, LaRuedaCorreLaListaSinPasarseYSinMoverElResaltado) {
  Selector s = AbreLargo();
  ASSERT_EQ(s.entradas.size(), 501u);
  MueveResaltado(s, 2);
  AtiendeRaton(s, Rueda(-10));  // hacia abajo
  EXPECT_EQ(s.primera, 30);
  EXPECT_EQ(s.resaltada, 1);
  AtiendeRaton(s, Rueda(4));
  EXPECT_EQ(s.primera, 18);
  AtiendeRaton(s, Rueda(-1000));
  EXPECT_EQ(s.primera, 501 - kFilasSelector);
  AtiendeRaton(s, Rueda(1000));
  EXPECT_EQ(s.primera, 0);
  EXPECT_TRUE(RecuadrosDeBarra(Abre()).empty());  // sin barra si cabe entera
}

TEST_F(SelectorLargo, LaBarraSaltaAdondeSePinchaYSigueAlArrastrarla) {
  Selector s = AbreLargo();
  auto [carril, pulgar] = Barra(s);
  EXPECT_EQ(pulgar.y, carril.y);
  const int x = carril.x + carril.ancho / 2;
  AtiendeRaton(s, prueba::Clic(x, carril.y + carril.alto - 1));  // al fondo del carril
  EXPECT_EQ(s.primera, 501 - kFilasSelector);
  std::tie(carril, pulgar) = Barra(s);
  EXPECT_EQ(pulgar.y + pulgar.alto, carril.y + carril.alto);
  EXPECT_TRUE(Tiene(PanelSelector(s), "f500.sna"));

  // Cogido por arriba y arrastrado media barra hacia arriba: la vista, por la mitad.
  AtiendeRaton(s, prueba::Clic(x, pulgar.y));
  AtiendeRaton(s, Arrastre(x, pulgar.y - (carril.alto - pulgar.alto) / 2));
  EXPECT_NEAR(s.primera, (501 - kFilasSelector) / 2, 2);
  AtiendeRaton(s, Arrastre(x, -500));  // fuera del panel: hasta arriba del todo
  EXPECT_EQ(s.primera, 0);
  // Un clic fuera de la barra la suelta: arrastrar ya no mueve nada.
  AtiendeRaton(s, prueba::Clic(5, 5));
  AtiendeRaton(s, Arrastre(x, carril.y + carril.alto));
  EXPECT_EQ(s.primera, 0);
}

// Sólo con el ratón se llega al último de quinientos: la barra al fondo y dos clics en él.
TEST_F(SelectorLargo, ConSoloElRatonSeEligeElUltimo) {
  prueba::PlataformaAnotada pl;
  Selector s = AbreLargo();
  const auto [carril, pulgar] = Barra(s);
  pl.pulsaciones = {prueba::Clic(carril.x + 2, carril.y + carril.alto - 2)};
  DesplazaVista(s, 1000);
  pl.pulsaciones.push_back(ClicEn(s, "f500.sna"));
  pl.pulsaciones.push_back(ClicEn(s, "f500.sna"));
  const Paso paso = EligeFichero(pl, ModoSelector::Abrir, carpeta / "largo/x.sna");
  EXPECT_EQ(paso.tipo, Tipo::Elegido);
  EXPECT_EQ(paso.ruta, carpeta / "largo/f500.sna");
}

}  // namespace
}  // namespace velmora
