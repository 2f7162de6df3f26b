// Soltar un fichero sobre una ventana como lo hace un gestor de ficheros: el protocolo de
// arrastrar y soltar de X (XDND), con una ventana propia que ofrece el fichero como
// text/uri-list y lo entrega cuando la ventana de destino lo pide.
#pragma once

#include <chrono>
#include <string>
#include <thread>

#include "servidor_x.h"

namespace velmora::prueba {

namespace detalle {

inline void MandaXdnd(Display* x, Window destino, const char* mensaje, long l1, long l2,
                      long l3, long l4, Window origen) {
  XEvent e{};
  e.xclient.type = ClientMessage;
  e.xclient.window = destino;
  e.xclient.message_type = XInternAtom(x, mensaje, False);
  e.xclient.format = 32;
  e.xclient.data.l[0] = static_cast<long>(origen);
  e.xclient.data.l[1] = l1;
  e.xclient.data.l[2] = l2;
  e.xclient.data.l[3] = l3;
  e.xclient.data.l[4] = l4;
  XSendEvent(x, destino, False, NoEventMask, &e);
  XFlush(x);
}

}  // namespace detalle

// Suelta la ruta (absoluta) en el punto (px, py) de la pantalla sobre la ventana destino.
// Devuelve true si la ventana pidió el fichero y dijo que acabó antes de 3 s.
inline bool SueltaFichero(Display* x, Window destino, const std::string& ruta, int px, int py) {
  const Window origen = XCreateSimpleWindow(x, DefaultRootWindow(x), 0, 0, 1, 1, 0, 0, 0);
  const Atom seleccion = XInternAtom(x, "XdndSelection", False);
  const Atom uris = XInternAtom(x, "text/uri-list", False);
  const Atom copia = XInternAtom(x, "XdndActionCopy", False);
  const Atom acabado = XInternAtom(x, "XdndFinished", False);
  XSetSelectionOwner(x, seleccion, origen, CurrentTime);
  detalle::MandaXdnd(x, destino, "XdndEnter", 5L << 24, static_cast<long>(uris), 0, 0, origen);
  detalle::MandaXdnd(x, destino, "XdndPosition", 0, (px << 16) | py, CurrentTime,
                     static_cast<long>(copia), origen);
  detalle::MandaXdnd(x, destino, "XdndDrop", 0, CurrentTime, 0, 0, origen);

  const std::string lista = "file://" + ruta + "\r\n";
  bool entregado = false, terminado = false;
  const auto fin = std::chrono::steady_clock::now() + std::chrono::seconds(3);
  while (!terminado && std::chrono::steady_clock::now() < fin) {
    if (XPending(x) == 0) {
      std::this_thread::sleep_for(std::chrono::milliseconds(5));
      continue;
    }
    XEvent e{};
    XNextEvent(x, &e);
    if (e.type == SelectionRequest && e.xselectionrequest.target == uris) {
      const XSelectionRequestEvent& pide = e.xselectionrequest;
      XChangeProperty(x, pide.requestor, pide.property, uris, 8, PropModeReplace,
                      reinterpret_cast<const unsigned char*>(lista.data()),
                      static_cast<int>(lista.size()));
      XEvent respuesta{};
      respuesta.xselection.type = SelectionNotify;
      respuesta.xselection.requestor = pide.requestor;
      respuesta.xselection.selection = pide.selection;
      respuesta.xselection.target = pide.target;
      respuesta.xselection.property = pide.property;
      respuesta.xselection.time = pide.time;
      XSendEvent(x, pide.requestor, False, NoEventMask, &respuesta);
      XFlush(x);
      entregado = true;
    } else if (e.type == ClientMessage && e.xclient.message_type == acabado) {
      terminado = true;
    }
  }
  XDestroyWindow(x, origen);
  XFlush(x);
  return entregado && terminado;
}

}  // namespace velmora::prueba
