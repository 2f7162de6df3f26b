// El guion de la partida entera (datos/partida_entera.txt, el que juega también el ejecutor)
// vuelto a jugar aquí cuadro a cuadro: en cada entrada a una sala, los guardianes de la tabla
// del juego son los que pone salas.txt (su clase, cuántos, con tinta y con las figuras de su
// clase) y los dibujos de las figuras no han cambiado; y la partida llega al final.
#include <gtest/gtest.h>

#include <cstdint>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "cartridge/cartucho_en_marcha.h"
#include "ejecutor/guion_teclas.h"

namespace velmora::cartucho {
namespace {

std::string LeeFichero(const std::string& ruta) {
  std::ifstream f(ruta, std::ios::binary);
  std::ostringstream s;
  s << f.rdbuf();
  return s.str();
}

// Las clases de los guardianes de cada sala, en su orden, leídas de salas.txt.
std::map<int, std::vector<uint8_t>> GuardianesDeLasSalas() {
  const std::map<std::string, uint8_t> clases = {{"sombra", kSombra},     {"murcielago", kMurcielago},
                                                 {"espectro", kEspectro}, {"arana", kArana},
                                                 {"sabueso", kSabueso},   {"chispa", kChispa}};
  std::map<int, std::vector<uint8_t>> salas;
  std::istringstream texto(LeeFichero(std::string(VELMORA_FUENTES) + "/cartridge/salas.txt"));
  std::string linea;
  int sala = -1;
  while (std::getline(texto, linea)) {
    std::istringstream palabras(linea);
    std::string primera;
    palabras >> primera;
    if (primera == "=") {
      palabras >> sala;
      salas[sala];
    } else if (primera == "escena") {
      sala = -1;
    } else if (sala >= 0 && clases.contains(primera)) {
      salas[sala].push_back(clases.at(primera));
    }
  }
  return salas;
}

uint64_t Huella(const CartuchoEnMarcha& c, int desde, int hasta) {
  uint64_t h = 14695981039346656037u;
  for (int d = desde; d < hasta; ++d) h = (h ^ c.Lee(static_cast<uint16_t>(d))) * 1099511628211u;
  return h;
}

TEST(GuionDeLaPartida, EnCadaSalaEstanSusGuardianesConSusFigurasYLlegaAlFinal) {
  const std::map<int, std::vector<uint8_t>> esperados = GuardianesDeLasSalas();
  ASSERT_GE(esperados.size(), 28u);
  const std::string guion = LeeFichero(std::string(VELMORA_FUENTES) + "/tests/cartridge/datos/partida_entera.txt");
  std::vector<EventoTecla> eventos;
  std::string error;
  ASSERT_TRUE(LeeGuion(guion, eventos, error)) << error;
  int ultimo = 0;
  ASSERT_EQ(std::sscanf(guion.c_str() + guion.find("# final: cuadro "), "# final: cuadro %d", &ultimo), 1);

  CartuchoEnMarcha c;
  const int sprites = c.LeePalabra(kSprites), fin = c.LeePalabra(kFinSprites);
  ASSERT_LT(sprites, fin);
  const uint64_t dibujos = Huella(c, sprites, fin);
  uint64_t lia = 0;
  std::map<uint8_t, uint64_t> copias;  // por clase, sus dos figuras desplazadas
  int entradas = 0, cuadros_en_sala = 0, sala = -1;
  size_t siguiente = 0;
  while (c.cuadro <= ultimo) {
    for (; siguiente < eventos.size() && eventos[siguiente].cuadro == c.cuadro; ++siguiente)
      c.m->teclado.pulsada[eventos[siguiente].tecla] = eventos[siguiente].pulsa;
    c.Cuadro();
    if (c.Lee(kEstado) != kPartida || c.Lee(kSala) != sala) {
      cuadros_en_sala = 0;
      sala = c.Lee(kEstado) == kPartida ? c.Lee(kSala) : -1;
      continue;
    }
    // Un momento después de entrar (construir la sala lleva unos cuadros).
    if (++cuadros_en_sala != CartuchoEnMarcha::kCuadrosParaEntrar) continue;
    ++entradas;
    ASSERT_TRUE(esperados.contains(sala)) << "sala " << sala;
    const std::vector<uint8_t>& lista = esperados.at(sala);
    for (int g = 0; g < 4; ++g) {
      const uint16_t d = kGuardianes + g * kTamGuardian;
      const uint8_t clase = c.Lee(d + kGuardianTipo);
      ASSERT_EQ(clase, g < static_cast<int>(lista.size()) ? lista[g] : 0)
          << "sala " << sala << ", guardián " << g << ", cuadro " << c.cuadro;
      if (clase == 0) continue;
      EXPECT_NE(c.Lee(d + kGuardianTinta) & 7, 0) << "sala " << sala << ", guardián " << g;
      const int par = (c.Lee(d + kGuardianFigura) - kHuecosLia) / 2;
      ASSERT_TRUE(par >= 0 && par < kParesGuardian && c.Lee(d + kGuardianFigura) == kHuecosLia + 2 * par)
          << "sala " << sala << ", guardián " << g;
      EXPECT_EQ(c.Lee(c.LeePalabra(kClasesCargadas) + par), clase)
          << "sala " << sala << ", guardián " << g << ": sus figuras son las de su clase";
      const int hueco = kFigurasDesplazadas + (kHuecosLia + 2 * par) * kBytesHueco;
      const uint64_t huella = Huella(c, hueco, hueco + 2 * kBytesHueco);
      EXPECT_EQ(copias.try_emplace(clase, huella).first->second, huella)
          << "sala " << sala << ": las figuras desplazadas de la clase " << int(clase) << " cambiaron";
    }
    ASSERT_EQ(Huella(c, sprites, fin), dibujos) << "sala " << sala << ": los dibujos de las figuras cambiaron";
    const uint64_t de_lia = Huella(c, kFigurasDesplazadas, kFigurasDesplazadas + kHuecosLia * kBytesHueco);
    if (lia == 0) lia = de_lia;
    ASSERT_EQ(de_lia, lia) << "sala " << sala << ": las figuras de Lía cambiaron";
  }
  EXPECT_GE(entradas, 30);
  EXPECT_EQ(c.Lee(kEstado), kFinal);
  EXPECT_EQ(c.Lee(kLlamas), 7);
}

}  // namespace
}  // namespace velmora::cartucho
