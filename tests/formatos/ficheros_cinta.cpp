// Los ficheros .tap y .tzx convertidos en señal, y los que no valen.
#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <utility>
#include <vector>

#include "cinta/apoyo_cinta.h"
#include "formatos/tap.h"
#include "formatos/tzx.h"

namespace velmora {
namespace {

using prueba::Despliega;
using prueba::Pon;
using prueba::TramoVisto;
using prueba::Tzx;
using Bytes = std::vector<uint8_t>;

// A 19-byte ROM header block. Its second byte is the type: 3 is what the tests expect in
// tipocabecera, and a later test sets it to 0 to get a program. The length field 0x02, 0x00 reads
// low byte first as 2, matching the two payload bytes of kDatos.
const Bytes kCabecera = {0x00, 0x03, 'd',  'a',  't',  'o',  's',  ' ',  ' ', ' ',
                         ' ',  ' ',  0x02, 0x00, 0x00, 0x80, 0x00, 0x80, 0x01};
// Four bytes counting the 0xFF in front and the byte at the end. That total of 4 is the size the
// truncated .tap case expects to see quoted in its message.
const Bytes kDatos = {0xFF, 0x12, 0x34, 0x26};

Bytes Tap(const std::vector<Bytes>& bloques) { return ComponeTap(bloques); }

// Builds the expected signal with the same ConstructorSenal the tests use elsewhere, every block
// with the same pause. Both sides of a comparison go through Despliega, so what is checked is that
// the reader asks for the same blocks, not the pulse timings inside BloqueNormal.
std::vector<TramoVisto> Normales(const std::vector<Bytes>& bloques, uint32_t pausa) {
  ConstructorSenal c;
  for (const Bytes& b : bloques) c.BloqueNormal(b, pausa);
  return Despliega(c.Toma());
}

// The .tap data given here holds no pause, so the 1000 ms expected after each block has to come
// from the reader itself.
TEST(Tap, CadaBloqueSuenaComoLosDeLaRomConUnSegundoDePausa) {
  CintaLeida cinta;
  std::string motivo;
  ASSERT_TRUE(LeeTap(Tap({kCabecera, kDatos}), cinta, motivo)) << motivo;
  EXPECT_EQ(Despliega(cinta.senal), Normales({kCabecera, kDatos}, 1000));
  EXPECT_EQ(cinta.tipocabecera, 3);
  EXPECT_EQ(OrdenDeCarga(cinta), "LOAD \"\" CODE");

  // Sin cabecera de la ROM (un cargador propio), LOAD "".
  ASSERT_TRUE(LeeTap(Tap({kDatos}), cinta, motivo)) << motivo;
  // The same cinta still holds type 3 from the first read, so getting -1 also proves that a
  // successful read replaces the earlier header type instead of keeping it.
  EXPECT_EQ(cinta.tipocabecera, -1);
  EXPECT_EQ(OrdenDeCarga(cinta), "LOAD \"\"");
}

// Each case first loads a good tape into cinta and then reads the bad one over it. A reader that
// wrote its result as it went, instead of at the end, would fail the comparison of tramos.
TEST(Tap, LosQueNoValenSeRechazanConSuMotivoSinTocarLaCinta) {
  struct Caso {
    const char* que;
    Bytes bytes;
    const char* motivo;
  };
  const Bytes bien = Tap({kDatos});
  // Only the last byte goes, so block 2 still declares 4 bytes but has 3 left. Block 1 is intact,
  // which is why the message must name the second.
  Bytes cortado = Tap({kCabecera, kDatos});
  cortado.pop_back();
  // Each .tap block starts with a two-byte length. Four zeros are therefore two blocks of length
  // 0, and in the third case the final 7 is half of a length, coming after a complete block of 4
  // bytes.
  const Caso casos[] = {
      {"vacío", {}, "no tiene ningún bloque"},
      {"sólo bloques vacíos", {0, 0, 0, 0}, "no tiene ningún bloque"},
      {"un byte de largo suelto", {4, 0, 1, 2, 3, 4, 7}, "falta su largo"},
      {"el último bloque se sale", cortado, "el bloque 2 dice medir 4 bytes"},
  };
  for (const Caso& caso : casos) {
    CintaLeida cinta;
    std::string motivo;
    ASSERT_TRUE(LeeTap(bien, cinta, motivo));
    const auto antes = cinta.senal.tramos;
    EXPECT_FALSE(LeeTap(caso.bytes, cinta, motivo)) << caso.que;
    EXPECT_NE(motivo.find(caso.motivo), std::string::npos) << caso.que << ": " << motivo;
    EXPECT_EQ(cinta.senal.tramos, antes) << caso.que;
  }
}

// Bloques de .tzx hechos a mano.
Bytes Normal(const Bytes& datos, uint32_t pausa) {
  // For kDatos and a pause of 500 the bytes are 10, F4 01, 04 00 and then the four data bytes:
  // type, pause in ms, length, contents.
  Bytes b = {0x10};
  Pon(b, pausa, 2);
  Pon(b, static_cast<uint32_t>(datos.size()), 2);
  b.insert(b.end(), datos.begin(), datos.end());
  return b;
}
// The order of the timings is the one the format lays down, with the count of guide pulses after
// the two bit lengths. Here the data length takes three bytes, right before the data; a rejection
// test finds its top byte by counting back from the end.
Bytes Turbo(const TiemposBloque& t, uint8_t bits, uint32_t pausa, const Bytes& datos) {
  Bytes b = {0x11};
  for (uint32_t v : {t.guia, t.sincro1, t.sincro2, t.cero, t.uno, t.pulsosguia}) Pon(b, v, 2);
  b.push_back(bits);
  Pon(b, pausa, 2);
  Pon(b, static_cast<uint32_t>(datos.size()), 3);
  b.insert(b.end(), datos.begin(), datos.end());
  return b;
}
Bytes Pausa(uint32_t ms) {
  Bytes b = {0x20};
  Pon(b, ms, 2);
  return b;
}

// The six values are all different, so if the reader swapped two fields the resulting signal would
// change and the test would notice.
TiemposBloque TiemposTurbo() {
  TiemposBloque t;
  t.guia = 1600;
  t.pulsosguia = 3000;
  t.sincro1 = 400;
  t.sincro2 = 450;
  t.cero = 500;
  t.uno = 1000;
  return t;
}

// One block, or several joined, and the calls that should give the same signal. The function gets
// a builder that already holds the opening pulse of 100 T, so it adds only what the block itself
// contributes.
struct CasoTzx {
  const char* que;
  Bytes bloque;  // uno o varios bloques
  std::function<void(ConstructorSenal&)> esperado;  // tras un pulso de 100 T
  // Options count from 1; 0 means that nobody has chosen, and the reader then takes the first.
  int eleccion = 0;
};

Bytes Tono(uint32_t largo, uint32_t pulsos) {
  Bytes b = {0x12};
  Pon(b, largo, 2);
  Pon(b, pulsos, 2);
  return b;
}

// Joins byte runs with nothing in between. It serves to fit several blocks into one case and also
// to add a closing block to a file that already has its signature.
Bytes Juntos(std::initializer_list<Bytes> bloques) {
  Bytes b;
  for (const Bytes& x : bloques) b.insert(b.end(), x.begin(), x.end());
  return b;
}

// Un salto (0x23) o un bloque de elegir (0x28) con sus opciones.
Bytes Salto(int16_t cuanto) {
  // The distance is counted from the jump block itself: 2 skips one block, 0 is the jump again and
  // -1 the block before it. Negative values travel in two's complement, so -1 is written as FF FF.
  Bytes b = {0x23};
  Pon(b, static_cast<uint16_t>(cuanto), 2);
  return b;
}
Bytes Elige(std::initializer_list<std::pair<int16_t, std::string>> opciones) {
  // The body is put together first because its size has to be written ahead of it. With the
  // options 1 «uno» and 2 «dos» it takes 1 + 2 × (2 + 1 + 3) = 13 bytes.
  Bytes c = {static_cast<uint8_t>(opciones.size())};
  for (const auto& [salto, texto] : opciones) {
    Pon(c, static_cast<uint16_t>(salto), 2);
    c.push_back(static_cast<uint8_t>(texto.size()));
    c.insert(c.end(), texto.begin(), texto.end());
  }
  Bytes b = {0x28};
  Pon(b, static_cast<uint32_t>(c.size()), 2);
  b.insert(b.end(), c.begin(), c.end());
  return b;
}

// Un bloque 0x19 sin guía con tres símbolos de un pulso que empiezan dejando el nivel,
// bajo y alto (el que lo cambia, en el de la ROM), y el flujo de símbolos dado.
Bytes GeneralizadoConNiveles(const Bytes& flujo, uint32_t simbolos) {
  Bytes c;
  Pon(c, 0, 2);  // sin pausa
  Pon(c, 0, 4);  // sin guía
  c.push_back(0);
  c.push_back(0);
  Pon(c, simbolos, 4);
  c.push_back(1);  // un pulso por símbolo
  c.push_back(3);  // tres símbolos: dos bits por símbolo
  for (uint32_t nivel = 0; nivel < 3; ++nivel) {
    // Symbol 0 leaves the level and lasts 200 T, symbol 1 goes low for 300 T and symbol 2 goes
    // high for 400 T. The different lengths show in the signal which symbol was used.
    c.push_back(static_cast<uint8_t>(nivel + 1));  // dejarlo, bajo, alto
    Pon(c, 100 * (nivel + 2), 2);
  }
  c.insert(c.end(), flujo.begin(), flujo.end());
  Bytes b = {0x19};
  Pon(b, static_cast<uint32_t>(c.size()), 4);
  b.insert(b.end(), c.begin(), c.end());
  return b;
}

Bytes CswCon(uint8_t compresion, uint32_t frecuencia, const Bytes& datos) {
  Bytes b = {0x18};
  // The 10 covers the fields between this length and the data: pause (2), frequency (3),
  // compression (1) and pulse count (4).
  Pon(b, static_cast<uint32_t>(10 + datos.size()), 4);
  Pon(b, 0, 2);
  Pon(b, frecuencia, 3);
  b.push_back(compresion);
  // The declared count of pulses is 1 whatever the data holds. The case with three pulses expects
  // all three, so the reader has to go by the data.
  Pon(b, 1, 4);
  b.insert(b.end(), datos.begin(), datos.end());
  return b;
}

// Cada tipo de bloque, detrás de un pulso de 100 T (tono puro de un pulso), da su señal.
TEST(Tzx, CadaTipoDeBloqueDaSuSenal) {
  const TiemposBloque t = TiemposTurbo();
  Bytes directa = {0x15};
  Pon(directa, 79, 2);   // T por muestra
  Pon(directa, 0, 2);    // sin pausa
  directa.push_back(3);  // bits del último byte
  Pon(directa, 2, 3);
  // F0 gives eight samples and A0 only its top three bits, 101, so there are 11 samples of 79 T:
  // four high, four low, then high, low, high.
  directa.insert(directa.end(), {0xF0, 0xA0});
  Bytes pulsos = {0x13, 3};
  for (uint32_t v : {300, 400, 500}) Pon(pulsos, v, 2);
  Bytes tono = {0x12};
  Pon(tono, 700, 2);
  Pon(tono, 4, 2);
  Bytes puros = {0x14};
  Pon(puros, 600, 2);
  Pon(puros, 1200, 2);
  puros.push_back(2);
  Pon(puros, 20, 2);
  Pon(puros, 2, 3);
  // Two bits of the last byte count, so the bits are 00000001 and 10. Each bit is two equal
  // pulses: seven zeros give 14 of 600 T, two ones give 4 of 1200 T and the final zero 2 of 600 T,
  // 20 in all.
  puros.insert(puros.end(), {0x01, 0x80});
  Bytes nivel = {0x2B};
  Pon(nivel, 1, 4);
  nivel.push_back(1);

  const std::vector<CasoTzx> casos = {
      {"0x10 normal", Normal(kDatos, 500),
       [](ConstructorSenal& c) { c.BloqueNormal(kDatos, 500); }},
      {"0x11 turbo", Turbo(t, 5, 0, kDatos),
       [&](ConstructorSenal& c) { c.BloqueCompleto(kDatos, t, 5, 0); }},
      {"0x12 tono", tono,
       [](ConstructorSenal& c) {
         for (int i = 0; i < 4; ++i) c.Pulso(700);
       }},
      {"0x13 pulsos", pulsos,
       [](ConstructorSenal& c) {
         c.Pulso(300);
         c.Pulso(400);
         c.Pulso(500);
       }},
      {"0x14 datos puros", puros,
       [](ConstructorSenal& c) {
         for (uint32_t d : {600, 600, 600, 600, 600,  600,  600,  600,  600, 600,
                            600, 600, 600, 600, 1200, 1200, 1200, 1200, 600, 600}) {
           c.Pulso(d);
         }
         c.Pausa(20);
       }},
      {"0x15 grabación directa", directa,
       [](ConstructorSenal& c) {
         for (bool n : {true, true, true, true, false, false, false, false, true, false, true}) {
           c.Tramo(n, 79);
         }
       }},
      {"0x20 pausa", Pausa(30), [](ConstructorSenal& c) { c.Pausa(30); }},
      {"0x20 de 0: parada", Pausa(0), [](ConstructorSenal& c) { c.Parada(); }},
      {"0x2A parada en el 48K", {0x2A, 0, 0, 0, 0}, [](ConstructorSenal& c) { c.Parada(); }},
      {"0x2B nivel alto y luego un pulso",
       [&] {
         Bytes b = nivel;
         b.insert(b.end(), tono.begin(), tono.end());
         return b;
       }(),
       [](ConstructorSenal& c) {
         // Setting the level takes no time, so it is expected as a stretch of 0 T. The tone behind
         // it makes the level count for something, since its pulses start from there.
         c.Tramo(true, 0);
         for (int i = 0; i < 4; ++i) c.Pulso(700);
       }},
      {"0x21 y 0x22 grupo", {0x21, 3, 'u', 'n', 'o', 0x22}, [](ConstructorSenal&) {}},
      {"0x30 texto", {0x30, 2, 'h', 'i'}, [](ConstructorSenal&) {}},
      {"0x32 información", {0x32, 5, 0, 1, 0x00, 2, 'y', 'o'}, [](ConstructorSenal&) {}},
      {"0x5A unión", {0x5A, 'X', 'T', 'a', 'p', 'e', '!', 0x1A, 1, 20}, [](ConstructorSenal&) {}},
      {"0x33 máquina", {0x33, 1, 0, 1, 0}, [](ConstructorSenal&) {}},
      {"0x35 propia (16 letras de nombre)",
       {0x35, 'a', 'b', 'c', 'd', 'e', 'f', 'g', 'h', 'i', 'j', 'k', 'l', 'm', 'n', 'o', 'p', 2,
        0, 0, 0, 7, 7},
       [](ConstructorSenal&) {}},
      // Una grabación CSW a 3,5 MHz: cada muestra, un T-estado; 70.000 no cabe en un byte.
      {"0x18 CSW en RLE", prueba::BloqueCsw({300, 400, 70000}, 3'500'000, false, 0),
       [](ConstructorSenal& c) {
         for (uint32_t d : {300, 400, 70000}) c.Pulso(d);
       }},
#ifdef VELMORA_PRUEBAS_CON_ZLIB
      {"0x18 CSW en Z-RLE", prueba::BloqueCsw({300, 400, 70000}, 3'500'000, true, 20),
       [](ConstructorSenal& c) {
         for (uint32_t d : {300, 400, 70000}) c.Pulso(d);
         c.Pausa(20);
       }},
#endif
      // A 44,1 kHz una muestra son 79,36 T: lo que sobra de cada pulso pasa al siguiente.
      {"0x18 CSW sin perder lo que sobra", CswCon(1, 44100, {1, 1, 1}),
       [](ConstructorSenal& c) {
         // One sample is 3,500,000 / 44,100 = 79.365 T, so the pulses end at 79.365, 158.73 and
         // 238.095 T. Dropping the fraction of each running total leaves 79, 158 and 238, whose
         // differences are 79, 79 and 80. Rounding each pulse alone would give 79 three times.
         for (uint32_t d : {79, 79, 80}) c.Pulso(d);
       }},
      {"0x19 con los tiempos de la ROM", prueba::BloqueGeneralizado(kDatos, 500),
       [](ConstructorSenal& c) { c.BloqueNormal(kDatos, 500); }},
      // Los símbolos 0 (dejar), 1 (bajo), 2 (alto) y 0: 00 01 10 00.
      {"0x19 con cada nivel de partida", GeneralizadoConNiveles({0x18}, 4),
       [](ConstructorSenal& c) {
         c.Tramo(true, 200);
         c.Tramo(false, 300);
         c.Tramo(true, 400);
         // Symbol 0 again, but now after symbol 2, so it stays high because that is the level it
         // finds.
         c.Tramo(true, 200);
       }},
      {"0x23 salta un bloque", Juntos({Salto(2), Tono(700, 4), Tono(800, 2)}),
       [](ConstructorSenal& c) { c.Pulsos(800, 2); }},
      // Bloques: 2 llama a 4 y a 6, 3 salta al final; 5 y 7 vuelven.
      {"0x26 y 0x27 llamadas",
       Juntos({{0x26, 2, 0, 2, 0, 4, 0}, Salto(5), Tono(700, 1), {0x27}, Tono(800, 1), {0x27}}),
       [](ConstructorSenal& c) {
         // The 100 T pulse is block 1, so the calls in block 2 with distances 2 and 4 reach blocks
         // 4 and 6. After the second return, block 3 jumps 5 ahead to 8, one past the last block:
         // that counts as the end of the tape, not as a jump outside it.
         c.Pulso(700);
         c.Pulso(800);
       }},
      {"0x28 sin elegir, la primera",
       Juntos({Elige({{1, "uno"}, {2, "dos"}}), Tono(700, 1), Tono(800, 1)}),
       [](ConstructorSenal& c) {
         // Choosing only moves the reading point. The first option leads to the very next block,
         // and from there the reading runs on through the second tone too.
         c.Pulso(700);
         c.Pulso(800);
       }},
      {"0x28 eligiendo la segunda",
       Juntos({Elige({{1, "uno"}, {2, "dos"}}), Tono(700, 1), Tono(800, 1)}),
       [](ConstructorSenal& c) { c.Pulso(800); }, 2},
      {"desconocido, con su largo", {0x4B, 3, 0, 0, 0, 9, 9, 9}, [](ConstructorSenal&) {}},
  };
  for (const CasoTzx& caso : casos) {
    // The pulse in front gives each block a previous level to start from. It also lets the blocks
    // that make no sound be tested, since a tape with nothing but text is rejected for having
    // nothing to load.
    const Bytes bytes = Tzx({{0x12, 100, 0, 1, 0}, caso.bloque});
    CintaLeida cinta;
    std::string motivo;
    ComoLeerCinta como;
    como.eleccion = caso.eleccion;
    ASSERT_TRUE(LeeTzx(bytes, cinta, motivo, como)) << caso.que << ": " << motivo;
    ConstructorSenal c;
    c.Pulso(100);
    caso.esperado(c);
    EXPECT_EQ(Despliega(cinta.senal), Despliega(c.Toma())) << caso.que;
  }
}

TEST(Tzx, ElBucleRepiteSusBloquesYLaCabeceraDiceLaOrden) {
  Bytes bucle = {0x24};
  Pon(bucle, 3, 2);
  Bytes tono = {0x12};
  Pon(tono, 700, 2);
  Pon(tono, 2, 2);
  Bytes cabecera = kCabecera;
  cabecera[1] = 0;  // un programa
  // The tone after 0x25 must sound once, which shows that the loop repeats only what lies between
  // its two marks. The header before 0x24 is not repeated either.
  const Bytes bytes = Tzx({Normal(cabecera, 0), bucle, tono, Pausa(1), {0x25}, tono});
  CintaLeida cinta;
  std::string motivo;
  ASSERT_TRUE(LeeTzx(bytes, cinta, motivo)) << motivo;
  ConstructorSenal c;
  c.BloqueNormal(cabecera, 0);
  for (int vuelta = 0; vuelta < 3; ++vuelta) {
    c.Pulso(700);
    c.Pulso(700);
    c.Pausa(1);
  }
  c.Pulso(700);
  c.Pulso(700);
  EXPECT_EQ(Despliega(cinta.senal), Despliega(c.Toma()));
  EXPECT_EQ(cinta.tipocabecera, 0);
  EXPECT_EQ(OrdenDeCarga(cinta), "LOAD \"\"");
}

TEST(Tzx, LosQueNoValenSeRechazanConSuMotivo) {
  struct Caso {
    const char* que;
    Bytes bytes;
    const char* motivo;
  };
  Bytes firma = Tzx({Pausa(10)});
  firma[1] = 'Y';
  Bytes version = Tzx({Pausa(10)});
  // Byte 8 is the major version, after the seven letters of the signature and the 0x1A. The minor
  // one stays at 20, hence «2.20» in the expected message.
  version[8] = 2;
  Bytes cortado = Normal(kDatos, 100);
  cortado.pop_back();
  Bytes bucle = {0x24, 2, 0};
  Bytes sinbits = Turbo(TiemposTurbo(), 0, 0, kDatos);
  Bytes muchos = Turbo(TiemposTurbo(), 9, 0, kDatos);
  Bytes largo = Turbo(TiemposTurbo(), 8, 0, kDatos);
  // The length 04 00 00 becomes 04 00 01, that is 65,536 + 4. A reader that used only the two low
  // bytes would see 4 and accept the block.
  largo[largo.size() - kDatos.size() - 1] = 1;  // dice 65.540 bytes
  Bytes enorme = {0x24, 0xFF, 0xFF};            // 65.535 vueltas de mucha guía
  // Each tone is 65,535 pulses of 16 T. Four of them repeated 65,535 times would be some 17,000
  // million pulses out of a handful of bytes, so the reader has to stop on a limit and not on
  // running out of file.
  Bytes tonazo = {0x12, 0x10, 0x00, 0xFF, 0xFF};
  // The expected texts are fragments, looked up with find. Where one names a block, the number
  // counts from 1 and includes those that make no sound. Among the less obvious cases, 0xC0 starts
  // with the bits 11, symbol 3, when the table stops at 2.
  const Caso casos[] = {
      {"firma", firma, "no empieza por la firma"},
      {"corto", {'Z', 'X', 'T'}, "no empieza por la firma"},
      {"versión 2", version, "versión 2.20"},
      {"bloque cortado", Tzx({Pausa(10), cortado}), "el bloque 2 (0x10) se sale del fichero"},
      {"largo de 24 bits que se sale", Tzx({largo}), "el bloque 1 (0x11) se sale"},
      {"sólo el tipo", Tzx({{0x13}}), "(0x13) se sale"},
      {"pulsos que faltan", Tzx({{0x13, 2, 1, 0}}), "(0x13) se sale"},
      {"bucle dentro de otro", Tzx({bucle, bucle, {0x25}}), "bucle dentro de otro"},
      {"0 bits del último byte", Tzx({sinbits}), "usa 0 bits"},
      {"9 bits del último byte", Tzx({muchos}), "usa 9 bits"},
      {"sólo texto", Tzx({{0x30, 2, 'h', 'i'}}), "no tiene nada que cargar"},
      {"desconocido que se sale", Tzx({{0x4B, 9, 0, 0, 0, 1}}), "(0x4B) se sale"},
      {"un bucle sin fin de tono", Tzx({enorme, tonazo, tonazo, tonazo, tonazo, {0x25}}),
       "demasiado larga"},
      {"un salto a sí mismo", Tzx({Tono(700, 1), Salto(0)}), "(0x23) salta a sí mismo"},
      {"un salto fuera", Tzx({Tono(700, 1), Salto(5)}), "salta fuera de la cinta"},
      {"un salto atrás sin fin", Tzx({Tono(700, 1), Salto(-1)}), "demasiado larga"},
      {"saltos atrás sin fin y sin señal", Tzx({Tono(700, 1), {0x22}, Salto(-1)}),
       "demasiado larga"},
      {"una llamada dentro de otra",
       Tzx({Tono(700, 1), {0x26, 1, 0, 1, 0}, {0x26, 1, 0, 1, 0}, {0x27}}),
       "(0x26) llama a otros bloques desde dentro de una llamada"},
      {"0x19 con un símbolo que no está", Tzx({GeneralizadoConNiveles({0xC0}, 1)}),
       "usa el símbolo 3 y su tabla sólo tiene 3"},
      {"0x19 con un flujo que no cabe", Tzx({GeneralizadoConNiveles({}, 4)}),
       "tablas o datos que no caben"},
      {"0x18 con otra compresión", Tzx({CswCon(3, 44100, {1})}), "usa la compresión 3"},
      {"0x18 a 0 Hz", Tzx({CswCon(1, 0, {1})}), "0 Hz"},
      {"0x18 con un largo a medias", Tzx({CswCon(1, 44100, {1, 0, 5, 0})}),
       "acaba a mitad del largo de un pulso"},
#ifdef VELMORA_PRUEBAS_CON_ZLIB
      {"0x18 con zlib roto", Tzx({CswCon(2, 44100, {0x78, 0x9C, 0xFF, 0xFF, 0xFF})}),
       "zlib no los entiende"},
      {"0x18 con zlib cortado", Tzx({[] {
         Bytes b = prueba::BloqueCsw(std::vector<uint32_t>(500, 800), 44100, true, 0);
         b.resize(b.size() - 4);
         // The declared length, whose low byte is b[1], drops by the same 4 bytes that were cut.
         // Otherwise the block would run past the end of the file and be rejected for that before
         // its compressed data was looked at.
         b[1] -= 4;
         return b;
       }()}),
       "acaban a medias"},
#else
      {"0x18 en Z-RLE sin zlib", Tzx({CswCon(2, 44100, {0x78, 0x9C, 0xFF, 0xFF, 0xFF})}),
       "aquí no se pueden descomprimir (falta zlib)"},
#endif
      {"demasiados bloques", [] {
         Bytes b = Tzx({});
         // 0x22 is a block of a single byte, so this adds 1,048,577 blocks, one over the limit.
         b.resize(b.size() + (size_t{1} << 20) + 1, 0x22);
         return b;
       }(),
       "tiene más de 1.048.576 bloques"},
  };
  for (const Caso& caso : casos) {
    CintaLeida cinta;
    std::string motivo;
    EXPECT_FALSE(LeeTzx(caso.bytes, cinta, motivo)) << caso.que;
    EXPECT_NE(motivo.find(caso.motivo), std::string::npos) << caso.que << ": " << motivo;
    EXPECT_TRUE(cinta.senal.tramos.empty()) << caso.que;
  }
}

TEST(Tzx, ElegirMasAllaDeLasOpcionesSeRechazaYLasOpcionesSeListan) {
  const Bytes bytes = Tzx({Elige({{1, "Cara A"}, {2, "Cara B"}}), Tono(700, 1), Tono(800, 1)});
  // The options are obtained from the bytes alone, without a previous LeeTzx, so they can be
  // offered before deciding what to put in eleccion.
  EXPECT_EQ(OpcionesDeEleccion(bytes), (std::vector<std::string>{"Cara A", "Cara B"}));
  EXPECT_TRUE(OpcionesDeEleccion(Tzx({Tono(700, 1)})).empty());
  CintaLeida cinta;
  std::string motivo;
  ComoLeerCinta como;
  como.eleccion = 3;
  EXPECT_FALSE(LeeTzx(bytes, cinta, motivo, como));
  EXPECT_NE(motivo.find("el bloque 1 (0x28) ofrece 2 opciones, y se pidió la 3"),
            std::string::npos)
      << motivo;
}

// Lo que no suena se nombra en una nota, una vez por bloque aunque un bucle pase varias veces,
// y como mucho kNotasDeCinta (las demás, contadas).
TEST(Tzx, CadaBloqueQueSeSaltaQuedaEnUnaNota) {
  // After the type come 16 characters of name, padded with spaces, a four-byte length and the
  // contents. The note shows the name without its padding.
  const Bytes propia = {0x35, 'P', 'O', 'K', 'E', 's', ' ', ' ', ' ', ' ', ' ', ' ', ' ', ' ',
                        ' ', ' ', ' ', 3, 0, 0, 0, 1, 2, 3};
  // The 2 counts entries of three bytes each: kind of hardware, which one, and how the tape gets
  // on with it. The expected note reads the first as being for the 128K and the second as not
  // working on the 48K, yet the tape still loads.
  const Bytes solo128 = {0x33, 2, 0, 0x03, 0x00, 0, 0x01, 0x03};
  const Bytes kempston = {0x33, 2, 0, 0x01, 0x00, 4, 0x00, 0x01};
  // The unknown block 0x4B is number 6 and sits inside a loop of three passes, but must leave one
  // note. The loop marks, 5 and 7, use up numbers too, which is why the next note is for block 8.
  const Bytes bytes =
      Tzx({Tono(700, 1), propia, solo128, kempston, {0x24, 3, 0}, {0x4B, 1, 0, 0, 0, 9}, {0x25},
           {0x40, 0, 1, 0, 0, 7}, Elige({{1, "Todo"}}), Tono(800, 1), Elige({{1, "A"}, {2, "B"}}),
           Tono(900, 1)});
  CintaLeida cinta;
  std::string motivo;
  ASSERT_TRUE(LeeTzx(bytes, cinta, motivo)) << motivo;
  const std::vector<std::string> esperadas = {
      "El bloque 2 (0x35) es información propia («POKEs», 3 bytes): no suena y se salta.",
      "El bloque 3 (0x33) dice que no funciona en el ZX Spectrum 48K; dice que es para el ZX "
      "Spectrum 128K.",
      "El bloque 4 (0x33) dice que se juega con la palanca Kempston.",
      "El bloque 6 (0x4B) es de un tipo que no se conoce: se salta.",
      "El bloque 8 (0x40) lleva una instantánea dentro: se salta.",
      "El bloque 9 (0x28) ofrece una opción, «Todo»: se sigue.",
      "El bloque 11 (0x28) ofrece 2 opciones: se sigue la 1, «A».",
  };
  EXPECT_EQ(LineasDeNotas(cinta), esperadas);

  Bytes muchas = Tzx({Tono(700, 1)});
  for (int i = 0; i < 14; ++i) muchas.insert(muchas.end(), {0x4B, 0, 0, 0, 0});
  // cinta arrives with the seven notes of the previous tape. The 14 new ones end up as 10 kept and
  // «4 más», so the old ones must have been dropped.
  ASSERT_TRUE(LeeTzx(muchas, cinta, motivo)) << motivo;
  const std::vector<std::string> lineas = LineasDeNotas(cinta);
  ASSERT_EQ(lineas.size(), kNotasDeCinta + 1);
  EXPECT_EQ(lineas.back(), "Y 4 notas más.");
}

// Cintas que antes costaban minutos de trabajo sin guardar nada: bucles de pulsos de duración
// 0, de datos con tiempos 0, de muestras de 1 T, de textos. Ahora los pulsos de 0 no cuestan
// nada por repetición y el trabajo entero tiene tope, así que cada una se lee (o se rechaza
// con su motivo) en una fracción de segundo. El plazo de aquí es una comprobación de vida
// holgada (la compilación con sanitizadores va unas veinte veces más despacio, y la máquina
// puede estar cargada), no una medida: ésa, en bench/banco_periferia.
TEST(Tzx, NingunaCintaDaTrabajoSinFin) {
  const Bytes bucle = {0x24, 0xFF, 0xFF};
  Bytes ceros = {0x13, 255};
  ceros.resize(2 + 2 * 255, 0);
  Bytes puros = {0x14};
  Pon(puros, 855, 2);
  // The time for a 1 bit is 0 and the data is all 0xFF, so none of the 4096 bytes adds any
  // duration, while the 855 T of the 0 bit is never used.
  Pon(puros, 0, 2);
  puros.push_back(8);
  Pon(puros, 0, 2);
  Pon(puros, 4096, 3);
  puros.resize(puros.size() + 4096, 0xFF);
  Bytes muestras = {0x15};
  Pon(muestras, 1, 2);
  Pon(muestras, 0, 2);
  muestras.push_back(8);
  Pon(muestras, 60000, 3);
  muestras.resize(muestras.size() + 60000, 0);
  // These three start with the signature and an open loop; their 0x25 is added further down, when
  // the list of cases is made.
  Bytes tonos = Tzx({bucle}), pulsos = Tzx({bucle}), textos = Tzx({bucle});
  for (int i = 0; i < 100; ++i) {
    // A hundred tones of 65,535 pulses, repeated 65,535 times, come to more than 400,000 million
    // pulses that last nothing. Going through them one by one would never meet a limit based on
    // the length of the signal.
    const Bytes t = Tono(0, 65535);
    tonos.insert(tonos.end(), t.begin(), t.end());
  }
  for (int i = 0; i < 200; ++i) pulsos.insert(pulsos.end(), ceros.begin(), ceros.end());
  for (int i = 0; i < 20000; ++i) textos.insert(textos.end(), {0x30, 1, 'A'});
  const std::pair<const char*, Bytes> casos[] = {
      {"tonos de 0 (el de 521 bytes: 104 s)", Juntos({tonos, {0x25}})},
      {"pulsos de 0", Juntos({pulsos, {0x25}})},
      {"datos puros con un tiempo 0", Tzx({bucle, puros, {0x25}})},
      {"muestras de 1 T", Tzx({bucle, muestras, {0x25}})},
      {"textos", Juntos({textos, {0x25}})},
  };
  const auto antes = std::chrono::steady_clock::now();
  for (const auto& [que, bytes] : casos) {
    CintaLeida cinta;
    std::string motivo;
    // Being read is as valid as being rejected; what matters is that it ends. If it is rejected,
    // the reason must be one of the two expected here.
    if (!LeeTzx(bytes, cinta, motivo)) {
      // Si se pasa, dice en qué bloque: «la cinta es demasiado larga: …; se pasa en el
      // bloque 2 (0x13)».
      EXPECT_TRUE((motivo.starts_with("la cinta es demasiado larga: ") &&
                   motivo.find("; se pasa en el bloque ") != std::string::npos) ||
                  motivo == "la cinta no tiene nada que cargar")
          << que << ": " << motivo;
    }
  }
  EXPECT_LT(std::chrono::steady_clock::now() - antes, std::chrono::seconds(60));
}

// Quien lee puede dejarlo a medias (una señal que pide acabar): se para en la siguiente
// pregunta, y no queda nada.
TEST(Tzx, LaLecturaSeDejaCuandoQuienLeeLoPide) {
  Bytes tonos = Tzx({{0x24, 0xFF, 0xFF}});
  for (int i = 0; i < 100; ++i) {
    const Bytes t = Tono(0, 65535);
    tonos.insert(tonos.end(), t.begin(), t.end());
  }
  tonos.push_back(0x25);
  int preguntas = 0;
  ComoLeerCinta como;
  // Answers yes twice and no the third time. Ending with exactly three questions proves both that
  // the reader asks again while inside the loop and that it does not go on asking after a no.
  como.sigue = [&] { return ++preguntas < 3; };
  CintaLeida cinta;
  std::string motivo;
  EXPECT_FALSE(LeeTzx(tonos, cinta, motivo, como));
  EXPECT_EQ(motivo, "se ha dejado de leer");
  EXPECT_EQ(preguntas, 3);
}

}  // namespace
}  // namespace velmora
