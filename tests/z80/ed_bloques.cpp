// Instrucciones de bloque del grupo ED: las de una vuelta, las que se repiten, sus cuentas de
// T-estados y de R, y su paso por el fin de cuadro.
#include <gtest/gtest.h>

#include <cstdint>
#include <utility>

#include "apoyo/maquina_de_prueba.h"
#include "platform/sin_ventana.h"
#include "sound/altavoz.h"
#include "z80/pila.h"
#include "z80/prefijos_apoyo.h"

namespace velmora::prueba {
namespace {

constexpr uint16_t kOrigen = 0x8000;
constexpr uint16_t kFuente = 0x9000;
constexpr uint16_t kDestino = 0xA000;

// Lo que cuesta una instrucción que se repite n veces sin cortarse.
int TciclosDeVueltas(int n) { return 21 * (n - 1) + 16; }
uint8_t AvanceDeR(int n) { return static_cast<uint8_t>(5 * (n - 1) + 4); }

void ColocaSerie(Maquina& m, uint16_t desde, int cuantos) {
  for (int i = 0; i < cuantos; ++i) m.memoria[static_cast<uint16_t>(desde + i)] = uint8_t(i + 1);
}

struct CasoVuelta {
  uint8_t op;
  uint16_t bc;
  uint8_t a, byte, fantes;
  bool pulsaz;  // 'Z' pulsada: el puerto 0xFE con B = 0xFE da 0xFD
  uint16_t hl, de, nuevobc;
  int f;
  uint16_t escrito;  // dónde debe quedar valor (0: nada que mirar)
  int valor;
  int borde;  // -1: no se mira
};

// Las ocho de una vuelta: 16 T-estados, R avanza 3, y las banderas que cada una toca.
TEST(EDBloque, LasDeUnaVuelta) {
  const CasoVuelta casos[] = {
      // LDI con BC = 1: P/V = 0; S, Z y C se quedan, H y N a 0.
      {0xA0, 0x0001, 0, 0x5A, 0xD3, false, 0x9001, 0xA001, 0x0000, 0xC1, kDestino, 0x5A, -1},
      {0xA8, 0x0002, 0, 0x5A, 0x00, false, 0x8FFF, 0x9FFF, 0x0001, 0x04, kDestino, 0x5A, -1},
      // CPI que encuentra A con BC = 1: Z, P/V = 0, C se queda.
      {0xA1, 0x0001, 0x5A, 0x5A, 0x01, false, 0x9001, kDestino, 0x0000, 0x43, 0, 0, -1},
      // CPD: 0x10 - 0x01 presta del nibble bajo; BC sigue sin ser 0.
      {0xA9, 0x0005, 0x10, 0x01, 0x00, false, 0x8FFF, kDestino, 0x0004, 0x16, 0, 0, -1},
      {0xA9, 0x0005, 0x00, 0x01, 0x00, false, 0x8FFF, kDestino, 0x0004, 0x96, 0, 0, -1},
      // INI lee con B antes de descontarlo (0xFE elige la semifila de Z); S, H y C se quedan.
      {0xA2, 0xFEFE, 0, 0x00, 0x91, true, 0x9001, kDestino, 0xFDFE, 0x93, kFuente, 0xFD, -1},
      {0xAA, 0x01FE, 0, 0x00, 0x00, false, 0x8FFF, kDestino, 0x00FE, 0x42, kFuente, 0xFF, -1},
      {0xA3, 0x01FE, 0, 0x03, 0x00, false, 0x9001, kDestino, 0x00FE, 0x42, 0, 0, 3},
      {0xAB, 0x02FE, 0, 0x06, 0x00, false, 0x8FFF, kDestino, 0x01FE, 0x02, 0, 0, 6},
  };
  for (const CasoVuelta& c : casos) {
    SCOPED_TRACE(testing::Message() << std::hex << "ED " << int{c.op} << " BC=" << c.bc);
    auto m = NuevaMaquina();
    PonHL(m->cpu, kFuente);
    PonDE(m->cpu, kDestino);
    PonBC(m->cpu, c.bc);
    m->cpu.A = c.a;
    m->memoria[kFuente] = c.byte;
    m->teclado.pulsada['Z'] = c.pulsaz;
    PonF(m->cpu, c.fantes);
    m->cpu.R = 0x20;
    EjecutaPrograma(*m, kOrigen, {0xED, c.op});
    EXPECT_EQ(HL(m->cpu), c.hl);
    EXPECT_EQ(DE(m->cpu), c.de);
    EXPECT_EQ(BC(m->cpu), c.nuevobc);
    EXPECT_EQ(int{m->cpu.F}, c.f);
    if (c.escrito) {
      EXPECT_EQ(int{m->memoria[c.escrito]}, c.valor);
    }
    if (c.borde >= 0) {
      EXPECT_EQ(int{m->colorborde}, c.borde);
    }
    EXPECT_EQ(m->cpu.tciclos, 16);
    EXPECT_EQ(m->cpu.R, 0x23);
    EXPECT_EQ(m->cpu.PC, kOrigen + 2);
  }
}

// LDIR y LDDR copian BC bytes y acaban con BC = 0 y P/V = 0; S, Z y C se quedan.
TEST(EDBloque, LDIRyLDDRcopianTodoElBloque) {
  const struct {
    uint8_t op;
    uint16_t bc, hl, de;
    int paso;
  } casos[] = {{0xB0, 1, kFuente, kDestino, 1},
               {0xB0, 7, kFuente, kDestino, 1},
               {0xB8, 7, kFuente + 6, kDestino + 6, -1}};
  for (const auto& c : casos) {
    SCOPED_TRACE(testing::Message() << std::hex << "ED " << int{c.op} << " BC=" << c.bc);
    auto m = NuevaMaquina();
    ColocaSerie(*m, kFuente, 8);
    PonHL(m->cpu, c.hl);
    PonDE(m->cpu, c.de);
    PonBC(m->cpu, c.bc);
    PonF(m->cpu, 0xD7);
    EjecutaPrograma(*m, kOrigen, {0xED, c.op});
    for (int i = 0; i < c.bc; ++i) EXPECT_EQ(m->memoria[kDestino + i], m->memoria[kFuente + i]);
    EXPECT_EQ(m->memoria[kDestino + c.bc], 0);
    EXPECT_EQ(HL(m->cpu), uint16_t(c.hl + c.paso * c.bc));
    EXPECT_EQ(DE(m->cpu), uint16_t(c.de + c.paso * c.bc));
    EXPECT_EQ(BC(m->cpu), 0);
    EXPECT_EQ(int{m->cpu.F}, 0xC1);
    EXPECT_EQ(m->cpu.tciclos, TciclosDeVueltas(c.bc));
    EXPECT_EQ(m->cpu.tciclosprevios, m->cpu.tciclos);
    EXPECT_EQ(m->cpu.R, AvanceDeR(c.bc));
    EXPECT_EQ(m->cpu.PC, kOrigen + 2);
  }
}

// CPIR y CPDR paran al encontrar A o al agotar BC.
TEST(EDBloque, CPIRyCPDRbuscan) {
  const struct {
    uint8_t op, a;
    uint16_t bc, hl;
    int vueltas;
    uint16_t nuevohl, nuevobc;
    int f;
  } casos[] = {
      {0xB1, 0x01, 1, kFuente, 1, kFuente + 1, 0, 0x42},      // el primero y último: Z, P/V 0
      {0xB1, 0x03, 8, kFuente, 3, kFuente + 3, 5, 0x46},      // a la tercera, quedan 5
      {0xB1, 0x00, 4, kFuente, 4, kFuente + 4, 0, 0x92},      // no está: 0 - 4 da S y H
      {0xB9, 0x05, 8, kFuente + 7, 4, kFuente + 3, 4, 0x46},  // hacia atrás: 8 7 6 5
      {0xB9, 0x02, 8, kFuente + 7, 7, kFuente, 1, 0x46},
  };
  for (const auto& c : casos) {
    SCOPED_TRACE(testing::Message() << std::hex << "ED " << int{c.op} << " A=" << int{c.a});
    auto m = NuevaMaquina();
    ColocaSerie(*m, kFuente, 8);  // 1 2 3 4 5 6 7 8
    PonHL(m->cpu, c.hl);
    PonBC(m->cpu, c.bc);
    m->cpu.A = c.a;
    EjecutaPrograma(*m, kOrigen, {0xED, c.op});
    EXPECT_EQ(HL(m->cpu), c.nuevohl);
    EXPECT_EQ(BC(m->cpu), c.nuevobc);
    EXPECT_EQ(int{m->cpu.F}, c.f);
    EXPECT_EQ(m->cpu.tciclos, TciclosDeVueltas(c.vueltas));
    EXPECT_EQ(m->cpu.R, AvanceDeR(c.vueltas));
  }
}

// INIR e INDR con B = 0 leen el puerto 256 veces, cada una con el B de antes de descontarlo:
// con 'Z' pulsada los B pares eligen su semifila (0xFD) y los impares no (0xFF). Lo que cae en
// la ROM se pierde.
TEST(EDBloque, INIRyINDRconBceroLeen256Veces) {
  for (const auto& [op, paso] : {std::pair{0xB2, 1}, std::pair{0xBA, -1}}) {
    SCOPED_TRACE(testing::Message() << std::hex << "ED " << op);
    auto m = NuevaMaquina();
    m->limiterom = 0x4000;
    const uint16_t inicio = paso > 0 ? 0x3F80 : 0x407F;
    PonHL(m->cpu, inicio);
    PonBC(m->cpu, 0x00FE);
    m->teclado.pulsada['Z'] = true;
    EjecutaPrograma(*m, kOrigen, {0xED, static_cast<uint8_t>(op)});
    for (int i = 0; i < 256; ++i) {
      const auto a = static_cast<uint16_t>(inicio + paso * i);
      const int esperado = a < 0x4000 ? 0 : (i % 2 == 0 ? 0xFD : 0xFF);
      EXPECT_EQ(int{m->memoria[a]}, esperado) << "vuelta " << i;
    }
    EXPECT_EQ(m->memoria[0x4080], 0);
    EXPECT_EQ(m->memoria[0x3F7F], 0);
    EXPECT_EQ(HL(m->cpu), uint16_t(inicio + paso * 256));
    EXPECT_EQ(int{m->cpu.B}, 0);
    EXPECT_EQ(int{m->cpu.F}, 0x42);
    EXPECT_EQ(m->cpu.tciclos, TciclosDeVueltas(256));
  }
}

// OTIR y OTDR con B = 0 escriben 256 bytes, aquí en el puerto de consola.
TEST(EDBloque, OTIRyOTDRconBceroEscriben256Bytes) {
  for (const auto& [op, paso] : {std::pair{0xB3, 1}, std::pair{0xBB, -1}}) {
    SCOPED_TRACE(testing::Message() << std::hex << "ED " << op);
    auto m = NuevaMaquina();
    plataforma::SinVentana sinventana;
    m->plataforma = &sinventana;
    m->puertoconsola = 0x42;
    for (int i = 0; i < 256; ++i) m->memoria[kFuente + i] = static_cast<uint8_t>(i);
    PonHL(m->cpu, paso > 0 ? kFuente : kFuente + 255);
    PonBC(m->cpu, 0x0042);
    EjecutaPrograma(*m, kOrigen, {0xED, static_cast<uint8_t>(op)});
    ASSERT_EQ(sinventana.consola.size(), 256u);
    for (int i = 0; i < 256; ++i) {
      EXPECT_EQ(uint8_t(sinventana.consola[i]), paso > 0 ? i : 255 - i);
    }
    EXPECT_EQ(int{m->cpu.B}, 0);
    EXPECT_EQ(int{m->cpu.F}, 0x42);
    EXPECT_EQ(m->cpu.tciclos, TciclosDeVueltas(256));
  }
}

// Cada vuelta va al altavoz al gastarse: un OTIR que sube el nivel en sus primeros 20 bytes y
// lo baja en los 20 siguientes deja muestras altas y luego bajas, no sólo el nivel final.
TEST(EDBloque, OTIRfechaCadaVueltaEnElAltavoz) {
  auto m = NuevaMaquina();
  for (int i = 0; i < 40; ++i) m->memoria[kFuente + i] = i < 20 ? 0x10 : 0x00;
  PonHL(m->cpu, kFuente);
  PonBC(m->cpu, 0x28FE);
  EjecutaPrograma(*m, kOrigen, {0xED, 0xB3});
  ASSERT_EQ(m->cpu.tciclos, TciclosDeVueltas(40));  // 835: cinco muestras de 70000 / 441
  // La vuelta 20, la que baja el nivel, empieza en el T-estado 420, dentro de la muestra 2.
  EntregaSonidoCuadro(m->altavoz, m->plataforma);
  EXPECT_EQ(m->altavoz.muestras[0], kNivelAlto);
  EXPECT_EQ(m->altavoz.muestras[1], kNivelAlto);
  EXPECT_EQ(m->altavoz.muestras[2], kNivelBajo);
  EXPECT_EQ(m->altavoz.muestras[4], kNivelBajo);
}

// Ejecuta instrucciones hasta que PC llegue a fin; devuelve los fines de cuadro que pasaron.
int EjecutaHasta(Maquina& m, uint16_t fin) {
  int fines = 0;
  do {
    EjecutaInstruccion(m);
    fines += m.cpu.tciclos == 0;
  } while (m.cpu.PC != fin);
  return fines;
}

// LDIR con BC = 0 copia 65536 bytes: de la dirección siguiente a ella en adelante rellena la
// memoria entera con aquel byte (los suyos, en las últimas vueltas). Con las interrupciones
// cerradas se corta en cada uno de los 19 fines de cuadro, con PC en el prefijo, y se vuelve a
// leer; al acabar, la memoria, R y tciclos son los de una copia seguida.
TEST(EDBloque, LDIRconBCceroCopia65536Bytes) {
  auto m = NuevaMaquina();
  m->cpu.IFF = 0;
  m->cpu.IM = 1;
  m->cpu.R = 0;
  m->memoria[kOrigen + 2] = 0x77;
  PonHL(m->cpu, kOrigen + 2);
  PonDE(m->cpu, kOrigen + 3);
  PonBC(m->cpu, 0x0000);
  EjecutaPrograma(*m, kOrigen, {0xED, 0xB0});
  EXPECT_EQ(m->cpu.PC, kOrigen);  // cortada en el primer fin de cuadro
  EXPECT_EQ(EjecutaHasta(*m, kOrigen + 2), 18);
  int distintos = 0;
  for (uint8_t b : m->memoria) distintos += b != 0x77;
  EXPECT_EQ(distintos, 0);
  EXPECT_EQ(HL(m->cpu), kOrigen + 2);
  EXPECT_EQ(DE(m->cpu), kOrigen + 3);
  EXPECT_EQ(BC(m->cpu), 0x0000);
  // 3334 vueltas por cuadro: 19 cuadros y 2190 vueltas en el último.
  EXPECT_EQ(m->cpu.tciclos, TciclosDeVueltas(2190));
  EXPECT_EQ(m->cpu.R, AvanceDeR(65536));
}

// Un LDIR que agota el cuadro sin interrupciones se corta con los registros a medias, P/V = 1
// y PC en el prefijo; no apila nada, y leído de nuevo sigue en el cuadro siguiente.
TEST(EDBloque, LDIRsinInterrupcionesSeCortaEnElFinDeCuadroYSigue) {
  auto m = NuevaMaquina();
  m->cpu.IFF = 0;
  m->cpu.IM = 1;
  m->cpu.SP = 0xF000;
  m->cpu.R = 0;
  ColocaSerie(*m, kFuente, 4000);
  PonHL(m->cpu, kFuente);
  PonDE(m->cpu, kDestino);
  PonBC(m->cpu, 4000);
  EjecutaPrograma(*m, kOrigen, {0xED, 0xB0});
  EXPECT_EQ(BC(m->cpu), 4000 - 3334);
  EXPECT_EQ(DE(m->cpu), kDestino + 3334);
  EXPECT_EQ(int{m->cpu.F}, 0x04);
  EXPECT_EQ(m->cpu.tciclos, 0);
  EXPECT_EQ(m->cpu.R, uint8_t(5 * 3334));
  EXPECT_EQ(m->cpu.PC, kOrigen);
  EXPECT_EQ(m->cpu.SP, 0xF000);
  EXPECT_EQ(EjecutaHasta(*m, kOrigen + 2), 0);
  for (int i = 0; i < 4000; ++i) ASSERT_EQ(m->memoria[kDestino + i], uint8_t(i + 1)) << i;
  EXPECT_EQ(BC(m->cpu), 0);
  EXPECT_EQ(m->cpu.tciclos, TciclosDeVueltas(4000 - 3334));
  EXPECT_EQ(m->cpu.R, AvanceDeR(4000));
  EXPECT_EQ(m->cpu.SP, 0xF000);
}

// Con IFF = 1, en cualquier modo, el LDIR que agota el cuadro se corta: los registros dicen lo
// copiado, P/V = 1, la interrupción apila la dirección del prefijo ED y, a la vuelta de la
// rutina (un RET), la copia sigue con lo que queda, ahora con IFF = 0.
TEST(EDBloque, LDIRconInterrupcionesSeCortaYSigueTrasLaRutina) {
  const struct {
    uint8_t modo;
    uint16_t rutina;
  } casos[] = {{0, 0x0038}, {1, 0x0038}, {2, 0x340B}};
  for (const auto& c : casos) {
    SCOPED_TRACE(testing::Message() << "IM " << int{c.modo});
    auto m = NuevaMaquina();
    m->cpu.IM = c.modo;
    m->cpu.I = 0x33;
    Coloca(*m, 0x33FF, {0x0B, 0x34});
    Coloca(*m, c.rutina, {0xC9});  // RET
    m->cpu.SP = 0xF000;
    m->cpu.R = 0;
    m->cpu.tciclos = m->cpu.tciclosprevios = 69900;
    ColocaSerie(*m, kFuente, 0x100);
    PonHL(m->cpu, kFuente);
    PonDE(m->cpu, kDestino);
    PonBC(m->cpu, 0x100);
    EjecutaPrograma(*m, kOrigen, {0xED, 0xB0});
    // Cinco vueltas: 69900 + 5 × 21 = 70005.
    EXPECT_EQ(BC(m->cpu), 0x100 - 5);
    EXPECT_EQ(HL(m->cpu), kFuente + 5);
    EXPECT_EQ(DE(m->cpu), kDestino + 5);
    EXPECT_EQ(m->memoria[kDestino + 4], 5);
    EXPECT_EQ(m->memoria[kDestino + 5], 0);
    EXPECT_EQ(int{m->cpu.F}, 0x04);
    EXPECT_EQ(m->cpu.R, 25);
    EXPECT_EQ(m->cpu.tciclos, 0);
    EXPECT_EQ(m->cpu.tciclosprevios, 0);
    EXPECT_EQ(m->cpu.SP, 0xEFFE);
    EXPECT_EQ(z80::LeePalabra(*m, 0xEFFE), kOrigen);
    EXPECT_EQ(m->cpu.PC, c.rutina);
    EXPECT_EQ(m->cpu.IFF, 0);

    EjecutaInstruccion(*m);  // RET
    ASSERT_EQ(m->cpu.PC, kOrigen);
    EjecutaInstruccion(*m);  // el resto del LDIR
    for (int i = 0; i < 0x100; ++i) ASSERT_EQ(m->memoria[kDestino + i], uint8_t(i + 1)) << i;
    EXPECT_EQ(BC(m->cpu), 0);
    EXPECT_EQ(m->cpu.PC, kOrigen + 2);
  }
}

// CPIR que encuentra A en la vuelta que agota el cuadro acaba normalmente: la interrupción del
// fin de cuadro apila la dirección de la instrucción siguiente, no la del prefijo.
TEST(EDBloque, CPIRqueAciertaEnLaUltimaVueltaDelCuadroNoSeRepite) {
  auto m = NuevaMaquina();
  m->cpu.IM = 1;
  m->cpu.SP = 0xF000;
  m->cpu.tciclos = m->cpu.tciclosprevios = 69970;  // 69991 tras la primera, 70007 tras la segunda
  Coloca(*m, kFuente, {0x00, 0x42});
  m->cpu.A = 0x42;
  PonHL(m->cpu, kFuente);
  PonBC(m->cpu, 10);
  EjecutaPrograma(*m, kOrigen, {0xED, 0xB1});
  EXPECT_EQ(HL(m->cpu), kFuente + 2);
  EXPECT_EQ(BC(m->cpu), 8);
  EXPECT_EQ(int{m->cpu.F}, 0x46);
  EXPECT_EQ(m->cpu.tciclos, 0);
  EXPECT_EQ(z80::LeePalabra(*m, 0xEFFE), kOrigen + 2);
  EXPECT_EQ(m->cpu.PC, 0x0038);
}

}  // namespace
}  // namespace velmora::prueba
