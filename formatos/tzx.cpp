#include "formatos/tzx.h"

#include <algorithm>
#include <cstdio>
#include <optional>

#include "formatos/constructor_senal.h"
#include "formatos/csw.h"
#include "formatos/datos_generalizados.h"
#include "formatos/lector_bytes.h"
#include "formatos/notas_tzx.h"
#include "formatos/texto_bytes.h"

namespace velmora {

namespace {

constexpr char kFirma[] = "ZXTape!\x1A";
constexpr size_t kLargoCabecera = 10;
// Ninguna cinta de verdad pasa de unos cientos de bloques.
constexpr size_t kMaximoBloques = size_t{1} << 20;

std::string Hex(int valor) {
  char texto[8];
  std::snprintf(texto, sizeof texto, "0x%02X", valor);
  return texto;
}

struct Bloque {
  uint8_t tipo = 0;
  size_t cuerpo = 0;  // dónde empieza, tras el byte de tipo
  size_t largo = 0;   // los bytes del cuerpo
};

std::string Cual(size_t indice, uint8_t tipo) {
  return "el bloque " + std::to_string(indice + 1) + " (" + Hex(tipo) + ")";
}

// Cómo se sabe el largo del cuerpo de cada tipo: unos bytes fijos más por veces el entero de
// bytes bytes que hay en donde. Los tipos que no están llevan su largo en cuatro bytes.
struct Forma {
  uint8_t tipo, fijo, donde, bytes, por;
};
constexpr Forma kFormas[] = {
    {0x10, 0x04, 0x02, 2, 1}, {0x11, 0x12, 0x0F, 3, 1}, {0x12, 0x04, 0, 0, 0},
    {0x13, 0x01, 0x00, 1, 2}, {0x14, 0x0A, 0x07, 3, 1}, {0x15, 0x08, 0x05, 3, 1},
    {0x20, 0x02, 0, 0, 0},    {0x21, 0x01, 0x00, 1, 1}, {0x22, 0x00, 0, 0, 0},
    {0x23, 0x02, 0, 0, 0},    {0x24, 0x02, 0, 0, 0},    {0x25, 0x00, 0, 0, 0},
    {0x26, 0x02, 0x00, 2, 2}, {0x27, 0x00, 0, 0, 0},    {0x28, 0x02, 0x00, 2, 1},
    {0x30, 0x01, 0x00, 1, 1}, {0x31, 0x02, 0x01, 1, 1}, {0x32, 0x02, 0x00, 2, 1},
    {0x33, 0x01, 0x00, 1, 3}, {0x34, 0x08, 0, 0, 0},    {0x35, 0x14, 0x10, 4, 1},
    {0x40, 0x04, 0x01, 3, 1}, {0x5A, 0x09, 0, 0, 0},
};
constexpr Forma kFormaConLargo = {0, 0x04, 0x00, 4, 1};

// Parte el fichero en sus bloques. Si uno se sale del fichero, false y el motivo.
bool PartaBloques(std::span<const uint8_t> bytes, std::vector<Bloque>& bloques,
                  std::string& motivo) {
  size_t pos = kLargoCabecera;
  while (pos < bytes.size()) {
    if (bloques.size() == kMaximoBloques) {
      motivo = "tiene más de " + TextoCifra(kMaximoBloques) + " bloques";
      return false;
    }
    Bloque b;
    b.tipo = bytes[pos];
    b.cuerpo = pos + 1;
    const Forma* f = std::find_if(std::begin(kFormas), std::end(kFormas),
                                  [&](const Forma& x) { return x.tipo == b.tipo; });
    const Forma& forma = f == std::end(kFormas) ? kFormaConLargo : *f;
    LectorBytes l(bytes, b.cuerpo);
    l.Salta(forma.donde);
    const uint64_t largo = forma.fijo + uint64_t{forma.por} * l.Entero(forma.bytes);
    if (!l.ok() || largo > bytes.size() - b.cuerpo) {
      motivo = Cual(bloques.size(), b.tipo) + " se sale del fichero";
      return false;
    }
    b.largo = static_cast<size_t>(largo);
    bloques.push_back(b);
    pos = b.cuerpo + b.largo;
  }
  return true;
}

// Los bits del último byte de un bloque de datos han de ser de 1 a 8; si no, el motivo.
bool BitsValidos(uint32_t bits, size_t largo, std::string& error) {
  if (largo == 0 || (bits >= 1 && bits <= 8)) return true;
  error = "usa " + std::to_string(bits) + " bits del último byte (han de ser de 1 a 8)";
  return false;
}

int16_t ConSigno(uint32_t palabra) { return static_cast<int16_t>(static_cast<uint16_t>(palabra)); }

// Las opciones de un bloque de elegir: a qué bloque lleva cada una (relativo) y su texto.
struct Opcion {
  int16_t salto = 0;
  std::string texto;
};

bool LeeOpciones(std::span<const uint8_t> cuerpo, std::vector<Opcion>& opciones) {
  LectorBytes l(cuerpo, 2);
  const uint32_t cuantas = l.Byte();
  for (uint32_t i = 0; i < cuantas && l.ok(); ++i) {
    Opcion o;
    o.salto = ConSigno(l.Palabra());
    const auto texto = l.Trozo(l.Byte());
    o.texto.assign(texto.begin(), texto.end());
    opciones.push_back(std::move(o));
  }
  return l.ok();
}

// El camino por los bloques: el bucle y la llamada en curso, y adónde lleva cada bloque.
class Recorrido {
 public:
  Recorrido(std::span<const uint8_t> bytes, const std::vector<Bloque>& bloques,
            const ComoLeerCinta& como, CintaLeida& leida)
      : bytes_(bytes), bloques_(bloques), como_(como), leida_(leida), senal_(como.sigue),
        anotados_(bloques.size(), false) {}

