/*
 * Runs the emulator headless and reduces its state at each frame end to five 64-bit hashes, which
 * can be written as text, read back and compared. Traza builds the options, platform and machine;
 * the main loop then calls the platform's AtiendeMensajes, which appends one Huella per call. A
 * last one, marked -1, is taken after the loop stops. Hash values depend on the order and width of
 * what is fed in, so changing either invalidates recorded traces.
 */
#include "traza/traza.h"

#include <cinttypes>
#include <cstdio>
#include <memory>
#include <sstream>

#include "ejecutor/plataforma_ejecutor.h"
#include "maquina/ejecuta.h"
#include "maquina/maquina.h"
#include "shell/bucle.h"
#include "shell/ejecucion.h"
#include "shell/entradas.h"
#include "shell/opciones.h"
#include "shell/programa.h"

namespace velmora::traza {

namespace {

// FNV-1a de 64 bits.
class Picadillo {
 public:
  void Pon(const uint8_t* datos, size_t cuantos) {
    for (size_t i = 0; i < cuantos; ++i) valor_ = (valor_ ^ datos[i]) * 0x100000001B3ULL;
  }
  // Feeds an integer low byte first through shifts, so the hash does not depend on the host's byte
  // order: a uint16_t 0x1234 goes in as 0x34, then 0x12.
  template <class T>
  void Pon(const T& entero) {
    for (size_t i = 0; i < sizeof(T); ++i) {
      const auto byte = static_cast<uint8_t>(static_cast<uint64_t>(entero) >> (8 * i));
      Pon(&byte, 1);
    }
  }
  uint64_t Valor() const { return valor_; }

 private:
  uint64_t valor_ = 0xCBF29CE484222325ULL;
};

// Todo lo que se ve del procesador: los registros, las seis banderas, interrupciones, HALT y el
// T-estado en que acaba el cuadro.
uint64_t HuellaRegistros(const Maquina& m) {
  const Z80& z = m.cpu;
  Picadillo p;
  for (uint8_t r :
       {z.A,      z.F,      z.B,      z.C,      z.D,      z.E,      z.H,  z.L, z.Aprima, z.Fprima,
        z.Bprima, z.Cprima, z.Dprima, z.Eprima, z.Hprima, z.Lprima, z.I,  z.R, z.R7,     z.IM,
        z.IFF,    z.enhalt, z.fS,     z.fZ,     z.fH,     z.fPV,    z.fN, z.fC}) {
    p.Pon(r);
  }
  for (uint16_t r : {z.IX, z.IY, z.SP, z.PC}) p.Pon(r);
  // Hashed at its declared width: a wider type would add bytes, and even zero bytes change the
  // hash because each one multiplies it.
  p.Pon(z.tciclos);
  return p.Valor();
}

uint64_t HuellaDe(const uint8_t* datos, size_t cuantos) {
  Picadillo p;
  p.Pon(datos, cuantos);
  return p.Valor();
}

Huella HuellaDeMaquina(const Maquina& m, int64_t cuadro) {
  Huella h;
  h.cuadro = cuadro;
  h.registros = HuellaRegistros(m);
  h.memoria = HuellaDe(m.memoria.data(), m.memoria.size());
  h.pixeles = HuellaDe(m.pantalla.pixeles.data(), m.pantalla.pixeles.size());
  h.pixelesflash = HuellaDe(m.pantalla.pixelesflash.data(), m.pantalla.pixelesflash.size());
  Picadillo sonido;
  sonido.Pon(m.altavoz.muestras.data(), m.altavoz.muestras.size());
  // Border colour and flash counter share the sound hash, so a difference in either shows up
  // there.
  sonido.Pon(m.colorborde);
  sonido.Pon(m.pantalla.contadorflash);
  h.sonido = sonido.Valor();
  return h;
}

// La plataforma del ejecutor, que además toma la huella en cada fin de cuadro: se atienden los
// mensajes después del refresco y del sonido y antes de la interrupción.
class PlataformaTraza : public PlataformaEjecutor {
 public:
  using PlataformaEjecutor::PlataformaEjecutor;
  void AtiendeMensajes(Teclado& teclado) override {
    PlataformaEjecutor::AtiendeMensajes(teclado);
    // The size is read before the append, so the first frame is number 0.
    if (maquina) traza.push_back(HuellaDeMaquina(*maquina, static_cast<int64_t>(traza.size())));
  }
  // Not owned. While it is null no frame is recorded, which keeps startup out of the trace.
  const Maquina* maquina = nullptr;
  std::vector<Huella> traza;
};

}  // namespace

std::vector<Huella> Traza(const std::vector<std::string>& opciones, std::string& error) {
  std::vector<const char*> argv = {"velmora", "--sin-ventana"};
  // These pointers borrow the strings in opciones, which must outlive argv.
  for (const std::string& o : opciones) argv.push_back(o.c_str());
  Opciones o;
  Entradas entradas;
  if (!LeeOpciones(static_cast<int>(argv.size()), argv.data(), o, error) ||
      !PreparaEntradas(o, entradas, error)) {
    return {};
  }
  // Declared before programa so that it is destroyed after it: the machine keeps a raw pointer to
  // this platform.
  auto plataforma = std::make_unique<PlataformaTraza>(false, std::move(entradas.teclas));
  auto programa = std::make_unique<Programa>();
  programa->maquina.plataforma = plataforma.get();
  if (!ArrancaSegunOpciones(*programa, o, entradas)) {
    error = "no se pudo arrancar";
    return {};
  }
  plataforma->maquina = &programa->maquina;
  plataforma->EmpiezaGuion(programa->maquina.teclado);
  BuclePrincipal(*programa, Parada{o.cuadros, o.pararenhalt});
  // Como el ejecutor: lo último, a media cuadro, también se ve y se oye.
  refrescamonitor(programa->maquina);
  EntregaSonidoCuadro(programa->maquina.altavoz, programa->maquina.plataforma);
  std::vector<Huella> traza = std::move(plataforma->traza);
  // Always added, so a successful run never returns an empty trace; empty means failure.
  traza.push_back(HuellaDeMaquina(programa->maquina, -1));
  return traza;
}

std::string TextoDeTraza(const std::vector<Huella>& traza) {
  std::string texto;
  // The longest line takes 20 + 5 × 17 + 1 = 106 characters plus the terminator.
  char linea[128];
  for (const Huella& h : traza) {
    std::snprintf(linea, sizeof linea,
                  "%" PRId64 " %016" PRIx64 " %016" PRIx64 " %016" PRIx64 " %016" PRIx64
                  " %016" PRIx64 "\n",
                  h.cuadro, h.registros, h.memoria, h.pixeles, h.pixelesflash, h.sonido);
    texto += linea;
  }
  return texto;
}

void PrintTo(const Huella& h, std::ostream* salida) { *salida << TextoDeTraza({h}); }

std::vector<Huella> LeeTraza(const std::string& texto) {
  std::vector<Huella> traza;
  std::istringstream lineas(texto);
  std::string linea;
  while (std::getline(lineas, linea)) {
    if (linea.empty() || linea[0] == '#') continue;
    // A new stream per line makes the frame number read as decimal again, since std::hex persists
    // once set.
    std::istringstream campos(linea);
    Huella h;
    campos >> h.cuadro >> std::hex >> h.registros >> h.memoria >> h.pixeles >> h.pixelesflash >>
        h.sonido;
    traza.push_back(h);
  }
  return traza;
}

}  // namespace velmora::traza
