// El salto por el código de operación a un ejecutor hecho para ese código: cada caso del switch
// llama a la plantilla con el código fijo, así que los campos del código (registro, operación,
// condición) se conocen al compilar y el cuerpo queda en su instrucción sola.
//   switch (codigo) { VELMORA_CASOS_256(CASO) }
// con CASO(n) el caso del código n, por ejemplo: case n: Ejecuta<n>(m); break;
#pragma once

#define VELMORA_CASOS_4(CASO, n) CASO((n)) CASO((n) + 1) CASO((n) + 2) CASO((n) + 3)
#define VELMORA_CASOS_16(CASO, n)                                                      \
  VELMORA_CASOS_4(CASO, n) VELMORA_CASOS_4(CASO, (n) + 4) VELMORA_CASOS_4(CASO, (n) + 8) \
  VELMORA_CASOS_4(CASO, (n) + 12)
#define VELMORA_CASOS_64(CASO, n)                                                          \
  VELMORA_CASOS_16(CASO, n) VELMORA_CASOS_16(CASO, (n) + 16) VELMORA_CASOS_16(CASO, (n) + 32) \
  VELMORA_CASOS_16(CASO, (n) + 48)
#define VELMORA_CASOS_256(CASO)                                                           \
  VELMORA_CASOS_64(CASO, 0) VELMORA_CASOS_64(CASO, 64) VELMORA_CASOS_64(CASO, 128) \
  VELMORA_CASOS_64(CASO, 192)