  // Recorre la cinta entera; con un error, false y el motivo.
  bool Recorre(std::string& motivo) {
    while (i_ < bloques_.size()) {
      const Bloque& b = bloques_[i_];
      senal_.EmpiezaBloque(static_cast<uint32_t>(i_ + 1));
      std::string error;
      const size_t siguiente = Suena(b, error);
      if (error.empty() && senal_.Desbordada()) {
        if (senal_.exceso() == Exceso::Interrumpida) {
          motivo = MotivoDeExceso(senal_.exceso());
          return false;
        }
        motivo = "la cinta " + MotivoDeExceso(senal_.exceso()) + "; se pasa en " +
                 Cual(i_, b.tipo);
        return false;
      }
      if (!error.empty()) {
        motivo = Cual(i_, b.tipo) + " " + error;
        return false;
      }
      i_ = siguiente;
    }
    return true;
  }

  SenalCinta Toma() { return senal_.Toma(static_cast<uint32_t>(bloques_.size())); }

 private:
  struct Bucle {
    size_t inicio = 0;     // el primer bloque de dentro
    uint32_t vueltas = 0;  // las que faltan después de ésta
  };
  struct Llamada {
    size_t desde = 0;  // el bloque que llama
    std::vector<int16_t> saltos;
    size_t siguiente = 0;  // la próxima de la lista
  };

  // Una nota por bloque, aunque se pase por él varias veces.
  void Anota(const std::string& texto) {
    if (anotados_[i_]) return;
    anotados_[i_] = true;
    AnotaEnCinta(leida_, Cual(i_, bloques_[i_].tipo) + " " + texto);
  }

  // El bloque al que se llega saltando salto desde desde; fuera de la cinta, error.
  std::optional<size_t> Destino(size_t desde, int salto, std::string& error) {
    if (salto == 0) {
      error = "salta a sí mismo (no acabaría nunca)";
      return std::nullopt;
    }
    const int64_t destino = static_cast<int64_t>(desde) + salto;
    if (destino < 0 || destino > static_cast<int64_t>(bloques_.size())) {
      error = "salta fuera de la cinta, al bloque " + std::to_string(destino + 1);
      return std::nullopt;
    }
    return static_cast<size_t>(destino);
  }

