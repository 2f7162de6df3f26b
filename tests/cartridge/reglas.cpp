// Las reglas del juego, desde instantáneas (Lía y los guardianes puestos donde hace falta y
// mirado en las variables del juego): la gracia, los peligros (también con Lía quieta), el
// golpe, las esquinas que recogen, los guardianes y las baldosas que cambian con el tiempo;
// y, en los datos de las salas,
// los dos caminos al Gran Faro y las salas que premian explorar.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <queue>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "cartridge/cartucho_en_marcha.h"
#include "cartridge/mapa_del_juego.h"

namespace velmora::cartucho {
namespace {

constexpr int kSalaInicial = 26;  // la Puerta del Mar
constexpr int kJardin = 18, kAdarve = 3, kCaballerizas = 20, kBraseros = 21, kPlaya = 29;

// Entra en la sala como si saliera por el este de la anterior, y espera a que se vea.
void EntraEn(CartuchoEnMarcha& c, int sala) {
  c.m->memoria[kSala] = static_cast<uint8_t>((sala + kSalas - 1) % kSalas);
  c.m->memoria[kSalida] = 3;
  c.m->memoria[kSuceso] = 1;
  ASSERT_TRUE(c.Espera([&] { return c.Lee(kSala) == sala && c.Lee(kEstado) == kPartida; }, 50));
  c.Cuadros(CartuchoEnMarcha::kCuadrosParaEntrar);
}

void SinGuardianes(CartuchoEnMarcha& c) {
  for (int g = 0; g < 4; ++g) c.m->memoria[kGuardianes + g * kTamGuardian] = 0;
}

// Lía parpadea y nada le hace daño: los tres primeros segundos de cada vuelta (vaya hacia
// donde vaya) y dos tras perder una vida. El agua no es un muro: hacia el norte entra en el
// estanque del Jardín de Piedra y lo cruza; acabada la gracia, el agua ya ahoga, y tras la
// vida perdida la misma tecla no le quita otra.
TEST(Reglas, LaGraciaDelPrincipioYDeCadaVidaLaLibraDeTodo) {
  const std::vector<std::vector<uint8_t>> caminos = {
      {'Q'}, {'A'}, {'O'}, {'P'}, {'Q', 'O'}, {'Q', 'P'}, {'A', 'O'}, {'A', 'P'}};
  for (const auto& teclas : caminos) {
    CartuchoEnMarcha c;
    ASSERT_TRUE(c.EmpiezaPartida('1'));
    ASSERT_EQ(c.Lee(kSala), kSalaInicial);
    EXPECT_GT(c.Lee(kGracia), 100);
    for (uint8_t t : teclas) c.Pulsa(t);
    const int aceite = c.Lee(kAceite);
    ASSERT_TRUE(c.Espera([&] { return c.Lee(kGracia) == 0; }, 250));
    EXPECT_EQ(c.Lee(kEstado), kPartida) << teclas[0];
    EXPECT_EQ(c.Lee(kVidas), 3) << teclas[0];
    EXPECT_GE(c.Lee(kAceite), aceite - 3) << "sólo lo que gotea";
  }
  CartuchoEnMarcha c;
  ASSERT_TRUE(c.EmpiezaPartida('1'));
  c.Pulsa('Q');
  ASSERT_TRUE(c.Espera([&] { return c.Lee(kSala) == kJardin; }, 60));
  SinGuardianes(c);
  ASSERT_TRUE(c.Espera([&] { return c.Lee(kLiaY) < 40; }, 80)) << "cruza el agua del estanque";
  EXPECT_EQ(c.Lee(kEstado), kPartida);
  EXPECT_GT(c.Lee(kGracia), 0);
  // Sin gracia, con los pies en el agua (quieta), se ahoga en el cuadro.
  c.SueltaTodas();
  c.m->memoria[kGracia] = 0;
  c.m->memoria[kLiaX] = 93;
  c.m->memoria[kLiaY] = 57;
  ASSERT_TRUE(c.EsperaEstado(kVidaPerdida, 2));
  // De vuelta en la entrada de la sala, otra vez con gracia; con la misma tecla cruza el
  // estanque y no pierde otra vida.
  ASSERT_TRUE(c.EsperaEstado(kPartida, 300));
  EXPECT_EQ(c.Lee(kVidas), 2);
  EXPECT_GE(c.Lee(kGracia), 80);
  EXPECT_GE(c.Lee(kInvulnerable), 80) << "se la ve parpadear";
  c.Pulsa('Q');
  c.Cuadros(200);
  EXPECT_EQ(c.Lee(kVidas), 2);
  EXPECT_EQ(c.Lee(kEstado), kPartida);
}

// Los peligros, con Lía quieta: en el agua se ahoga sin tocar una tecla; la reja de un brasero
// y la arena de la playa que van a quemar parpadean antes (un segundo) y luego queman.
TEST(Reglas, LosPeligrosQuemanConLiaQuietaYLosQueSeEncendenAvisan) {
  struct Caso {
    int sala, x, y;  // dónde se queda Lía, quieta
    int baldosa;     // la de sus pies
    bool avisa;      // se enciende con el tiempo (si no, ya quema)
  };
  const Caso casos[] = {
      {kJardin, 93, 57, 4 * 16 + 6, false},  // el estanque
      {kBraseros, 49, 27, 2 * 16 + 3, true}, // la reja de un brasero
      {kPlaya, 49, 99, 7 * 16 + 3, true},    // la arena que cubre la marea
  };
  for (const Caso& caso : casos) {
    CartuchoEnMarcha c;
    ASSERT_TRUE(c.EmpiezaPartida('1'));
    EntraEn(c, caso.sala);
    SinGuardianes(c);
    const uint16_t tipos = c.LeePalabra(kTiposSala);
    const uint16_t atributo = 0x5800 + caso.baldosa / 16 * 64 + caso.baldosa % 16 * 2;
    // Se espera a que no queme (la marea, a que baje) y se la pone encima, sin gracia.
    ASSERT_TRUE(c.Espera([&] {
      c.m->memoria[kGracia] = c.m->memoria[kInvulnerable] = 200;
      return !caso.avisa || !(c.Lee(tipos + caso.baldosa) & kPeligro);
    }, 400)) << caso.sala;
    c.m->memoria[kGracia] = c.m->memoria[kInvulnerable] = 0;
    c.m->memoria[kLiaX] = static_cast<uint8_t>(caso.x);
    c.m->memoria[kLiaY] = static_cast<uint8_t>(caso.y);
    int avisos = 0, cuadros = 0;
    while (!(c.Lee(tipos + caso.baldosa) & kPeligro) && cuadros < 400) {
      ASSERT_EQ(c.Lee(kEstado), kPartida) << caso.sala << ": antes de quemar, nada";
      avisos += (c.Lee(atributo) & 0x80) != 0;
      c.Cuadro();
      ++cuadros;
    }
    ASSERT_TRUE(c.Lee(tipos + caso.baldosa) & kPeligro) << caso.sala;
    if (caso.avisa) {
      EXPECT_GE(avisos, 40) << caso.sala << ": parpadea antes de quemar";
    }
    EXPECT_TRUE(c.EsperaEstado(kVidaPerdida, 2)) << caso.sala;
  }
}

// El golpe de un guardián siempre la aparta, aunque detrás tenga el borde de la sala, un
// muro, una esquina o una puerta cerrada: a lo largo de lo que la para o hacia dentro. Y
// mientras el guardián la siga tocando, no le vuelve a hacer daño.
TEST(Reglas, ElGolpeSiempreLaApartaYNoRepiteMientrasLaToca) {
  constexpr int kForja = 19;
  struct Caso {
    const char* que;
    int sala, x, y;  // Lía
    int dx, dy;      // el guardián, respecto de ella
  };
  const Caso casos[] = {
      {"el borde de la sala, en una salida", kCaballerizas, 240, 70, -8, 0},
      {"el borde de arriba, en una salida", kCaballerizas, 120, 0, 0, 8},
      {"un muro", kCaballerizas, 13, 70, 8, 0},
      {"una esquina", kCaballerizas, 13, 10, 6, 6},
      {"una puerta cerrada", kForja, 29, 70, 8, 0},
  };
  for (const Caso& caso : casos) {
    CartuchoEnMarcha c;
    ASSERT_TRUE(c.EmpiezaPartida('1'));
    EntraEn(c, caso.sala);
    SinGuardianes(c);
    c.m->memoria[kGracia] = c.m->memoria[kInvulnerable] = 0;
    c.m->memoria[kLiaX] = static_cast<uint8_t>(caso.x);
    c.m->memoria[kLiaY] = static_cast<uint8_t>(caso.y);
    const int aceite = c.Lee(kAceite);
    auto PonGuardian = [&](int parte) {  // una sombra quieta, pegada a ella
      c.m->memoria[kGuardianes + kGuardianTipo] = kSombra;
      c.m->memoria[kGuardianes + kGuardianX] = static_cast<uint8_t>(c.Lee(kLiaX) + caso.dx / parte);
      c.m->memoria[kGuardianes + kGuardianY] = static_cast<uint8_t>(c.Lee(kLiaY) + caso.dy / parte);
      c.m->memoria[kGuardianes + kGuardianVelocidad] = 0;
    };
    PonGuardian(1);
    c.Cuadros(8);
    const int movida = std::abs(c.Lee(kLiaX) - caso.x) + std::abs(c.Lee(kLiaY) - caso.y);
    EXPECT_GE(movida, 8) << caso.que;
    EXPECT_EQ(c.Lee(kSala), caso.sala) << caso.que;
    EXPECT_NEAR(c.Lee(kAceite), aceite - 16, 1) << caso.que;
    // El guardián la sigue, encima de ella, más de lo que dura la inmunidad: ni un golpe más.
    for (int i = 0; i < 120; ++i) {
      PonGuardian(2);
      c.Cuadro();
      ASSERT_GT(c.Lee(kInvulnerable), 0) << caso.que << ": sin daño mientras la toca";
    }
    EXPECT_NEAR(c.Lee(kAceite), aceite - 16, 3) << caso.que;
    // Cuando se aparta, la inmunidad se acaba enseguida.
    c.m->memoria[kGuardianes] = 0;
    EXPECT_TRUE(c.Espera([&] { return c.Lee(kInvulnerable) == 0; }, 20)) << caso.que;
    EXPECT_EQ(c.Lee(kEstado), kPartida) << caso.que;
  }
}

// Un objeto se recoge en cuanto lo toca cualquier esquina de la caja de Lía (x+3..x+12,
// y+6..y+15), aunque otra esquina esté sobre un peligro: la tinaja de la Capilla (columna 7,
// fila 3, con suelo alrededor) y el tesoro del Aljibe, rodeado de agua. Lía llega a cada
// sitio con un paso a la izquierda.
TEST(Reglas, RecogeLoQueTocaCualquierEsquina) {
  constexpr int kAljibe = 24, kCapilla = 9;
  struct Caso {
    int sala, x, y;
    bool recoge;
  };
  const Caso casos[] = {
      {kCapilla, 124, 57, true},  {kCapilla, 100, 57, true},   // las esquinas de arriba
      {kCapilla, 100, 33, true},  {kCapilla, 124, 33, true},   // las de abajo
      {kCapilla, 125, 57, false}, {kCapilla, 99, 33, false},   // justo fuera
      {kCapilla, 112, 58, false}, {kCapilla, 112, 32, false},
      {kAljibe, 105, 89, true},   {kAljibe, 106, 89, true},
      {kAljibe, 107, 89, true},   {kAljibe, 108, 89, true},
  };
  for (const Caso& caso : casos) {
    CartuchoEnMarcha c;
    ASSERT_TRUE(c.EmpiezaPartida('1'));
    EntraEn(c, caso.sala);
    SinGuardianes(c);
    const int puntos = c.LeeBcd(kPuntos);
    c.m->memoria[kLiaX] = static_cast<uint8_t>(caso.x + 2);  // un paso a la derecha
    c.m->memoria[kLiaY] = static_cast<uint8_t>(caso.y);
    c.Toca('O', 1);
    c.Cuadros(1);
    ASSERT_EQ(c.Lee(kLiaX), caso.x);
    EXPECT_EQ(c.LeeBcd(kPuntos) > puntos, caso.recoge) << caso.sala << ": " << caso.x << "," << caso.y;
    EXPECT_EQ(c.Lee(kEstado), kPartida);
  }
}

// Un peligro sólo cuenta con los pies (x+5..x+10, y+11..y+15) más de dos puntos dentro de
// su baldosa: con dos, nada; con tres, una vida. El estanque del Jardín de Piedra ocupa las
// columnas 6 a 9 de las filas 4 y 5, y las 7 y 8 de las filas 3 y 6.
TEST(Reglas, LosPeligrosSoloQuemanDosPuntosDentroDeSuBaldosa) {
  struct Caso {
    int x, y;       // dónde está Lía
    uint8_t tecla;  // un paso de dos puntos
    bool quema;
  };
  const Caso casos[] = {
      {85, 70, 'P', false}, {86, 70, 'P', true},     // por el oeste, x+10 entra 2 o 3 puntos
      {155, 70, 'O', false}, {154, 70, 'O', true},   // por el este
      {120, 32, 'A', false}, {120, 33, 'A', true},   // por el norte, los pies y+15
      {120, 101, 'Q', false}, {120, 100, 'Q', true}, // por el sur, los pies y+11
  };
  for (const Caso& caso : casos) {
    CartuchoEnMarcha c;
    ASSERT_TRUE(c.EmpiezaPartida('1'));
    ASSERT_TRUE(c.Espera([&] { return c.Lee(kInvulnerable) == 0; }, 200)) << "la gracia del principio";
    EntraEn(c, kJardin);
    SinGuardianes(c);
    c.m->memoria[kLiaX] = static_cast<uint8_t>(caso.x);
    c.m->memoria[kLiaY] = static_cast<uint8_t>(caso.y);
    c.Pulsa(caso.tecla);
    c.Cuadro();
    c.SueltaTodas();
    c.Cuadros(3);
    const int dx = caso.tecla == 'P' ? 2 : caso.tecla == 'O' ? -2 : 0;
    const int dy = caso.tecla == 'A' ? 2 : caso.tecla == 'Q' ? -2 : 0;
    if (!caso.quema) {
      EXPECT_EQ(c.Lee(kLiaX), caso.x + dx);
      EXPECT_EQ(c.Lee(kLiaY), caso.y + dy);
    }
    EXPECT_EQ(c.Lee(kEstado) == kVidaPerdida, caso.quema) << caso.x << "," << caso.y;
  }
}

int Distancia(const CartuchoEnMarcha& c, int g) {
  const uint16_t d = kGuardianes + g * kTamGuardian;
  return std::abs(c.Lee(d + kGuardianX) - c.Lee(kLiaX)) + std::abs(c.Lee(d + kGuardianY) - c.Lee(kLiaY));
}

// Los guardianes nuevos, cada uno con lo suyo. El sabueso la persigue (y aturdido se queda
// quieto); la chispa sale de su gárgola hacia donde está Lía y vuelve a ella tras chocar.
TEST(Reglas, ElSabuesoLaPersigueYAturdidoSeQueda) {
  CartuchoEnMarcha c;
  ASSERT_TRUE(c.EmpiezaPartida('1'));
  EntraEn(c, kCaballerizas);
  ASSERT_EQ(c.Lee(kGuardianes + kGuardianTipo), kSabueso);
  c.m->memoria[kGuardianes + kTamGuardian] = 0;  // sólo uno
  c.m->memoria[kLiaX] = 80;  // en el pasillo de en medio, frente a la salida de su cuadra
  c.m->memoria[kLiaY] = 70;
  const int lejos = Distancia(c, 0);
  for (int i = 0; i < 60; ++i) {
    c.m->memoria[kInvulnerable] = 200;
    c.Cuadro();
  }
  EXPECT_LT(Distancia(c, 0), lejos - 20) << "se acerca";
  const int x = c.Lee(kGuardianes + kGuardianX), y = c.Lee(kGuardianes + kGuardianY);
  c.m->memoria[kGuardianes + kGuardianAturdido] = 60;
  c.Cuadros(40);
  EXPECT_EQ(c.Lee(kGuardianes + kGuardianX), x);
  EXPECT_EQ(c.Lee(kGuardianes + kGuardianY), y);
}

// Los bloques: Lía empuja uno si lo tiene delante entero y sigue empujando un momento; va a
// una baldosa de suelo libre o, si es el agua oscura que se llena, se hunde en ella y la deja
// pisable para el resto de la vuelta (al volver a la sala, el bloque está otra vez en su sitio
// y el agua sigue llena). No entra en el agua de siempre, ni donde hay un guardián. En el
// Aljibe: el bloque de (3, 4), hacia arriba y luego a la izquierda, al agua de (2, 3), junto a
// la llave verde.
TEST(Reglas, LosBloquesSeEmpujanYLlenanElAguaOscura) {
  constexpr int kAljibe = 24, kPuente = 6;
  CartuchoEnMarcha c;
  ASSERT_TRUE(c.EmpiezaPartida('1'));
  EntraEn(c, kAljibe);
  SinGuardianes(c);
  const uint16_t tipos = c.LeePalabra(kTiposSala);
  auto Tipo = [&](int x, int y) { return c.Lee(tipos + y * 16 + x); };
  auto Pon = [&](int tx, int ty) {  // Lía en el centro de una baldosa
    c.m->memoria[kLiaX] = static_cast<uint8_t>(tx * 16 + 2);
    c.m->memoria[kLiaY] = static_cast<uint8_t>(ty * 16 - 5);
  };
  ASSERT_TRUE(Tipo(3, 4) & kEmpuja);
  ASSERT_TRUE(Tipo(2, 3) & kPeligro);
  Pon(3, 5);
  c.Pulsa('Q');
  c.Cuadros(4);
  EXPECT_TRUE(Tipo(3, 4) & kEmpuja) << "un toque no basta";
  c.Cuadros(8);
  c.SueltaTodas();
  EXPECT_TRUE(Tipo(3, 3) & kEmpuja) << "arriba";
  EXPECT_EQ(Tipo(3, 4), 0);
  Pon(4, 3);
  c.Pulsa('O');
  c.Cuadros(12);
  c.SueltaTodas();
  c.Cuadros(3);
  EXPECT_EQ(Tipo(2, 3), 0) << "hundido: el agua ya se pisa";
  EXPECT_EQ(Tipo(3, 3), 0);
  EXPECT_EQ(c.Lee(kEstado), kPartida);
  // Fuera y otra vez dentro: el agua sigue llena y el bloque, en su sitio.
  EntraEn(c, kAljibe);
  EXPECT_EQ(Tipo(2, 3), 0);
  EXPECT_TRUE(Tipo(3, 4) & kEmpuja);
  // En el Puente de las Gárgolas, el bloque de (5, 4) no entra en el agua de siempre de la
  // fila 2, ni en una baldosa con un guardián.
  EntraEn(c, kPuente);
  SinGuardianes(c);
  c.m->memoria[kGracia] = c.m->memoria[kInvulnerable] = 200;
  Pon(5, 5);
  c.Pulsa('Q');
  c.Cuadros(30);
  c.SueltaTodas();
  EXPECT_TRUE(Tipo(5, 3) & kEmpuja) << "una vez, al suelo de la fila 3";
  EXPECT_TRUE(Tipo(5, 2) & kPeligro) << "y no al agua de la 2";
  Pon(6, 3);
  c.m->memoria[kGuardianes + kGuardianTipo] = kSombra;
  c.m->memoria[kGuardianes + kGuardianX] = 64;  // en (4, 3)
  c.m->memoria[kGuardianes + kGuardianY] = 48;
  c.m->memoria[kGuardianes + kGuardianVelocidad] = 0;
  c.Pulsa('O');
  c.Cuadros(20);
  c.SueltaTodas();
  EXPECT_TRUE(Tipo(5, 3) & kEmpuja) << "con un guardián detrás, no se mueve";
}

// El haz de la linterna, a cada clase lo suyo: aturde (unos más que otros), ahuyenta al
// espectro por donde va el haz o no le hace nada a la chispa.
TEST(Reglas, LaLuzAturdeAhuyentaONoHaceNada) {
  struct Caso {
    uint8_t clase;
    int aturdido;  // vueltas de dos cuadros
    bool huye;
  };
  const Caso casos[] = {{kSombra, 45, false},  {kMurcielago, 90, false}, {kEspectro, 0, true},
                        {kArana, 90, false},   {kSabueso, 60, false},    {kChispa, 0, false}};
  for (const Caso& caso : casos) {
    CartuchoEnMarcha c;
    ASSERT_TRUE(c.EmpiezaPartida('1'));
    c.m->memoria[kLiaY] = 80;
    c.Toca('P', 1);  // mirando a la derecha
    const uint16_t g = kGuardianes;
    c.m->memoria[g + kGuardianTipo] = caso.clase;
    c.m->memoria[g + kGuardianX] = static_cast<uint8_t>(c.Lee(kLiaX) + 28);
    c.m->memoria[g + kGuardianY] = 80;
    c.m->memoria[g + kGuardianVelocidad] = 0;
    c.m->memoria[g + kGuardianEstado] = caso.clase == kChispa ? 1 : 0;  // la chispa, volando
    const int x = c.Lee(g + kGuardianX);
    c.Toca(' ', 1);
    c.Cuadros(3);
    const int aturdido = c.Lee(g + kGuardianAturdido);
    EXPECT_NEAR(aturdido, caso.aturdido, 2) << int(caso.clase);
    if (caso.huye) {
      EXPECT_GE(c.Lee(g + kGuardianX), x + 30) << "huye";
    } else {
      EXPECT_EQ(c.Lee(g + kGuardianX), x) << int(caso.clase);
    }
  }
}

// El sabueso rodea los muros: encerrado en una cuadra de las Caballerizas, con Lía al otro
// lado de la pared, sale por la puerta de la cuadra y da la vuelta hasta ella.
TEST(Reglas, ElSabuesoRodeaLosMuros) {
  CartuchoEnMarcha c;
  ASSERT_TRUE(c.EmpiezaPartida('1'));
  EntraEn(c, kCaballerizas);
  ASSERT_EQ(c.Lee(kGuardianes + kGuardianTipo), kSabueso);
  c.m->memoria[kGuardianes + kTamGuardian] = 0;  // sólo uno
  c.m->memoria[kGuardianes + kGuardianX] = 80;    // dentro de la primera cuadra (columna 5)
  c.m->memoria[kGuardianes + kGuardianY] = 16;
  auto Quieta = [&] {  // en la columna 1, tras la pared de la cuadra
    c.m->memoria[kInvulnerable] = c.m->memoria[kGracia] = 200;
    c.m->memoria[kLiaX] = 18;
    c.m->memoria[kLiaY] = 11;
  };
  EXPECT_TRUE(c.Espera([&] { Quieta(); return Distancia(c, 0) < 12; }, 500)) << "no llega";
}

TEST(Reglas, LaChispaSaleDeSuGargolaHaciaLiaYVuelve) {
  CartuchoEnMarcha c;
  ASSERT_TRUE(c.EmpiezaPartida('1'));
  EntraEn(c, kAdarve);
  ASSERT_EQ(c.Lee(kGuardianes + kGuardianTipo), kChispa);
  const int x0 = c.Lee(kGuardianes + kGuardianX), y0 = c.Lee(kGuardianes + kGuardianY);
  auto Quieta = [&] {  // lejos, a la derecha de la gárgola, en el pasillo de arriba
    c.m->memoria[kInvulnerable] = c.m->memoria[kGracia] = 200;
    c.m->memoria[kLiaX] = 200;
    c.m->memoria[kLiaY] = 32;
  };
  Quieta();
  ASSERT_TRUE(c.Espera([&] { Quieta(); return c.Lee(kGuardianes + kGuardianEstado) == 1; }, 300))
      << "la gárgola la lanza de tiempo en tiempo";
  const int lejos = Distancia(c, 0);
  c.Cuadros(10);
  EXPECT_GT(c.Lee(kGuardianes + kGuardianX), x0) << "hacia Lía";
  EXPECT_LT(Distancia(c, 0), lejos);
  ASSERT_TRUE(c.Espera([&] { Quieta(); return c.Lee(kGuardianes + kGuardianEstado) == 0; }, 300))
      << "choca y se esconde";
  EXPECT_EQ(c.Lee(kGuardianes + kGuardianX), x0);
  EXPECT_EQ(c.Lee(kGuardianes + kGuardianY), y0);
}

// Las baldosas que cambian con el tiempo: los braseros se encienden y se apagan, la marea
// sube y baja; en uno de sus dos estados queman.
TEST(Reglas, BraserosYMareaCambianConElTiempo) {
  for (int sala : {kBraseros, kPlaya}) {
    CartuchoEnMarcha c;
    ASSERT_TRUE(c.EmpiezaPartida('1'));
    EntraEn(c, sala);
    const uint16_t tipos = c.LeePalabra(kTiposSala);
    int cambia = -1;
    for (int i = 0; i < 160 && cambia < 0; ++i)
      if (c.Lee(tipos + i) & kCambia) cambia = i;
    ASSERT_GE(cambia, 0) << "sala " << sala;
    std::set<bool> estados;
    for (int i = 0; i < 300; ++i) {
      c.m->memoria[kInvulnerable] = 200;
      c.m->memoria[kAceite] = kAceiteMaximo;
      c.Cuadro();
      estados.insert((c.Lee(tipos + cambia) & kPeligro) != 0);
    }
    EXPECT_EQ(estados.size(), 2u) << "sala " << sala << ": quema y no quema";
  }
}

// Un camino al Gran Faro: las salas por las que pasa, en orden, sin pasar por las prohibidas
// (todas las puertas abiertas; lo que cambia con el tiempo, pisable; en las salas con bloques,
// los bloques y el agua que llenan, pisables: el rompecabezas resuelto). Vacío si no lo hay.
std::vector<int> CaminoAlFaro(const MapaDelJuego& mapa, int inicio, const std::set<int>& prohibidas) {
  std::set<int> conbloques;
  for (int n = 0; n < kSalas * MapaDelJuego::kBaldosas; ++n)
    if (mapa.Existe(n / MapaDelJuego::kBaldosas) && (mapa.Tipo(n) & kEmpuja)) conbloques.insert(n / MapaDelJuego::kBaldosas);
  std::vector<int> padre(kSalas * MapaDelJuego::kBaldosas, -2);
  std::queue<int> cola;
  padre[inicio] = -1;
  cola.push(inicio);
  while (!cola.empty()) {
    const int n = cola.front();
    cola.pop();
    const int arriba = mapa.Vecino(n, 0, -1);
    if (arriba >= 0 && arriba / MapaDelJuego::kBaldosas == n / MapaDelJuego::kBaldosas &&
        (mapa.Tipo(arriba) & kFaro)) {
      std::vector<int> salas;
      for (int p = n; p >= 0; p = padre[p])
        if (salas.empty() || salas.back() != p / MapaDelJuego::kBaldosas) salas.push_back(p / MapaDelJuego::kBaldosas);
      std::reverse(salas.begin(), salas.end());
      return salas;
    }
    for (const auto& [dx, dy] : {std::pair{1, 0}, {-1, 0}, {0, 1}, {0, -1}}) {
      const int v = mapa.Vecino(n, dx, dy);
      if (v < 0 || padre[v] != -2 || prohibidas.contains(v / MapaDelJuego::kBaldosas)) continue;
      const uint8_t tipo = mapa.Tipo(v);
      const bool rompecabezas = conbloques.contains(v / MapaDelJuego::kBaldosas) &&
                                ((tipo & kEmpuja) || ((tipo & kPeligro) && !(tipo & kCambia) && mapa.Dato(v)));
      if (!(tipo & kPuerta) && !(tipo & kCambia) && !rompecabezas && (tipo & (kSolido | kPeligro | kFaro))) continue;
      padre[v] = n;
      cola.push(v);
    }
  }
  return {};
}

std::string Texto(const std::vector<int>& salas) {
  std::ostringstream s;
  for (int n : salas) s << n << " ";
  return s.str();
}

// Dos caminos al faro que comparten como mucho la mitad de sus salas: el más corto, y el más
// corto sin pasar por las salas de aquel (salvo la de salida y la del faro). Y salas fuera de
// los dos, sin llamas ni llaves, que premian a quien explora (aceite, un farol o un tesoro).
TEST(Reglas, HayDosCaminosAlFaroYSalasQuePremianExplorar) {
  CartuchoEnMarcha c;
  c.Cuadros(50);  // el arranque prepara las tablas
  const MapaDelJuego mapa(c);
  const int inicio = MapaDelJuego::Nodo(kSalaInicial, (120 + 8) / 16, (96 + 13) / 16);
  const std::vector<int> primero = CaminoAlFaro(mapa, inicio, {});
  ASSERT_GE(primero.size(), 3u);
  const std::set<int> suyas(primero.begin() + 1, primero.end() - 1);
  const std::vector<int> segundo = CaminoAlFaro(mapa, inicio, suyas);
  ASSERT_FALSE(segundo.empty()) << "sólo hay un camino: " << Texto(primero);
  const size_t comunes = std::count_if(segundo.begin(), segundo.end(), [&](int s) {
    return std::find(primero.begin(), primero.end(), s) != primero.end();
  });
  EXPECT_LE(2 * comunes, std::min(primero.size(), segundo.size()))
      << Texto(primero) << "/ " << Texto(segundo);

  int premios = 0;
  for (int s = 0; s < kSalas; ++s) {
    if (!mapa.Existe(s) || std::find(primero.begin(), primero.end(), s) != primero.end() ||
        std::find(segundo.begin(), segundo.end(), s) != segundo.end())
      continue;
    bool premio = false, necesaria = false;
    for (int i = 0; i < MapaDelJuego::kBaldosas; ++i) {
      const int n = s * MapaDelJuego::kBaldosas + i;
      if (!(mapa.Tipo(n) & kObjeto)) continue;
      const int objeto = mapa.Dato(n);  // 0 llama, 1 tinaja, 2-5 llaves, 6 farol, 7 tesoro
      (objeto == 0 || (objeto >= 2 && objeto <= 5) ? necesaria : premio) = true;
    }
    if (premio && !necesaria) ++premios;
  }
  EXPECT_GE(premios, 3);
}

}  // namespace
}  // namespace velmora::cartucho
