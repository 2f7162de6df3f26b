#include "shell/ficheros.h"

#include <unistd.h>

#include <cstdio>

namespace velmora {

bool LeeFichero(const std::string& ruta, std::vector<uint8_t>& bytes, std::string& error) {
  std::FILE* f = std::fopen(ruta.c_str(), "rb");
  if (f == nullptr) {
    error = "no se puede abrir «" + ruta + "».";
    return false;
  }
  std::vector<uint8_t> leidos;
  uint8_t trozo[65536];
  size_t n = 0;
  while ((n = std::fread(trozo, 1, sizeof trozo, f)) > 0) leidos.insert(leidos.end(), trozo, trozo + n);
  const bool bien = !std::ferror(f);
  std::fclose(f);
  if (!bien) {
    error = "no se puede leer «" + ruta + "».";
    return false;
  }
  bytes = std::move(leidos);
  return true;
}

bool GuardaConTemporal(const std::string& ruta, const std::function<bool(const std::string&)>& escribe,
                       std::string& error) {
  const std::string temporal = ruta + ".temporal-" + std::to_string(getpid());
  if (!escribe(temporal) || std::rename(temporal.c_str(), ruta.c_str()) != 0) {
    std::remove(temporal.c_str());
    error = "no se puede guardar «" + ruta + "».";
    return false;
  }
  return true;
}

bool GuardaFichero(const std::string& ruta, const std::vector<uint8_t>& bytes, std::string& error) {
  return GuardaConTemporal(
      ruta,
      [&](const std::string& temporal) {
        std::FILE* f = std::fopen(temporal.c_str(), "wb");
        if (f == nullptr) return false;
        const bool escrito = std::fwrite(bytes.data(), 1, bytes.size(), f) == bytes.size();
        return std::fclose(f) == 0 && escrito;
      },
      error);
}

}  // namespace velmora