  // Hace sonar el bloque (o lo sigue) y devuelve el que va después.
  size_t Suena(const Bloque& b, std::string& error) {
    senal_.Trabaja(1);
    const auto cuerpo = bytes_.subspan(b.cuerpo, b.largo);
    LectorBytes l(cuerpo);
    const size_t despues = i_ + 1;
    switch (b.tipo) {
      case 0x10: {  // normal, con los tiempos de la ROM
        const uint32_t pausa = l.Palabra();
        const auto datos = l.Trozo(l.Palabra());
        if (!datos.empty()) AnotaCabecera(leida_, datos.data(), datos.size());
        senal_.BloqueNormal(datos, pausa);
        break;
      }
      case 0x11: {  // turbo: los tiempos vienen en el bloque
        TiemposBloque t;
        t.guia = l.Palabra();
        t.sincro1 = l.Palabra();
        t.sincro2 = l.Palabra();
        t.cero = l.Palabra();
        t.uno = l.Palabra();
        t.pulsosguia = l.Palabra();
        const uint32_t bits = l.Byte();
        const uint32_t pausa = l.Palabra();
        const auto datos = l.Trozo(l.Triple());
        if (BitsValidos(bits, datos.size(), error)) {
          senal_.BloqueCompleto(datos, t, static_cast<int>(bits), pausa);
        }
        break;
      }
      case 0x12: {  // tono puro
        const uint32_t largo = l.Palabra();
        senal_.Pulsos(largo, l.Palabra());
        break;
      }
      case 0x13:  // pulsos sueltos
        for (uint32_t i = 0, n = l.Byte(); i < n && !senal_.Desbordada(); ++i) {
          senal_.Pulso(l.Palabra());
        }
        break;
      case 0x14: {  // datos puros, sin guía ni sincronía
        const uint32_t cero = l.Palabra();
        const uint32_t uno = l.Palabra();
        const uint32_t bits = l.Byte();
        const uint32_t pausa = l.Palabra();
        const auto datos = l.Trozo(l.Triple());
        if (BitsValidos(bits, datos.size(), error)) {
          senal_.Datos(datos, static_cast<int>(bits), cero, uno);
          senal_.Pausa(pausa);
        }
        break;
      }
      case 0x15: {  // grabación directa: un bit por muestra, 1 nivel alto
        const uint32_t tpormuestra = l.Palabra();
        const uint32_t pausa = l.Palabra();
        const uint32_t bits = l.Byte();
        const auto datos = l.Trozo(l.Triple());
        if (BitsValidos(bits, datos.size(), error)) {
          senal_.Muestras(datos, static_cast<int>(bits), tpormuestra);
          senal_.Pausa(pausa);
        }
        break;
      }
      case 0x18: {  // grabación CSW
        l.Doble();
        const uint32_t pausa = l.Palabra();
        const uint32_t frecuencia = l.Triple();
        const uint32_t compresion = l.Byte();
        l.Doble();  // los pulsos que lleva: se cuentan al leerlos
        if (!l.ok()) {
          error = "es demasiado corto para una grabación CSW";
        } else if (SuenaCsw(l.Trozo(l.Quedan()), static_cast<uint8_t>(compresion), frecuencia,
                            senal_, error)) {
          senal_.Pausa(pausa);
        } else {
          error = "es una grabación CSW que no vale: " + error;
        }
        break;
      }
      case 0x19:  // datos generalizados
        l.Doble();
        if (!SuenaDatosGeneralizados(l.Trozo(l.Quedan()), senal_, error)) {
          error = "tiene datos generalizados que no valen: " + error;
        }
        break;
      case 0x20: {  // pausa; 0 para la cinta
        const uint32_t pausa = l.Palabra();
        if (pausa == 0) {
          senal_.Parada();
        } else {
          senal_.Pausa(pausa);
        }
        break;
      }
      case 0x23:  // salto a otro bloque
        return Destino(i_, ConSigno(l.Palabra()), error).value_or(despues);
      case 0x24: {  // principio de un bucle
        const uint32_t vueltas = l.Palabra();
        if (bucle_) {
          error = "abre un bucle dentro de otro";
        } else if (vueltas > 1) {
          bucle_ = Bucle{despues, vueltas - 1};
        }
        break;
      }
      case 0x25:  // fin del bucle: otra vuelta si quedan
        if (bucle_ && bucle_->vueltas-- > 0) {
          const size_t inicio = bucle_->inicio;
          if (bucle_->vueltas == 0) bucle_.reset();
          return inicio;
        }
        break;
      case 0x26: {  // llamadas a otros bloques, una tras otra, que vuelven con 0x27
        if (llamada_) {
          error = "llama a otros bloques desde dentro de una llamada";
          break;
        }
        Llamada ll;
        ll.desde = i_;
        for (uint32_t k = 0, n = l.Palabra(); k < n; ++k) {
          ll.saltos.push_back(ConSigno(l.Palabra()));
        }
        if (ll.saltos.empty()) break;
        const auto destino = Destino(i_, ll.saltos[0], error);
        if (!destino) break;
        ll.siguiente = 1;
        llamada_ = std::move(ll);
        return *destino;
      }
      case 0x27: {  // vuelta de una llamada: a la siguiente, o tras el bloque que llamó
        if (!llamada_) {
          Anota("vuelve de una llamada que no hubo: se sigue con el bloque siguiente");
          break;
        }
        Llamada& ll = *llamada_;
        if (ll.siguiente == ll.saltos.size()) {
          const size_t tras = ll.desde + 1;
          llamada_.reset();
          return tras;
        }
        // Los saltos se cuentan desde el bloque que llama.
        return Destino(ll.desde, ll.saltos[ll.siguiente++], error).value_or(despues);
      }
      case 0x28: {  // elegir: la opción pedida en el primero, la primera en los demás
        std::vector<Opcion> opciones;
        if (!LeeOpciones(cuerpo, opciones)) {
          error = "tiene opciones que no caben en él";
          break;
        }
        if (opciones.empty()) break;
        const int pedida = !elegido_ && como_.eleccion > 0 ? como_.eleccion : 1;
        elegido_ = true;
        if (pedida > static_cast<int>(opciones.size())) {
          error = "ofrece " + std::to_string(opciones.size()) + " opciones, y se pidió la " +
                  std::to_string(pedida);
          break;
        }
        const Opcion& o = opciones[static_cast<size_t>(pedida - 1)];
        Anota(opciones.size() == 1 ? "ofrece una opción, «" + TextoDeNota(o.texto) + "»: se sigue"
                                   : "ofrece " + std::to_string(opciones.size()) +
                                         " opciones: se sigue la " + std::to_string(pedida) +
                                         ", «" + TextoDeNota(o.texto) + "»");
        return Destino(i_, o.salto, error).value_or(despues);
      }
      case 0x2A: senal_.Parada(); break;  // parar la cinta en el 48K
      case 0x2B:                          // poner el nivel
        l.Doble();
        senal_.Tramo(l.Byte() != 0, 0);
        break;
      case 0x21:  // principio y fin de un grupo
      case 0x22:
      case 0x30:  // texto, mensaje e información del archivo: no suenan
      case 0x31:
      case 0x32:
      case 0x5A:  // unión de dos ficheros
        break;
      case 0x33:
        if (const auto nota = NotaDeEquipo(cuerpo)) Anota(*nota);
        break;
      default: Anota(NotaDeBloqueSaltado(b.tipo, cuerpo)); break;
    }
    if (!l.ok() && error.empty()) error = "es más corto de lo que dicen sus datos";
    return despues;
  }

