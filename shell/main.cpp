// Programa provisional hasta que llegue el de escritorio.
#include <cstdio>

int main() {
  std::puts("Velmora: el programa de escritorio todavía no está construido.");
  return 0;
}
