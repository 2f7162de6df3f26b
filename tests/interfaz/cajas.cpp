#include <gtest/gtest.h>

#include "interfaz/caja.h"
#include "io/teclas_virtuales.h"
#include "platform/plataforma.h"
#include "platform/utf8.h"

namespace velmora {
namespace {

using namespace plataforma;

// Los avisos llegan con CR sueltos (el del arranque) o con CR LF (el del sonido).
TEST(Cajas, CadaFinDeLineaSeMuestraComoUnSalto) {
  const std::pair<const char*, const char*> casos[] = {
      {"uno\rdos", "uno\ndos"}, {"uno\r\n\r\ndos", "uno\n\ndos"},
      {"uno\ndos", "uno\ndos"}, {"fin\r", "fin\n"},
      {"\r\r", "\n\n"},         {"", ""},
  };
  for (const auto& [texto, lineas] : casos) EXPECT_EQ(SaltosDeLinea(texto), lineas);
}

// Una medida fija, como una letra de paso fijo: 7 píxeles cada letra (14 la grande).
int Mide(const std::string& texto, Letra letra) {
  return static_cast<int>(LetrasUTF8(texto).size()) * (letra == Letra::Grande ? 14 : 7);
}

TEST(Cajas, ElTextoSeParteEnLineasQueCabenPorLosEspacios) {
  const struct {
    std::string texto;
    int ancho;
    std::vector<std::string> lineas;
  } casos[] = {
      {"Corto.", 70, {"Corto."}},
      // El aviso del arranque: sus espacios de alinear sobran.
      {"Con una Resolución inferior a 1024x720,\r      no podrá activar el modo Ventana.",
       432,
       {"Con una Resolución inferior a 1024x720,", "no podrá activar el modo Ventana."}},
      {"uno dos tres cuatro cinco seis", 70, {"uno dos", "tres", "cuatro", "cinco seis"}},
      {"uno\r\n\r\ndos", 70, {"uno", "", "dos"}},
      // Una palabra más larga que la línea, por sus letras (sin partir una «ñ»).
      {"añadido ññññññññññññññ fin", 70, {"añadido", "ññññññññññ", "ññññ fin"}},
  };
  for (const auto& c : casos) {
    EXPECT_EQ(PartirEnLineas(c.texto, c.ancho, Mide), c.lineas) << c.texto;
  }

  // La pregunta de sustituir con una ruta larga: nada se pierde y todo cabe.
  const std::string ruta = "/home/ana/" + std::string(80, 'x') + ".sna";
  const std::string pregunta = "El fichero «" + ruta + "» ya existe.\n¿Quiere sustituirlo?";
  std::string junto;
  for (const std::string& l : PartirEnLineas(pregunta, 432, Mide)) {
    EXPECT_LE(Mide(l, Letra::Pequena), 432) << l;
    junto += l;
  }
  std::string sinespacios = pregunta;
  std::erase(sinespacios, ' ');
  std::erase(sinespacios, '\n');
  std::erase(junto, ' ');
  EXPECT_EQ(junto, sinespacios);
}

TEST(Cajas, LaCajaLlevaElTituloElTextoYLosBotonesConElFoco) {
  const Caja caja{"   Grabar instantánea", "¿Quiere sustituirlo?", {"Sí", "No"}, 0};
  const CajaDibujada d = DibujaCaja(caja, Mide);
  ASSERT_EQ(d.botones.size(), 2u);
  EXPECT_EQ(d.panel.etiquetas[0].texto, "Grabar instantánea");
  EXPECT_EQ(d.panel.etiquetas[0].letra, Letra::Grande);
  EXPECT_EQ(d.panel.etiquetas[1].texto, "¿Quiere sustituirlo?");
  // Los botones, dentro de la caja, a la derecha y por orden.
  EXPECT_LT(d.botones[0].x + d.botones[0].ancho, d.botones[1].x);
  EXPECT_LE(d.botones[1].x + d.botones[1].ancho, d.panel.ancho);
  EXPECT_LE(d.botones[1].y + d.botones[1].alto, d.panel.alto);
  // El foco: un marco blanco detrás del primero.
  const Recuadro& marco = d.panel.recuadros[1];  // tras el fondo, dentro del filo
  EXPECT_EQ(marco.color, 0xFFFFFFu);
  EXPECT_LT(marco.x, d.botones[0].x);
  EXPECT_GT(marco.x + marco.ancho, d.botones[0].x + d.botones[0].ancho);

  // Más texto, más alta; y cabe en la pantalla de 768.
  Caja larga = caja;
  larga.texto = std::string(30, 'a') + std::string(400, ' ') + "fin " + std::string(200, 'b');
  const CajaDibujada dl = DibujaCaja(larga, Mide);
  EXPECT_GT(dl.panel.alto, d.panel.alto);
  EXPECT_GT(dl.botones[0].y, d.botones[0].y);
}

TEST(Cajas, ElTecladoYElRatonEligenUnBoton) {
  const auto tecla = [](uint8_t t, bool mayusculas = false) {
    Pulsacion p;
    p.tecla = t;
    p.mayusculas = mayusculas;
    return p;
  };
  const Pulsacion tab = tecla(VK_TAB), atras = tecla(VK_TAB, true);
  Caja caja{"Pregunta", "¿Sí o no?", {"Sí", "No"}, 0};
  const CajaDibujada d = DibujaCaja(caja, Mide);
  const auto clic = [&](int boton, int dx) {
    Pulsacion p;
    p.clic = true;
    p.x = d.botones[boton].x + dx;
    p.y = d.botones[boton].y + 5;
    return p;
  };
  Pulsacion salir;
  salir.salir = true;
  const struct {
    std::vector<Pulsacion> pulsaciones;
    int elegido;
  } casos[] = {
      {{tecla(VK_RETURN)}, 0},
      {{tecla(VK_SPACE)}, 0},
      {{tecla(VK_ESCAPE)}, 1},
      {{tecla(VK_RIGHT), tecla(VK_RETURN)}, 1},
      {{tecla(VK_RIGHT), tecla(VK_RIGHT), tecla(VK_LEFT), tecla(VK_RETURN)}, 0},
      {{tecla('N')}, 1},
      // El tabulador pasa al siguiente y da la vuelta; con Mayús, al anterior.
      {{tab, tecla(VK_RETURN)}, 1},
      {{tab, tab, tecla(VK_RETURN)}, 0},
      {{atras, tecla(VK_RETURN)}, 1},
      {{tab, atras, tecla(VK_SPACE)}, 0},
      {{tecla(VK_SHIFT, true), atras, atras, tecla(VK_RETURN)}, 0},
      {{tecla('X'), tecla(VK_DOWN), tecla('S')}, 0},
      {{clic(1, 0)}, 1},
      {{clic(0, -1), clic(0, 109)}, 0},  // junto al primero no; en su último píxel, sí
      {{salir}, 1},
  };
  for (size_t i = 0; i < std::size(casos); ++i) {
    Caja c = caja;
    int elegido = -1;
    for (const Pulsacion& p : casos[i].pulsaciones) {
      EXPECT_EQ(elegido, -1) << i;
      elegido = AtiendeCaja(c, d, p);
    }
    EXPECT_EQ(elegido, casos[i].elegido) << i;
  }
  // Con tres botones se ve hacia dónde va cada uno.
  Caja tres{"Tres", "¿Cuál?", {"Uno", "Dos", "Tres"}, 0};
  const CajaDibujada dt = DibujaCaja(tres, Mide);
  EXPECT_EQ(AtiendeCaja(tres, dt, atras), -1);
  EXPECT_EQ(tres.elegido, 2);
  EXPECT_EQ(AtiendeCaja(tres, dt, atras), -1);
  EXPECT_EQ(tres.elegido, 1);
  EXPECT_EQ(AtiendeCaja(tres, dt, tab), -1);
  EXPECT_EQ(AtiendeCaja(tres, dt, tab), -1);
  EXPECT_EQ(tres.elegido, 0);
  Caja aviso{"Aviso", "Hecho.", {"Aceptar"}, 0};
  const CajaDibujada da = DibujaCaja(aviso, Mide);
  EXPECT_EQ(AtiendeCaja(aviso, da, tecla(VK_ESCAPE)), 0);
  EXPECT_EQ(AtiendeCaja(aviso, da, tab), -1);
  EXPECT_EQ(AtiendeCaja(aviso, da, atras), -1);
  EXPECT_EQ(aviso.elegido, 0);
  EXPECT_EQ(AtiendeCaja(aviso, da, tecla('A')), 0);
}

}  // namespace
}  // namespace velmora
