// Los puertos del modelo exacto: la ULA en todo puerto con el bit 0 a 0, la Kempston, el bus
// flotante en los demás, el bit 6 de las placas issue 3 y cada efecto en el T de su dato.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>

#include "apoyo/maquina_de_prueba.h"
#include "formatos/constructor_senal.h"
#include "maquina/puertos.h"
#include "platform/sin_ventana.h"

namespace velmora {
namespace {

struct Exacta {
  std::unique_ptr<Maquina> m = prueba::NuevaMaquina();
  plataforma::SinVentana plataforma;
  Exacta() {
    PonModelo(*m, Modelo::Exacto48);
    m->plataforma = &plataforma;
  }
};

constexpr int32_t kBorde = 1000;  // un T del borde de arriba: nadie espera ni lee la pantalla

TEST(PuertosExactos, LaULAContestaATodoPuertoConElBit0A0) {
  Exacta e;
  Maquina& m = *e.m;
  m.teclado.pulsada['A'] = true;            // semifila 1 (byte alto 0xFD), bit 0
  EscribePuertoExacto(m, 0x00FE, 0x10, kBorde);  // el bit 4 alto: el bit 6 se lee a 1
  for (uint16_t puerto : {0xFDFE, 0xFDFC, 0xFD00, 0xFD7E, 0xFD02}) {
    EXPECT_EQ(LeePuertoExacto(m, puerto, kBorde), 0xFE) << std::hex << puerto;
  }
  EXPECT_EQ(LeePuertoExacto(m, 0xFEFE, kBorde), 0xFF);  // otra semifila
  EXPECT_EQ(LeePuertoExacto(m, 0x00FE, kBorde), 0xFE);  // todas

  struct Escritura {
    uint16_t puerto;
    uint8_t valor;
    uint8_t borde, nivel;
  };
  const Escritura escrituras[] = {
      {0x00FE, 0x12, 2, kNivelAlto}, {0x00FC, 0x03, 3, kNivelBajo}, {0x7F00, 0x14, 4, kNivelAlto},
      {0x00FF, 0x05, 4, kNivelAlto},  // bit 0 a 1: la ULA no lo oye
      {0x7FFD, 0x06, 4, kNivelAlto},
  };
  for (const Escritura& w : escrituras) {
    EscribePuertoExacto(m, w.puerto, w.valor, kBorde);
    EXPECT_EQ(m.colorborde, w.borde) << std::hex << w.puerto;
    EXPECT_EQ(m.altavoz.nivelaltavoz, w.nivel) << std::hex << w.puerto;
  }
}

TEST(PuertosExactos, LaKempstonYElBusFlotanteEnLosDemas) {
  Exacta e;
  Maquina& m = *e.m;
  m.teclado.kempston = kKempstonFuego | kKempstonArriba;
  m.memoria[0x4000] = 0x3C;
  m.memoria[0x5800] = 0x47;
  EXPECT_EQ(LeePuertoExacto(m, 0x001F, kBorde), 0x18);
  EXPECT_EQ(LeePuertoExacto(m, 0xFF1F, 14335), 0x18);
  // Un puerto libre: 4 T sin esperas, y el dato se lee en el último, el T 14.338 o el 14.339.
  for (uint16_t puerto : {0x00FF, 0x0001, 0xFFFF, 0x3F3B}) {
    EXPECT_EQ(LeePuertoExacto(m, puerto, kBorde), 0xFF) << std::hex << puerto;
    EXPECT_EQ(LeePuertoExacto(m, puerto, 14335), 0x3C) << std::hex << puerto;
    EXPECT_EQ(LeePuertoExacto(m, puerto, 14336), 0x47) << std::hex << puerto;
  }
  // Con el byte alto contenido, cuatro veces C:1. Desde 14.332: 1, 1, 1, 6 + 1: el dato, en
  // 14.341, el atributo de la columna 1. Desde 14.335: 6 + 1, 1, 6 + 1, 1: en 14.350, descanso.
  m.memoria[0x5801] = 0x21;
  EXPECT_EQ(LeePuertoExacto(m, 0x40FF, 14332), 0x21);
  EXPECT_EQ(LeePuertoExacto(m, 0x40FF, 14335), 0xFF);
}

TEST(PuertosExactos, SinCintaSonandoElBit6SigueAlBit4Escrito) {
  Exacta e;
  Maquina& m = *e.m;
  EscribePuertoExacto(m, 0x00FE, 0x07, kBorde);
  EXPECT_EQ(LeePuertoExacto(m, 0x7FFE, kBorde), 0xBF);
  EscribePuertoExacto(m, 0x00FE, 0x17, kBorde);
  EXPECT_EQ(LeePuertoExacto(m, 0x7FFE, kBorde), 0xFF);
  EscribePuertoExacto(m, 0x00FE, 0x0F, kBorde);  // MIC no cuenta
  EXPECT_EQ(LeePuertoExacto(m, 0x7FFE, kBorde), 0xBF);

  // Con una cinta sonando manda ella: 20.000 T alta y 20.000 baja, y se acaba.
  ConstructorSenal senal;
  senal.Tramo(true, 20000);
  senal.Tramo(false, 20000);
  PonCinta(m.cinta.pletina, senal.Toma());
  EXPECT_EQ(LeePuertoExacto(m, 0x7FFE, kBorde), 0xBF);  // puesta y parada: como sin cinta
  int32_t t = 2000;
  for (int i = 0; i < kLecturasDeCargador; ++i, t += 50) LeePuertoExacto(m, 0x7FFE, t);
  ASSERT_TRUE(m.cinta.pletina.enmarcha);
  EXPECT_EQ(LeePuertoExacto(m, 0x7FFE, t), 0xFF);  // alta, aunque el bit 4 está a 0
  EscribePuertoExacto(m, 0x00FE, 0x10, t);
  for (; t < 2000 + 30000; t += 50) LeePuertoExacto(m, 0x7FFE, t);
  EXPECT_EQ(LeePuertoExacto(m, 0x7FFE, t), 0xBF);  // baja, aunque el bit 4 está a 1
  for (; t < 2000 + 45000; t += 50) LeePuertoExacto(m, 0x7FFE, t);
  EXPECT_FALSE(m.cinta.pletina.enmarcha);  // acabada: otra vez el bit 4
  EXPECT_EQ(LeePuertoExacto(m, 0x7FFE, t), 0xFF);
}

TEST(PuertosExactos, BordeAltavozYMicEnElTDelDato) {
  struct Caso {
    const char* que;
    uint16_t puerto;
    int32_t t, dato;
  };
  const Caso casos[] = {
      {"en el borde, 4 T", 0x00FE, kBorde, kBorde + 3},
      {"la ULA espera 6 T en el primero contenido", 0x00FE, 14335 - 1, 14335 - 1 + 9},
      {"con el byte alto contenido", 0x40FE, 14335, 14335 + 9},
  };
  for (const Caso& c : casos) {
    Exacta e;
    Maquina& m = *e.m;
    m.cinta.cuadro = 3;
    EscribePuertoExacto(m, c.puerto, 0x0A, c.t);  // borde rojo, MIC alto
    ASSERT_EQ(m.borde.cambios, 1) << c.que;
    EXPECT_EQ(m.borde.cambio[0].t, c.dato) << c.que;
    EXPECT_EQ(m.cinta.grabadora.ultimoflanco, 3 * 69888 + c.dato) << c.que;
  }
  // El altavoz: la muestra 1 empieza en el T 158,5 de un cuadro de 69.888 T.
  for (const auto& [t, primeraalta] : {std::pair{155, 0}, std::pair{156, 1}}) {
    Exacta e;
    e.m->altavoz.sonidoactivo = true;
    EscribePuertoExacto(*e.m, 0x00FE, 0x10, t);  // el dato en t + 3
    EntregaSonidoCuadro(e.m->altavoz, e.m->plataforma);
    const auto& sonido = e.plataforma.sonido;
    ASSERT_EQ(sonido.size(), size_t{kMuestrasPorCuadro});
    EXPECT_EQ(std::find(sonido.begin(), sonido.end(), kNivelAlto) - sonido.begin(), primeraalta);
  }
}

}  // namespace
}  // namespace velmora
