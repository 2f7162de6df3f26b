// Los ficheros .tap y .tzx convertidos en señal, y los que no valen.
#include <gtest/gtest.h>

#include <string>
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

const Bytes kCabecera = {0x00, 0x03, 'd',  'a',  't',  'o',  's',  ' ',  ' ', ' ',
                         ' ',  ' ',  0x02, 0x00, 0x00, 0x80, 0x00, 0x80, 0x01};
const Bytes kDatos = {0xFF, 0x12, 0x34, 0x26};

Bytes Tap(const std::vector<Bytes>& bloques) { return ComponeTap(bloques); }

std::vector<TramoVisto> Normales(const std::vector<Bytes>& bloques, uint32_t pausa) {
  ConstructorSenal c;
  for (const Bytes& b : bloques) c.BloqueNormal(b, pausa);
  return Despliega(c.Toma());
}

TEST(Tap, CadaBloqueSuenaComoLosDeLaRomConUnSegundoDePausa) {
  CintaLeida cinta;
  std::string motivo;
  ASSERT_TRUE(LeeTap(Tap({kCabecera, kDatos}), cinta, motivo)) << motivo;
  EXPECT_EQ(Despliega(cinta.senal), Normales({kCabecera, kDatos}, 1000));
  EXPECT_EQ(cinta.tipocabecera, 3);
  EXPECT_EQ(OrdenDeCarga(cinta), "LOAD \"\" CODE");

  // Sin cabecera de la ROM (un cargador propio), LOAD "".
  ASSERT_TRUE(LeeTap(Tap({kDatos}), cinta, motivo)) << motivo;
  EXPECT_EQ(cinta.tipocabecera, -1);
  EXPECT_EQ(OrdenDeCarga(cinta), "LOAD \"\"");
}

TEST(Tap, LosQueNoValenSeRechazanConSuMotivoSinTocarLaCinta) {
  struct Caso {
    const char* que;
    Bytes bytes;
    const char* motivo;
  };
  const Bytes bien = Tap({kDatos});
  Bytes cortado = Tap({kCabecera, kDatos});
  cortado.pop_back();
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
  Bytes b = {0x10};
  Pon(b, pausa, 2);
  Pon(b, static_cast<uint32_t>(datos.size()), 2);
  b.insert(b.end(), datos.begin(), datos.end());
  return b;
}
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

struct CasoTzx {
  const char* que;
  Bytes bloque;
  std::function<void(ConstructorSenal&)> esperado;  // tras un pulso de 100 T
};

// Cada tipo de bloque, detrás de un pulso de 100 T (tono puro de un pulso), da su señal.
TEST(Tzx, CadaTipoDeBloqueDaSuSenal) {
  const TiemposBloque t = TiemposTurbo();
  Bytes directa = {0x15};
  Pon(directa, 79, 2);   // T por muestra
  Pon(directa, 0, 2);    // sin pausa
  directa.push_back(3);  // bits del último byte
  Pon(directa, 2, 3);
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
         c.Tramo(true, 0);
         for (int i = 0; i < 4; ++i) c.Pulso(700);
       }},
      {"0x21 y 0x22 grupo", {0x21, 3, 'u', 'n', 'o', 0x22}, [](ConstructorSenal&) {}},
      {"0x30 texto", {0x30, 2, 'h', 'i'}, [](ConstructorSenal&) {}},
      {"0x32 información", {0x32, 5, 0, 1, 0x00, 2, 'y', 'o'}, [](ConstructorSenal&) {}},
      {"0x5A unión", {0x5A, 'X', 'T', 'a', 'p', 'e', '!', 0x1A, 1, 20}, [](ConstructorSenal&) {}},
      {"0x33 máquina", {0x33, 1, 0, 1, 0}, [](ConstructorSenal&) {}},
      {"0x35 propia",
       {0x35, 'a', 'b', 'c', 'd', 'e', 'f', 'g', 'h', 'i', 'j', 2, 0, 0, 0, 7, 7},
       [](ConstructorSenal&) {}},
      {"desconocido, con su largo", {0x4B, 3, 0, 0, 0, 9, 9, 9}, [](ConstructorSenal&) {}},
  };
  for (const CasoTzx& caso : casos) {
    const Bytes bytes = Tzx({{0x12, 100, 0, 1, 0}, caso.bloque});
    CintaLeida cinta;
    std::string motivo;
    ASSERT_TRUE(LeeTzx(bytes, cinta, motivo)) << caso.que << ": " << motivo;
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
  version[8] = 2;
  Bytes cortado = Normal(kDatos, 100);
  cortado.pop_back();
  Bytes bucle = {0x24, 2, 0};
  Bytes sinbits = Turbo(TiemposTurbo(), 0, 0, kDatos);
  Bytes muchos = Turbo(TiemposTurbo(), 9, 0, kDatos);
  Bytes largo = Turbo(TiemposTurbo(), 8, 0, kDatos);
  largo[largo.size() - kDatos.size() - 1] = 1;  // dice 65.540 bytes
  Bytes enorme = {0x24, 0xFF, 0xFF};            // 65.535 vueltas de mucha guía
  Bytes tonazo = {0x12, 0x10, 0x00, 0xFF, 0xFF};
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
  };
  for (const Caso& caso : casos) {
    CintaLeida cinta;
    std::string motivo;
    EXPECT_FALSE(LeeTzx(caso.bytes, cinta, motivo)) << caso.que;
    EXPECT_NE(motivo.find(caso.motivo), std::string::npos) << caso.que << ": " << motivo;
    EXPECT_TRUE(cinta.senal.tramos.empty()) << caso.que;
  }
}

}  // namespace
}  // namespace velmora
