// Dónde guarda el juego Velmora lo que miran las pruebas (cartridge/variables.asm: direcciones
// fijas desde 0x5B00) y qué significan sus valores.
#pragma once

#include <cstdint>

namespace velmora::cartucho {

inline constexpr uint16_t kCuadros = 0x5B00;   // dos bytes: cuadros contados por la interrupción
inline constexpr uint16_t kEstado = 0x5B02;
inline constexpr uint16_t kSala = 0x5B03;
inline constexpr uint16_t kLiaX = 0x5B04;
inline constexpr uint16_t kLiaY = 0x5B05;
inline constexpr uint16_t kVidas = 0x5B06;
inline constexpr uint16_t kAceite = 0x5B07;
inline constexpr uint16_t kLlamas = 0x5B08;
inline constexpr uint16_t kLlaves = 0x5B09;
inline constexpr uint16_t kPuntos = 0x5B0A;    // tres bytes BCD, la cifra más alta primero
inline constexpr uint16_t kRecord = 0x5B0D;    // igual
inline constexpr uint16_t kVuelta = 0x5B10;
inline constexpr uint16_t kControles = 0x5B11;
inline constexpr uint16_t kRecogidos = 0x5B12;  // 32 bytes: un bit por objeto ya recogido
inline constexpr uint16_t kAbiertas = 0x5B32;   // 32 bytes: un bit por color de puerta abierta
inline constexpr uint16_t kGuardianes = 0x5B52; // cuatro de 16 bytes; el primero es el tipo
inline constexpr uint16_t kRetrasos = 0x5B92;   // dos bytes: vueltas del bucle de más de un cuadro
inline constexpr uint16_t kTablaSalas = 0x5B94;       // dos bytes: dónde está la tabla de salas
inline constexpr uint16_t kTablaCaracteres = 0x5B96;  // dos bytes: carácter - 32 -> baldosa
inline constexpr uint16_t kPunterosBaldosa = 0x5B98;  // dos bytes: baldosa -> su registro
inline constexpr uint16_t kInvulnerable = 0x5B9A;
inline constexpr uint16_t kVisitadas = 0x5B9B;     // cuatro bytes: un bit por sala visitada
inline constexpr uint16_t kSegundos = 0x5B9F;      // dos bytes: segundos de juego de la vuelta
inline constexpr uint16_t kVidasPerdidas = 0x5BA1;
inline constexpr uint16_t kSegundero = 0x5BA2;     // cuadros hasta el segundo siguiente: cambia
                                                   // en cada vuelta del bucle de la partida
inline constexpr uint16_t kTiposSala = 0x5BA3;  // dos bytes: dónde están los tipos de la sala actual
inline constexpr uint16_t kSuceso = 0x5BA5;     // lo que cierra la vuelta del bucle (1: cambio de sala)
inline constexpr uint16_t kSalida = 0x5BA6;     // por dónde sale: 0 norte, 1 sur, 2 oeste, 3 este
inline constexpr uint16_t kCalificacion = 0x5BA7;  // la del último final: 1 la mejor ... 5
inline constexpr uint16_t kSprites = 0x5BA8;     // dos bytes: dónde empiezan los dibujos de las figuras
inline constexpr uint16_t kFinSprites = 0x5BAA;  // dos bytes: dónde acaban (no cambian nunca)
inline constexpr uint16_t kClasesCargadas = 0x5BAC;  // dos bytes: la clase de cada par de huecos
inline constexpr uint16_t kGracia = 0x5BAE;  // cuadros en que nada le hace daño (ni los peligros)
inline constexpr uint16_t kMusica = 0x5BAF;  // 1 si suena la música de la partida

// Campos de un guardián (desplazamientos en sus 16 bytes) y sus clases.
inline constexpr int kGuardianTipo = 0, kGuardianX = 1, kGuardianY = 2, kGuardianVelocidad = 5,
                     kGuardianAturdido = 7, kGuardianEstado = 9, kGuardianTinta = 13,
                     kGuardianFigura = 14, kTamGuardian = 16;
// Las figuras desplazadas: 768 bytes por hueco desde 0xC000; Lía en los nueve primeros y
// luego dos por cada uno de los cuatro pares de guardianes.
inline constexpr uint16_t kFigurasDesplazadas = 0xC000;
inline constexpr int kBytesHueco = 768, kHuecosLia = 9, kParesGuardian = 4;
inline constexpr uint8_t kSombra = 1, kMurcielago = 2, kEspectro = 3, kArana = 4, kSabueso = 5,
                         kChispa = 6;

// Valores de kEstado.
inline constexpr uint8_t kPortada = 0, kPagina = 1, kPartida = 2, kVidaPerdida = 3,
                         kFinDePartida = 4, kFinal = 5, kPausa = 6, kMapa = 7;

// Tipos de baldosa (bits del byte 8 de su registro) y tamaño del mapa de una sala.
inline constexpr uint8_t kSolido = 1, kPeligro = 2, kPuerta = 4, kObjeto = 8, kFaro = 16,
                         kCambia = 32, kEmpuja = 64;
inline constexpr int kAnchoSala = 16, kAltoSala = 10;
inline constexpr int kColumnasMapa = 8, kFilasMapa = 4, kSalas = kColumnasMapa * kFilasMapa;
inline constexpr int kAceiteMaximo = 112;

// Las zonas de la imagen con código (el resto son datos, pantalla, fondo o pila).
inline bool EsCodigo(uint16_t direccion) {
  return direccion < 0x4000 || (direccion >= 0x5B00 && direccion < 0x7000) ||
         (direccion >= 0xF4C0 && direccion < 0xFF66);
}

}  // namespace velmora::cartucho
