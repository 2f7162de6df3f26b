#include "formatos/png.h"

#include <png.h>

#include <bit>
#include <cstdint>
#include <vector>

namespace velmora {

// El PNG se compone entero en memoria: quien lo graba lo hace por el mismo camino seguro que
// los demás ficheros (la biblioteca no siempre avisa de una escritura fallida en el disco).
bool ComponPNG(const plataforma::Imagen& captura, std::vector<uint8_t>& png, std::string& error) {
  png_image imagen{};
  imagen.version = PNG_IMAGE_VERSION;
  imagen.width = static_cast<png_uint_32>(captura.ancho);
  imagen.height = static_cast<png_uint_32>(captura.alto);
  // 0xAARRGGBB queda en la memoria de un anfitrión little-endian como B, G, R, A.
  static_assert(std::endian::native == std::endian::little);
  imagen.format = PNG_FORMAT_BGRA;
  const auto* pixeles = captura.pixeles.data();
  png_alloc_size_t tamano = 0;
  bool bien = captura.ancho > 0 && captura.alto > 0 &&
              captura.pixeles.size() == static_cast<size_t>(captura.ancho) * captura.alto &&
              png_image_write_get_memory_size(imagen, tamano, 0, pixeles, 0, nullptr) != 0;
  if (bien) {
    png.resize(tamano);
    bien = png_image_write_to_memory(&imagen, png.data(), &tamano, 0, pixeles, 0, nullptr) != 0;
    png.resize(tamano);
  }
  if (!bien) {
    error = std::string("no se pudo componer la imagen PNG (") +
            (imagen.message[0] != '\0' ? imagen.message : "imagen vacía") + ")";
  }
  png_image_free(&imagen);
  return bien;
}

bool LeePNG(std::span<const uint8_t> png, plataforma::Imagen& leida, std::string& error) {
  png_image imagen{};
  imagen.version = PNG_IMAGE_VERSION;
  bool bien = png_image_begin_read_from_memory(&imagen, png.data(), png.size()) != 0;
  // Un tope que ninguna captura alcanza: así un fichero que dice medir millones de píxeles no
  // pide memoria sin fin.
  constexpr png_uint_32 kLado = 16384;
  if (bien && (imagen.width == 0 || imagen.height == 0 || imagen.width > kLado ||
               imagen.height > kLado)) {
    error = "dice medir " + std::to_string(imagen.width) + " x " + std::to_string(imagen.height) +
            " píxeles";
    png_image_free(&imagen);
    return false;
  }
  plataforma::Imagen nueva;
  if (bien) {
    imagen.format = PNG_FORMAT_BGRA;
    nueva.ancho = static_cast<int>(imagen.width);
    nueva.alto = static_cast<int>(imagen.height);
    nueva.pixeles.resize(size_t{imagen.width} * imagen.height);
    bien = png_image_finish_read(&imagen, nullptr, nueva.pixeles.data(), 0, nullptr) != 0;
  }
  if (!bien) {
    error = std::string("no es una imagen PNG que se pueda leer (") +
            (imagen.message[0] != '\0' ? imagen.message : "vacía") + ")";
    png_image_free(&imagen);
    return false;
  }
  leida = std::move(nueva);
  return true;
}

}  // namespace velmora
