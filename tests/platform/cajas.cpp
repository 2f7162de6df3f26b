#include <gtest/gtest.h>

#include "platform/plataforma.h"

namespace velmora::plataforma {
namespace {

// Los avisos llegan con CR sueltos (el del arranque) o con CR LF (el del sonido).
TEST(Cajas, CadaFinDeLineaSeMuestraComoUnSalto) {
  const std::pair<const char*, const char*> casos[] = {
      {"uno\rdos", "uno\ndos"},   {"uno\r\n\r\ndos", "uno\n\ndos"},
      {"uno\ndos", "uno\ndos"},   {"fin\r", "fin\n"},
      {"\r\r", "\n\n"},           {"", ""},
  };
  for (const auto& [texto, lineas] : casos) EXPECT_EQ(SaltosDeLinea(texto), lineas);
}

}  // namespace
}  // namespace velmora::plataforma
