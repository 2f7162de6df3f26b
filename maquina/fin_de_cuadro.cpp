// Fin de cuadro: muestra el cuadro y entrega su sonido, espera su hora y deja correr los
// mensajes; en el modelo del programa, además suelta el HALT y toma la interrupción.
#include "maquina/ejecuta.h"
#include "z80/banderas.h"
#include "z80/pila.h"

namespace velmora {

namespace {

constexpr uint32_t kMsPorCuadro = 20;

// Modelo del programa: la interrupción enmascarable, sólo con IFF a 1, sin T-estados. El bus
// da 0xFF, así que el modo 0 hace un RST 38 como el modo 1; el modo 2 salta por el vector de la
// dirección I * 256 + 0xFF.
void TomaInterrupcion(Maquina& m) {
  Z80& z = m.cpu;
  if (z.IFF != 1 || z.IM > 2) return;
  z.IFF = z.IFF2 = 0;
  z80::ApilaPalabra(m, static_cast<uint16_t>(z.PC + 1));
  if (z.IM == 2) {
    z80::SaltaDesdeMemoria(m, Par(z.I, 0xFF));
  } else {
    z80::SaltaA(z, 0x0038);
  }
}

}  // namespace

// Cada cuadro vence 20 ms después de cuando venció el anterior, así que a la larga salen 50
// por segundo justos; lo perdido no se recupera.
void EsperaSuHora(Z80& z, plataforma::Plataforma& p) {
  const uint32_t ahora = p.HoraMs();
  // La diferencia con signo aguanta la vuelta del reloj de 32 bits.
  const auto falta = static_cast<int32_t>(z.horacuadro - ahora);
  if (z.horacuadro != 0 && falta > 0) p.Duerme(static_cast<uint32_t>(falta));
  const bool resincroniza = z.horacuadro == 0 || -falta > static_cast<int32_t>(kMsPorCuadro);
  z.horacuadro = resincroniza ? ahora + kMsPorCuadro : z.horacuadro + kMsPorCuadro;
}

void refrescamonitor(Maquina& m) {
  // En el modelo exacto el haz acaba la imagen del cuadro; lo escrito por donde ya pasó espera
  // al siguiente.
  if (m.modelo == Modelo::Exacto48) {
    CompletaHaz(m.pantalla, m.memoria.data());
  } else {
    PintaPendiente(m);
  }
  const uint8_t* mapa = EligeMapaRefresco(m.pantalla);
  HazMapaBorde(m.borde, m.colorborde);
  if (m.plataforma) m.plataforma->MuestraCuadro(mapa, m.borde.mapa);
}

// Lo que hacen los dos modelos al cerrar un cuadro: la pantalla, el sonido, la cinta, los
// mensajes y la hora.
static void CierraCuadro(Maquina& m) {
  Z80& z = m.cpu;
  PonFAlDia(z);  // la plataforma y el menú miran la máquina
  // Mientras suena una cinta se carga deprisa, y en el avance rápido se va deprisa: sin
  // esperar la hora, sin sonido y refrescando la pantalla de tarde en tarde. El FLASH cambia
  // con los cuadros, se vean o no.
  const bool deprisa = m.deprisa || CargandoDeprisa(m.cinta);
  CintaAlFinDeCuadro(m.cinta);
  // Parada la cinta, deja de oírse.
  if (!m.cinta.pletina.enmarcha) PonOrejaAltavoz(m.altavoz, TiemposDe(m.modelo).tporcuadro, 0);
  if (!deprisa || m.cinta.cuadro % kCuadrosPorRefrescoCargando == 0) {
    refrescamonitor(m);
  } else {
    AvanzaFaseFlash(m.pantalla);
  }
  EmpiezaCuadroBorde(m.borde, m.colorborde);
  EmpiezaCuadroHaz(m.pantalla);
  if (deprisa) {
    m.altavoz.indicemuestra = 0;
  } else {
    EntregaSonidoCuadro(m.altavoz, m.plataforma);
  }
  // Sin plataforma (las pruebas del procesador) no hay mensajes ni reloj. Las teclas se leen
  // después de esperar, justo antes del cuadro siguiente: lo que se pulsó durante la espera
  // suena en ese cuadro, no en el otro.
  if (m.plataforma) {
    if (!deprisa) EsperaSuHora(z, *m.plataforma);
    m.plataforma->AtiendeMensajes(m.teclado);
  }
}

[[gnu::noinline, gnu::cold]] void FinDeCuadro(Maquina& m) {  // fuera del bucle caliente
  Z80& z = m.cpu;
  z.enhalt = 0;  // el HALT se suelta en cada fin de cuadro
  CierraCuadro(m);
  // Lo que pasó del cuadro se pierde: el siguiente empieza en 0.
  z.tciclos = 0;
  z.tciclosprevios = 0;
  TomaInterrupcion(m);
}

// El chip exacto: lo que pasó del cuadro cuenta en el siguiente, y el HALT y la interrupción
// son cosa del procesador (la señal sube al principio del cuadro).
[[gnu::noinline, gnu::cold]] void FinDeCuadroExacto(Maquina& m) {
  Z80& z = m.cpu;
  CierraCuadro(m);
  const int32_t cuadro = TiemposDe(m.modelo).tporcuadro;
  z.tciclos -= cuadro;
  z.tciclosprevios -= cuadro;
  z.tsininterrupcion -= cuadro;
}

}  // namespace velmora