  std::span<const uint8_t> bytes_;
  const std::vector<Bloque>& bloques_;
  const ComoLeerCinta& como_;
  CintaLeida& leida_;
  ConstructorSenal senal_;
  std::vector<bool> anotados_;
  size_t i_ = 0;
  std::optional<Bucle> bucle_;
  std::optional<Llamada> llamada_;
  bool elegido_ = false;
};

bool MiraCabecera(std::span<const uint8_t> bytes, std::string& motivo) {
  if (bytes.size() < kLargoCabecera ||
      !std::equal(bytes.begin(), bytes.begin() + 8, reinterpret_cast<const uint8_t*>(kFirma))) {
    motivo = "no empieza por la firma «ZXTape!» de un .tzx";
    return false;
  }
  if (bytes[8] != 1) {
    motivo = "es de la versión " + std::to_string(bytes[8]) + "." + std::to_string(bytes[9]) +
             " del formato, y sólo se leen las 1.x";
    return false;
  }
  return true;
}

}  // namespace

bool LeeTzx(std::span<const uint8_t> bytes, CintaLeida& cinta, std::string& motivo,
            const ComoLeerCinta& como) {
  std::vector<Bloque> bloques;
  if (!MiraCabecera(bytes, motivo) || !PartaBloques(bytes, bloques, motivo)) return false;
  CintaLeida leida;
  Recorrido recorrido(bytes, bloques, como, leida);
  if (!recorrido.Recorre(motivo)) return false;
  leida.senal = recorrido.Toma();
  if (leida.senal.tramos.empty()) {
    motivo = "la cinta no tiene nada que cargar";
    return false;
  }
  cinta = std::move(leida);
  return true;
}

std::vector<std::string> OpcionesDeEleccion(std::span<const uint8_t> bytes) {
  std::vector<Bloque> bloques;
  std::string motivo;
  if (!MiraCabecera(bytes, motivo) || !PartaBloques(bytes, bloques, motivo)) return {};
  for (const Bloque& b : bloques) {
    if (b.tipo != 0x28) continue;
    std::vector<Opcion> opciones;
    if (!LeeOpciones(bytes.subspan(b.cuerpo, b.largo), opciones)) return {};
    std::vector<std::string> textos;
    for (const Opcion& o : opciones) textos.push_back(TextoDeNota(o.texto));
    return textos;
  }
  return {};
}

}  // namespace velmora
