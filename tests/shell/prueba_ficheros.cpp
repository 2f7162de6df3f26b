// Los motivos de error en español y los tamaños en bytes de los mensajes.
#include <gtest/gtest.h>

#include <cerrno>
#include <set>

#include "shell/ficheros.h"

namespace velmora {
namespace {

// Cada error que pueden dar las operaciones de ficheros del programa tiene su motivo, y dos
// errores distintos no se explican igual (salvo los dos permisos, que para el usuario son uno).
TEST(Ficheros, CadaErrorDelSistemaTieneSuMotivoEnEspanol) {
  std::set<std::string> motivos;
  for (int numero : {ENOENT, EACCES, EISDIR, ENOTDIR, ENOSPC, EDQUOT, EROFS, EIO, EINTR, ENXIO,
                     ENAMETOOLONG, ELOOP, EMFILE, ENFILE, EBUSY, ETXTBSY, EFBIG, EEXIST, EXDEV,
                     ENOMEM, EAGAIN, EINVAL, EOVERFLOW}) {
    const std::string motivo = MotivoDelSistema(numero);
    EXPECT_EQ(motivo.find("error del sistema"), std::string::npos) << numero;
    EXPECT_TRUE(motivos.insert(motivo).second) << motivo;
  }
  EXPECT_EQ(MotivoDelSistema(EPERM), MotivoDelSistema(EACCES));
  EXPECT_EQ(MotivoDelSistema(4321), "error del sistema 4321");
}

TEST(Ficheros, LosBytesConPuntosYElSingular) {
  const std::pair<size_t, const char*> casos[] = {
      {0, "0 bytes"}, {1, "1 byte"}, {2, "2 bytes"}, {999, "999 bytes"},
      {1000, "1.000 bytes"}, {49179, "49.179 bytes"}, {1234567, "1.234.567 bytes"}};
  for (const auto& [n, texto] : casos) EXPECT_EQ(TextoBytes(n), texto);
}

}  // namespace
}  // namespace velmora
