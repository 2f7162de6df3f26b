// Una cinta soltada en la ventana de verdad (bajo xvfb-run): la prueba hace de explorador de
// ficheros y la arrastra y suelta con el protocolo XDND; la ROM arranca, la carga sola y el
// programa de la cinta corre.
#include <gtest/gtest.h>

#include <string>

#include "cinta/ensambla.h"
#include "programa/proceso.h"
#include "programa/servidor_x.h"  // el último: Xlib define None, Bool y otros nombres que chocan

namespace velmora::prueba {
namespace {

// Espera hasta 5 s un suceso para la ventana origen; false si no llega.
bool EsperaSuceso(Display* x, Window origen, XEvent& e) {
  for (int i = 0; i < 500; ++i) {
    while (XPending(x) > 0) {
      XNextEvent(x, &e);
      if (e.xany.window == origen ||
          (e.type == SelectionRequest && e.xselectionrequest.owner == origen)) {
        return true;
      }
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
  return false;
}

// Arrastra el fichero hasta la ventana w y lo suelta, como un explorador de ficheros: entrar,
// posición, soltar, y dar la lista de URI cuando la ventana la pide. true si la ventana dice
// que ha acabado.
bool SueltaFichero(Display* x, Window w, const std::string& ruta) {
  const auto atomo = [&](const char* nombre) { return XInternAtom(x, nombre, False); };
  const Atom uris = atomo("text/uri-list");
  const Window origen = XCreateSimpleWindow(x, DefaultRootWindow(x), 0, 0, 1, 1, 0, 0, 0);
  XSetSelectionOwner(x, atomo("XdndSelection"), origen, CurrentTime);
  const auto envia = [&](const char* tipo, long l1, long l2, long l3, long l4) {
    XEvent e{};
    e.xclient.type = ClientMessage;
    e.xclient.window = w;
    e.xclient.message_type = atomo(tipo);
    e.xclient.format = 32;
    e.xclient.data.l[0] = static_cast<long>(origen);
    e.xclient.data.l[1] = l1;
    e.xclient.data.l[2] = l2;
    e.xclient.data.l[3] = l3;
    e.xclient.data.l[4] = l4;
    XSendEvent(x, w, False, NoEventMask, &e);
    XFlush(x);
  };
  envia("XdndEnter", 5L << 24, static_cast<long>(uris), 0, 0);  // versión 5, un tipo
  envia("XdndPosition", 0, (100L << 16) | 100, CurrentTime,
        static_cast<long>(atomo("XdndActionCopy")));
  XEvent e{};
  bool acabado = false;
  bool soltado = false;
  while (!acabado && EsperaSuceso(x, origen, e)) {
    if (e.type == ClientMessage && e.xclient.message_type == atomo("XdndStatus") && !soltado) {
      soltado = true;
      envia("XdndDrop", 0, CurrentTime, 0, 0);
    } else if (e.type == SelectionRequest) {
      const XSelectionRequestEvent& r = e.xselectionrequest;
      const std::string lista = "file://" + ruta + "\r\n";
      XEvent n{};
      n.xselection.type = SelectionNotify;
      n.xselection.requestor = r.requestor;
      n.xselection.selection = r.selection;
      n.xselection.target = r.target;
      n.xselection.time = r.time;
      n.xselection.property = 0;
      if (r.target == uris) {
        XChangeProperty(x, r.requestor, r.property, uris, 8, PropModeReplace,
                        reinterpret_cast<const unsigned char*>(lista.data()),
                        static_cast<int>(lista.size()));
        n.xselection.property = r.property;
      }
      XSendEvent(x, r.requestor, False, NoEventMask, &n);
      XFlush(x);
    } else if (e.type == ClientMessage && e.xclient.message_type == atomo("XdndFinished")) {
      acabado = true;
    }
  }
  XDestroyWindow(x, origen);
  XFlush(x);
  return acabado;
}

using SoltarEnLaVentana = ConServidorX;

TEST_F(SoltarEnLaVentana, UnaCintaSoltadaSeCargaYCorre) {
  const std::string cinta = Ensambla("consola", "--tapbas", ".tap");
  const Salida s =
      Lanza({"--en-ventana", "--puerto-consola", "1", "--para-en-halt"}, [&](pid_t pid) {
        const Window w = EsperaVentana(x_, "Velmora", pid);
        ASSERT_NE(w, 0u);
        EXPECT_TRUE(SueltaFichero(x_, w, cinta));
        if (!AcabaAntesDe(pid, std::chrono::seconds(30))) kill(pid, SIGTERM);
      });
  EXPECT_EQ(s.estado, 0) << s.errores;
  EXPECT_EQ(s.salida, "CARGADO DE LA CINTA");
}

}  // namespace
}  // namespace velmora::prueba
