/*
 * Records a termination request in a flag: the handler only sets a volatile sig_atomic_t,
 * SenalRecibida polls it, and nothing here clears it again.
 */
#include "platform/senales.h"

#include <signal.h>

#include <initializer_list>

namespace velmora::plataforma {

namespace {

volatile sig_atomic_t senalrecibida = 0;

void AlRecibirSenal(int) { senalrecibida = 1; }

}  // namespace

void InstalaSenales() {
  struct sigaction accion = {};
  accion.sa_handler = AlRecibirSenal;
  sigemptyset(&accion.sa_mask);
  for (int senal : {SIGTERM, SIGINT, SIGHUP}) sigaction(senal, &accion, nullptr);
}

bool SenalRecibida() { return senalrecibida != 0; }

}  // namespace velmora::plataforma
