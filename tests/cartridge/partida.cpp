// El juego en marcha, cuadro a cuadro en una máquina sin ventana: la portada y la página, los
// cuatro mandos, la pausa, el sonido, teclas al azar y una jugadora automática que enciende el
// Gran Faro. (Una partida hasta el fin de las vidas, por el ejecutor: ejecutor.cpp.)
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <queue>
#include <random>
#include <vector>

#include "cartridge/cartucho_en_marcha.h"
#include "cartridge/jugadora.h"
#include "io/teclas_virtuales.h"
#include "maquina/modelo.h"

namespace velmora::cartucho {
namespace {

constexpr int kSalaInicial = 26;  // la Puerta del Mar

TEST(Partida, SolaLaPortadaYLaPaginaDeLosMandosSeAlternan) {
  CartuchoEnMarcha c;
  ASSERT_TRUE(c.EsperaEstado(kPagina, 1500));
  ASSERT_TRUE(c.EsperaEstado(kPortada, 1500));
  ASSERT_TRUE(c.EsperaEstado(kPagina, 1500));
}

TEST(Partida, LosCuatroMandosMuevenALia) {
  struct Caso {
    uint8_t eleccion, derecha, arriba;
  };
  const Caso casos[] = {
      {'1', 'P', 'Q'},                  // teclado
      {'2', VK_RIGHT, VK_UP},           // cursores: CAPS SHIFT + 8 y + 7
      {'3', VK_NUMPAD3, VK_NUMPAD4},    // Sinclair 1 en el teclado numérico: 7 y 9
      {'4', VK_F2, VK_F6},              // Sinclair 2 en las teclas de función: 2 y 4
  };
  for (const Caso& caso : casos) {
    CartuchoEnMarcha c;
    ASSERT_TRUE(c.EmpiezaPartida(caso.eleccion));
    EXPECT_EQ(c.Lee(kControles), caso.eleccion - '1');
    const int x0 = c.Lee(kLiaX), y0 = c.Lee(kLiaY);
    c.Pulsa(caso.derecha);
    c.Cuadros(20);
    c.SueltaTodas();
    EXPECT_EQ(c.Lee(kLiaX), x0 + 40) << "mandos " << caso.eleccion << ": dos puntos por cuadro";
    c.Pulsa(caso.arriba);
    c.Cuadros(20);
    c.SueltaTodas();
    EXPECT_EQ(c.Lee(kLiaY), y0 - 40) << "mandos " << caso.eleccion;
  }
}

TEST(Partida, LaPausaLoParaYCapsEspacioVuelveALaPortada) {
  CartuchoEnMarcha c;
  ASSERT_TRUE(c.EmpiezaPartida('1'));
  c.Toca('H');
  ASSERT_TRUE(c.EsperaEstado(kPausa, 10));
  const int x = c.Lee(kLiaX);
  std::array<uint8_t, 16> guardian;
  std::copy_n(c.m->memoria.begin() + kGuardianes, guardian.size(), guardian.begin());
  c.Pulsa('P');
  c.Cuadros(30);
  c.SueltaTodas();
  EXPECT_EQ(c.Lee(kLiaX), x);
  EXPECT_TRUE(std::equal(guardian.begin(), guardian.end(), c.m->memoria.begin() + kGuardianes))
      << "los guardianes, quietos";
  c.Toca('H');
  ASSERT_TRUE(c.EsperaEstado(kPartida, 10));

  // Un toque suelto de CAPS SHIFT + ESPACIO no basta (cuesta hacerlo sin querer)...
  c.Pulsa(VK_SHIFT);
  c.Pulsa(VK_SPACE);
  c.Cuadros(5);
  c.SueltaTodas();
  c.Cuadros(5);
  EXPECT_EQ(c.Lee(kEstado), kPartida);
  // ...mantenidas medio segundo, a la portada.
  c.Pulsa(VK_SHIFT);
  c.Pulsa(VK_SPACE);
  EXPECT_TRUE(c.EsperaEstado(kPortada, 40));
}

// La M enseña el mapa: cada sala visitada, un cuadro del color de sus muros (la actual
// parpadea), las que no, a oscuras; una llama en cada sala que aún guarda alguna. Mientras,
// nada se mueve; otra M vuelve a la sala tal como estaba.
TEST(Partida, LaMEnsenaElMapaDeLasSalasVisitadasConSusLlamasYOtraMVuelve) {
  CartuchoEnMarcha c;
  ASSERT_TRUE(c.EmpiezaPartida('1'));
  auto Atributo = [&](int sala) {  // la celda de arriba a la izquierda del cuadro de la sala
    return c.Lee(static_cast<uint16_t>(0x5800 + (4 + sala / 8 * 3) * 32 + sala % 8 * 4));
  };
  auto LlamasEnElMapa = [&] {
    return std::count(c.m->memoria.begin() + 0x5800 + 4 * 32, c.m->memoria.begin() + 0x5800 + 16 * 32,
                      0x46);  // brillo, tinta amarilla sobre negro
  };
  c.Toca('M');
  ASSERT_TRUE(c.EsperaEstado(kMapa, 10));
  c.Cuadros(10);  // lo que tarda en pintarse
  EXPECT_EQ(Atributo(kSalaInicial) & 0x80, 0x80) << "la actual parpadea";
  EXPECT_NE(Atributo(kSalaInicial) & 0x38, 0);
  EXPECT_EQ(Atributo(kSalaInicial + 1), 0) << "la de al lado, sin visitar";
  EXPECT_EQ(LlamasEnElMapa(), 0) << "en la Puerta del Mar no hay llamas";
  const int x = c.Lee(kLiaX);
  c.Pulsa('P');
  c.Cuadros(20);
  c.SueltaTodas();
  EXPECT_EQ(c.Lee(kLiaX), x);
  c.Toca('M');
  ASSERT_TRUE(c.EsperaEstado(kPartida, 10));
  c.Cuadros(3);
  EXPECT_EQ(c.Lee(0x5800 + 13 * 32 + 8), c.Lee(0x8800 + 13 * 32 + 8)) << "otra vez la sala";

  // Con todo visitado, una llama en cada sala que tiene alguna; recogidas, ya no están.
  std::fill_n(c.m->memoria.begin() + kVisitadas, 4, 0xFF);
  c.Toca('M');
  ASSERT_TRUE(c.EsperaEstado(kMapa, 10));
  c.Cuadros(10);  // lo que tarda en pintarse
  EXPECT_EQ(LlamasEnElMapa(), 7);
  c.Toca('M');
  ASSERT_TRUE(c.EsperaEstado(kPartida, 10));
  c.Cuadros(3);
  std::fill_n(c.m->memoria.begin() + kRecogidos, kSalas, 0xFF);
  c.Toca('M');
  ASSERT_TRUE(c.EsperaEstado(kMapa, 10));
  c.Cuadros(10);  // lo que tarda en pintarse
  EXPECT_EQ(LlamasEnElMapa(), 0);
  // CAPS SHIFT + ESPACIO, como en la pausa, a la portada.
  c.Pulsa(VK_SHIFT);
  c.Pulsa(VK_SPACE);
  EXPECT_TRUE(c.EsperaEstado(kPortada, 40));
}

// Cuadros en que el nivel del altavoz cambia, de los entregados a la plataforma.
int CuadrosConSonido(const CartuchoEnMarcha& c, size_t desde) {
  int cuadros = 0;
  const std::vector<uint8_t>& s = c.plataforma.sonido;
  for (size_t i = desde; i + kMuestrasPorCuadro <= s.size(); i += kMuestrasPorCuadro) {
    if (!std::all_of(s.begin() + i, s.begin() + i + kMuestrasPorCuadro,
                     [&](uint8_t m) { return m == s[i]; }))
      ++cuadros;
  }
  return cuadros;
}

// Cuadros en que suena un tono (más de dos cambios del nivel del altavoz: dejarlo en reposo
// al acabar un efecto no es un tono).
int CuadrosConTono(const CartuchoEnMarcha& c, size_t desde) {
  int cuadros = 0;
  const std::vector<uint8_t>& s = c.plataforma.sonido;
  for (size_t i = desde; i + kMuestrasPorCuadro <= s.size(); i += kMuestrasPorCuadro) {
    int cambios = 0;
    for (size_t j = i + 1; j < i + kMuestrasPorCuadro; ++j) cambios += s[j] != s[j - 1];
    if (cambios > 2) ++cuadros;
  }
  return cuadros;
}

// La portada tiene su melodía y la partida su música, que la S quita y vuelve a poner (en la
// partida y en la página de los mandos); sin ella, una partida quieta calla y un paso suena.
TEST(Partida, LaPortadaTieneMelodiaYLaPartidaSuMusicaQueLaSQuita) {
  CartuchoEnMarcha c;
  c.Cuadros(250);
  EXPECT_GT(CuadrosConSonido(c, 0), 150) << "la melodía de la portada";
  ASSERT_TRUE(c.EmpiezaPartida('1'));
  ASSERT_EQ(c.Lee(kMusica), 1);
  size_t desde = c.plataforma.sonido.size();
  c.Cuadros(200);
  EXPECT_GT(CuadrosConTono(c, desde), 120) << "la música de la partida";
  c.Toca('S');
  EXPECT_EQ(c.Lee(kMusica), 0);
  c.Cuadros(10);
  desde = c.plataforma.sonido.size();
  c.Cuadros(100);
  EXPECT_EQ(CuadrosConSonido(c, desde), 0) << "sin música, pasos ni golpes, silencio";
  c.Pulsa('P');
  const size_t andando = c.plataforma.sonido.size();
  c.Cuadros(20);
  c.SueltaTodas();
  EXPECT_GT(CuadrosConSonido(c, andando), 0) << "un paso de Lía sí suena";
  c.Toca('S');
  EXPECT_EQ(c.Lee(kMusica), 1);
  desde = c.plataforma.sonido.size();
  c.Cuadros(100);
  EXPECT_GT(CuadrosConTono(c, desde), 60) << "otra vez la música";
  // En la página, la S también la cambia, y se queda así para la partida siguiente.
  c.Pulsa(VK_SHIFT);
  c.Pulsa(VK_SPACE);
  ASSERT_TRUE(c.EsperaEstado(kPortada, 40));
  c.SueltaTodas();
  c.Cuadros(30);
  c.Toca(' ');
  ASSERT_TRUE(c.EsperaEstado(kPagina, 100));
  c.Cuadros(60);
  c.Toca('S');
  EXPECT_EQ(c.Lee(kMusica), 0);
}

TEST(Partida, ElPrimerPasoDeUnEfectoSuenaEntero) {
  CartuchoEnMarcha c;
  ASSERT_TRUE(c.EmpiezaPartida('1'));
  c.m->memoria[kMusica] = 0;
  c.Cuadros(5);
  const size_t desde = c.plataforma.sonido.size();
  c.Toca(' ', 2);
  c.Cuadros(20);
  EXPECT_EQ(CuadrosConTono(c, desde), 1 + 1 + 1 + 2) << "los cuatro pasos del haz";
}

// Un guardián que la toca le quita una cantidad fija de aceite, la aparta de él y la deja un
// momento sin daño (parpadeando); pasado ese momento, otro toque vuelve a costar lo mismo.
TEST(Partida, UnToqueCuestaAceiteFijoLaApartaYLaDejaUnMomentoSinDano) {
  struct Caso {
    int dx, dy;  // dónde se pone el guardián respecto de Lía
    int sx, sy;  // hacia dónde tiene que salir despedida
  };
  const Caso casos[] = {{6, 0, -1, 0}, {-6, 0, 1, 0}, {0, 7, 0, -1}, {0, -7, 0, 1}, {5, 5, -1, -1}};
  for (const Caso& caso : casos) {
    CartuchoEnMarcha c;
    ASSERT_TRUE(c.EmpiezaPartida('1'));
    ASSERT_TRUE(c.Espera([&] { return c.Lee(kInvulnerable) == 0; }, 200)) << "la gracia del principio";
    c.m->memoria[kLiaY] = 80;  // con sitio para salir despedida a cualquier lado
    const int x0 = c.Lee(kLiaX), y0 = c.Lee(kLiaY), aceite = c.Lee(kAceite);
    // La Puerta del Mar no tiene guardianes: se pone uno, quieto, junto a ella.
    auto PonGuardian = [&] {
      c.m->memoria[kGuardianes + kGuardianTipo] = kSombra;
      c.m->memoria[kGuardianes + 1] = static_cast<uint8_t>(c.Lee(kLiaX) + caso.dx);
      c.m->memoria[kGuardianes + 2] = static_cast<uint8_t>(c.Lee(kLiaY) + caso.dy);
      c.m->memoria[kGuardianes + 5] = 0;  // quieto
    };
    PonGuardian();
    c.Cuadro();
    EXPECT_NEAR(c.Lee(kAceite), aceite - 16, 1) << caso.dx << "," << caso.dy;
    EXPECT_GT(c.Lee(kInvulnerable), 60);
    c.Cuadros(8);
    EXPECT_EQ(c.Lee(kLiaX) - x0, 12 * caso.sx) << caso.dx << "," << caso.dy;
    EXPECT_EQ(c.Lee(kLiaY) - y0, 12 * caso.sy) << caso.dx << "," << caso.dy;
    // Sin daño: aunque vuelva a tocarla, el aceite sólo gotea...
    const int tras_golpe = c.Lee(kAceite);
    for (int i = 0; i < 20; ++i) {
      PonGuardian();
      c.Cuadro();
    }
    EXPECT_GE(c.Lee(kAceite), tras_golpe - 1);
    EXPECT_EQ(c.Lee(kLiaX) - x0, 12 * caso.sx) << "un solo empujón";
    // ...y se la ve parpadear: unos cuadros la pantalla bajo ella es el fondo de la sala (sin
    // el guardián encima, que taparía lo que se mira).
    c.m->memoria[kGuardianes] = 0;
    int visibles = 0, apagados = 0;
    for (int i = 0; i < 30; ++i) {
      c.Cuadro();
      bool tinta = false;
      for (int linea = 4; linea < 14; ++linea) {
        const int y = c.Lee(kLiaY) + linea, x = c.Lee(kLiaX) + 4;
        const int direccion = 0x4000 | (y & 0xC0) << 5 | (y & 7) << 8 | (y & 0x38) << 2 | x >> 3;
        tinta = tinta || c.Lee(static_cast<uint16_t>(direccion)) !=
                             c.Lee(static_cast<uint16_t>(direccion + 0x3000));  // el fondo
      }
      tinta ? ++visibles : ++apagados;
    }
    EXPECT_GT(visibles, 5);
    EXPECT_GT(apagados, 5) << "parpadea";
    // Pasado el segundo y medio, otro toque cuesta otra vez lo mismo.
    ASSERT_TRUE(c.Espera([&] { return c.Lee(kInvulnerable) == 0; }, 60));
    const int antes = c.Lee(kAceite);
    PonGuardian();
    c.Cuadro();
    EXPECT_NEAR(c.Lee(kAceite), antes - 16, 1);
    EXPECT_EQ(c.Lee(kVidas), 3);
  }
}

// Cada sala con sus guardianes en marcha, sus baldosas cambiando y Lía andando en un cuadrado
// y disparando: ninguna vuelta del bucle de la partida se pasa de su cuadro (el contador de
// retrasos del propio juego), en la máquina de siempre y en el 48K exacto.
class EnCadaSala : public testing::TestWithParam<Modelo> {};

TEST_P(EnCadaSala, CadaCuadroCabeEnSuTiempo) {
  CartuchoEnMarcha c;
  PonModelo(*c.m, GetParam());
  ASSERT_TRUE(c.EmpiezaPartida('1'));
  const uint16_t tabla = c.LeePalabra(kTablaSalas);
  int salas = 0;
  for (int sala = 0; sala < kSalas; ++sala) {
    if (c.LeePalabra(tabla + 2 * sala) == 0) continue;
    ++salas;
    // Se entra como si se saliera por el este de la anterior.
    c.m->memoria[kSala] = static_cast<uint8_t>((sala + kSalas - 1) % kSalas);
    c.m->memoria[kSalida] = 3;
    c.m->memoria[kSuceso] = 1;
    ASSERT_TRUE(c.Espera([&] { return c.Lee(kSala) == sala && c.Lee(kEstado) == kPartida; }, 50));
    c.Cuadros(CartuchoEnMarcha::kCuadrosParaEntrar);
    // Un cuadrado de 2 × 2 baldosas de suelo libre para el paseo de Lía (o, en los pasillos
    // estrechos, dos baldosas seguidas, de ida y vuelta).
    const uint16_t tipos = c.LeePalabra(kTiposSala);
    auto Libre = [&](int x, int y) {
      return (c.Lee(tipos + y * 16 + x) & (kSolido | kPeligro | kPuerta | kFaro | kCambia)) == 0;
    };
    struct Paseo {
      int ancho, alto;
      std::vector<uint8_t> teclas;
    };
    const Paseo paseos[] = {{2, 2, {'P', 'A', 'O', 'Q'}}, {2, 1, {'P', 'O'}}, {1, 2, {'A', 'Q'}}};
    int sitio = -1;
    const Paseo* paseo = nullptr;
    for (const Paseo& p : paseos) {
      for (int i = 0; i < 160 && sitio < 0; ++i) {
        const int x = i % 16, y = i / 16;
        if (x < 1 || x + p.ancho > 15 || y < 1 || y + p.alto > 9) continue;
        bool libre = true;
        for (int dy = 0; dy < p.alto; ++dy)
          for (int dx = 0; dx < p.ancho; ++dx) libre = libre && Libre(x + dx, y + dy);
        if (libre) sitio = i;
      }
      if (sitio >= 0) {
        paseo = &p;
        break;
      }
    }
    ASSERT_NE(paseo, nullptr) << "sala " << sala;
    c.m->memoria[kLiaX] = static_cast<uint8_t>(sitio % 16 * 16 + 2);
    c.m->memoria[kLiaY] = static_cast<uint8_t>(sitio / 16 * 16 - 5);
    c.m->memoria[kRetrasos] = c.m->memoria[kRetrasos + 1] = 0;
    for (int cuadro = 0; cuadro < 400; ++cuadro) {
      c.m->memoria[kInvulnerable] = 200;
      c.m->memoria[kAceite] = kAceiteMaximo;
      c.SueltaTodas();
      c.Pulsa(paseo->teclas[cuadro / 8 % paseo->teclas.size()]);
      if (cuadro % 12 == 0) c.Pulsa(' ');
      c.Cuadro();
    }
    c.SueltaTodas();
    EXPECT_EQ(c.Lee(kSala), sala);
    EXPECT_EQ(c.LeePalabra(kRetrasos), 0) << "sala " << sala;
  }
  EXPECT_GE(salas, 28);
}

INSTANTIATE_TEST_SUITE_P(Modelos, EnCadaSala, testing::ValuesIn(kModelos),
                         [](const auto& caso) { return std::string(NombreModelo(caso.param)); });

TEST(Partida, TeclasAlAzarNoSacanAlJuegoDeSuCodigoNiDeSuPila) {
  const uint8_t teclas[] = {'Q', 'A', 'O', 'P', ' ', '1', '2', '3', '4', '5', '6', '7', '8', '9',
                            '0', 'H', VK_SHIFT, VK_LEFT, VK_UP, VK_RIGHT, VK_DOWN, VK_RETURN,
                            VK_NUMPAD0, VK_NUMPAD1, VK_NUMPAD2, VK_NUMPAD3, VK_NUMPAD4, VK_F1,
                            VK_F2, VK_F5, VK_F6, VK_F7, 'M', 'Z'};
  std::mt19937 azar(1984);
  CartuchoEnMarcha c;
  c.Cuadros(50);  // el arranque va sin interrupciones
  std::array<int, 8> estados{};
  for (int cuadro = 0; cuadro < 10000; ++cuadro) {
    if (cuadro % 6 == 0) {
      c.SueltaTodas();
      for (unsigned n = azar() % 4; n > 0; --n) c.Pulsa(teclas[azar() % std::size(teclas)]);
    }
    c.Cuadro();
    // Al acabar el cuadro la interrupción acaba de apilar dónde iba el juego.
    const uint16_t sp = c.m->cpu.SP;
    ASSERT_GE(sp, 0xFF66) << "la pila baja hasta la imagen en el cuadro " << cuadro;
    const uint16_t vuelta = c.LeePalabra(sp);
    ASSERT_TRUE(EsCodigo(vuelta)) << "el juego está en " << vuelta << " en el cuadro " << cuadro;
    const uint8_t estado = c.Lee(kEstado);
    ASSERT_LE(estado, kMapa);
    ++estados[estado];
  }
  EXPECT_GT(estados[kPartida], 1000) << "también se ha jugado";
}

TEST(Partida, SeLleganARecogerLasSieteLlamasYElFaroSeEnciende) {
  CartuchoEnMarcha c;
  ASSERT_TRUE(c.EmpiezaPartida('1'));
  Jugadora jugadora(c, true);
  // Los guardianes, los peligros y el aceite quedan fuera: aquí sólo cuenta que el mapa, las
  // llaves, las puertas, los bloques, las llamas y el faro permiten acabar.
  const bool final = c.Espera(
      [&] {
        c.m->memoria[kInvulnerable] = c.m->memoria[kGracia] = 200;
        c.m->memoria[kAceite] = kAceiteMaximo;
        jugadora.Juega();
        return c.Lee(kEstado) == kFinal;
      },
      25000);
  ASSERT_TRUE(final) << "llamas: " << int(c.Lee(kLlamas)) << ", sala " << int(c.Lee(kSala));
  EXPECT_EQ(c.Lee(kLlamas), 7);
  EXPECT_EQ(c.Lee(kLlaves), 0x0F);
  c.SueltaTodas();

  // El faro, encima de Lía, se enciende con el arpegio: diez notas, los colores al revés en
  // cada una y la primera con el papel rojo (no según dónde caiga el arpegio en la memoria).
  const int faro = ((c.Lee(kLiaY) + 11) / 16 - 1) * 64 + (c.Lee(kLiaX) + 8) / 16 * 2;
  std::vector<uint8_t> colores;
  for (int i = 0; i < 70; ++i) {
    c.Cuadro();
    const uint8_t atributo = c.Lee(0x5800 + faro);
    if (colores.empty() || colores.back() != atributo) colores.push_back(atributo);
  }
  constexpr uint8_t kPapelRojo = 0x40 | 2 << 3 | 6, kPapelAmarillo = 0x40 | 6 << 3 | 2;
  std::vector<uint8_t> arpegio;
  for (int nota = 0; nota < 10; ++nota) arpegio.push_back(nota % 2 ? kPapelAmarillo : kPapelRojo);
  ASSERT_GE(colores.size(), arpegio.size());
  EXPECT_EQ(std::vector<uint8_t>(colores.end() - arpegio.size(), colores.end()), arpegio);

  // Después del final, otra vuelta desde la Puerta del Mar, con los puntos y más deprisa.
  ASSERT_TRUE(c.EsperaEstado(kPartida, 2000));
  EXPECT_EQ(c.Lee(kVuelta), 2);
  EXPECT_EQ(c.Lee(kSala), kSalaInicial);
  EXPECT_EQ(c.Lee(kLlamas), 0);
  EXPECT_EQ(c.Lee(kLlaves), 0);
  EXPECT_GE(c.LeeBcd(kPuntos), 7 * 1000 + 5000);
  // Los guardianes, más deprisa: la sombra de las Cocinas, 24 más que en la primera vuelta.
  auto VelocidadEnLasCocinas = [](CartuchoEnMarcha& m) {
    m.m->memoria[kSala] = kSalaInicial;
    m.m->memoria[kSalida] = 3;
    m.m->memoria[kSuceso] = 1;
    EXPECT_TRUE(m.Espera([&] { return m.Lee(kSala) == kSalaInicial + 1; }, 50));
    m.Cuadros(CartuchoEnMarcha::kCuadrosParaEntrar);
    EXPECT_EQ(m.Lee(kGuardianes + kGuardianTipo), kSombra);
    return m.Lee(kGuardianes + kGuardianVelocidad);
  };
  CartuchoEnMarcha primera;
  ASSERT_TRUE(primera.EmpiezaPartida('1'));
  EXPECT_EQ(VelocidadEnLasCocinas(c), VelocidadEnLasCocinas(primera) + 24);
}

// La escena del final califica la vuelta por sus minutos más tres por cada vida perdida: por
// debajo de 6 (la ronda más corta, andando sin parar, dura tres), «¡LEYENDA DE VELMORA!» (1); de 9, 2;
// de 13, 3; de 19, 4; y si no, «AÚN APRENDIZ» (5). Se llega al faro de un salto, con las siete llamas, el tiempo y las vidas
// perdidas puestos; el bono del final se suma a los puntos.
TEST(Partida, ElFinalCalificaPorElTiempoYLasVidasPerdidas) {
  struct Caso {
    int segundos, perdidas, calificacion;
  };
  const Caso casos[] = {{100, 0, 1},  {359, 0, 1},  {360, 0, 2},   {179, 1, 1},  {180, 1, 2},
                        {420, 1, 3},  {720, 0, 3},  {780, 0, 4},   {1079, 0, 4}, {1140, 0, 5},
                        {1080, 1, 5}, {3600, 2, 5}, {65535, 200, 5}};
  for (const Caso& caso : casos) {
    CartuchoEnMarcha c;
    ASSERT_TRUE(c.EmpiezaPartida('1'));
    c.m->memoria[kSala] = 6;  // al Gran Faro por el oeste, como desde el Puente de las Gárgolas
    c.m->memoria[kSalida] = 3;
    c.m->memoria[kSuceso] = 1;
    ASSERT_TRUE(c.Espera([&] { return c.Lee(kSala) == 7; }, 50));
    c.Cuadros(CartuchoEnMarcha::kCuadrosParaEntrar);
    c.m->memoria[kGuardianes] = c.m->memoria[kGuardianes + kTamGuardian] = 0;
    c.m->memoria[kLlamas] = 7;
    c.m->memoria[kSegundos] = static_cast<uint8_t>(caso.segundos);
    c.m->memoria[kSegundos + 1] = static_cast<uint8_t>(caso.segundos >> 8);
    c.m->memoria[kVidasPerdidas] = static_cast<uint8_t>(caso.perdidas);
    c.m->memoria[kLiaX] = 114;  // al pie del faro, y hacia arriba
    c.m->memoria[kLiaY] = 91;
    c.Pulsa('Q');
    ASSERT_TRUE(c.EsperaEstado(kFinal, 20));
    c.SueltaTodas();
    const int puntos = c.LeeBcd(kPuntos);
    ASSERT_TRUE(c.Espera([&] { return c.Lee(kCalificacion) != 0; }, 200));
    EXPECT_EQ(c.Lee(kCalificacion), caso.calificacion) << caso.segundos << " s, " << caso.perdidas;
    ASSERT_TRUE(c.EsperaEstado(kPartida, 1500));
    EXPECT_EQ(c.LeeBcd(kPuntos), puntos + 5000);
  }
}

}  // namespace
}  // namespace velmora::cartucho
