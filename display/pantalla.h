// Los dos mapas de 4 bits de la pantalla (uno por fase del FLASH) y su pintado byte a byte.
#pragma once

#include <array>
#include <cstdint>

namespace velmora {

// 192 líneas de 128 bytes, la de abajo primero; cada byte, dos píxeles (el izquierdo en el
// nibble alto), cada nibble un índice de tablacolores.
inline constexpr int kBytesMapa = 24576;
// El FLASH cambia tinta y papel cada 16 cuadros: un ciclo de 32.
inline constexpr int kCuadrosCicloFlash = 32;
// La memoria de pantalla del Spectrum: 6144 bytes de mapa y 768 de atributos (0x4000-0x5AFF).
inline constexpr int kBytesMapaSpectrum = 6144;  // 0x4000-0x57FF
inline constexpr int kBytesPantallaSpectrum = 6912;

// Una celda de atributo por cada uno de los 768 atributos (0x5800-0x5AFF).
inline constexpr int kCeldas = 768;
// La memoria de pantalla en tramos de 32 bytes: una línea de píxeles de una fila de celdas, o
// los 32 atributos de una fila.
inline constexpr int kBytesTramo = 32;

// Los tiempos del haz del modelo exacto (display/haz.h). Sin PonTiemposHaz, el haz ya lo ha
// leído todo: lo que se escriba sale en el cuadro siguiente.
struct Haz {
  int32_t tprimera = INT32_MIN / 2;  // el T del cuadro en que lee el primer byte
  int32_t tporlinea = 0;             // los T de una línea de la trama
  bool haysiguiente = false;         // algo apuntado para el cuadro siguiente
  // Lo pintado por el haz, para no repintar lo que no cambió: el valor y el atributo con que se
  // pintó cada byte de mapa, que valen donde sabido (un bit por columna de cada línea de la
  // imagen) lo dice; OlvidaLoPintado lo borra.
  std::array<uint8_t, kBytesMapaSpectrum> valor{};
  std::array<uint8_t, kBytesMapaSpectrum> atributo{};
  std::array<uint32_t, 192> sabido{};
};

struct Pantalla {
  // pixeles: colores normales; pixelesflash: tinta y papel cambiados donde hay FLASH.
  std::array<uint8_t, kBytesMapa> pixeles{};
  std::array<uint8_t, kBytesMapa> pixelesflash{};
  int contadorflash = 0;  // 0..31, avanza en cada refresco
  // pendiente[d - 0x4000] no es 0: el byte d de la pantalla del Spectrum se escribió después
  // del último pintado (el haz mira en un atributo un bit por línea de su celda). Los mapas se ponen al día juntos, una vez por byte o celda escrita, cuando
  // alguien los mira (PintaPendiente): escribir no cuesta más que apuntarlo.
  std::array<uint8_t, kBytesPantallaSpectrum> pendiente{};
  // En el modelo exacto, lo escrito por donde ya pasó el haz: sale en el cuadro siguiente.
  std::array<uint8_t, kBytesPantallaSpectrum> siguiente{};
  // Lo pintado, para no repintar lo que no cambió: valorpintado[i] es el valor con que se pintó
  // el byte de mapa 0x4000 + i y atributopintado[n] el atributo con que se pintaron las ocho
  // líneas de la celda n, salvo si celdamezclada[n] es 1: no fue el mismo en todas, o no se
  // sabe. Los mapas a cero son el valor 0 con el atributo 0 en todas partes.
  std::array<uint8_t, kBytesMapaSpectrum> valorpintado{};
  std::array<uint8_t, kCeldas> atributopintado{};
  std::array<uint8_t, kCeldas> celdamezclada{};
  Haz haz;
};

// Olvida lo pintado, tras poner los mapas por otro camino: cada byte o celda que se pinte
// después se pinta aunque no haya cambiado.
void OlvidaLoPintado(Pantalla& pantalla);

// Repinta los ocho píxeles del byte de mapa escrito (0x4000-0x57FF) con el atributo de su celda.
void monitorpintaelbytezx(Pantalla& pantalla, const uint8_t* memoria, uint16_t direccion,
                          uint8_t valor);
// Repinta la celda de 8 x 8 del atributo escrito (0x5800-0x5AFF) desde la memoria.
void monitorpintaelatributozx(Pantalla& pantalla, const uint8_t* memoria, uint16_t direccion);

// Pinta lo pendiente desde la memoria: cada celda con atributo escrito, entera y una vez; cada
// byte de mapa escrito fuera de ellas, con el atributo de su celda. Queda como si cada
// escritura se hubiera pintado al hacerse. Lo que ya está pintado con el mismo valor y el mismo
// atributo no se vuelve a pintar.
void PintaPendiente(Pantalla& pantalla, const uint8_t* memoria);

// El mapa de la fase del FLASH de ahora: 16 cuadros pixeles y 16 pixelesflash.
inline const uint8_t* MapaDeLaFase(const Pantalla& pantalla) {
  return pantalla.contadorflash < kCuadrosCicloFlash / 2 ? pantalla.pixeles.data()
                                                         : pantalla.pixelesflash.data();
}
// La fase avanza un cuadro, se muestre o no.
inline void AvanzaFaseFlash(Pantalla& pantalla) {
  pantalla.contadorflash = (pantalla.contadorflash + 1) % kCuadrosCicloFlash;
}

// Elige el mapa del refresco según la fase del FLASH y la avanza.
const uint8_t* EligeMapaRefresco(Pantalla& pantalla);

}  // namespace velmora
