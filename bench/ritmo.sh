#!/usr/bin/env bash
# El ritmo del programa de escritorio de verdad: 30 s (1500 cuadros) a pantalla completa en un
# servidor X virtual, sin tarjeta de sonido. Da los cuadros por segundo, el temblor entre
# cuadros, el uso del procesador y el tiempo hasta el primer cuadro.
#   bench/ritmo.sh [programa] [cuadros]
set -euo pipefail
programa=${1:-$(dirname "$0")/../velmora}
cuadros=${2:-1500}
SDL_AUDIODRIVER=dummy xvfb-run -a -s "-screen 0 1024x768x24" "$programa" --cuadros "$cuadros" --cifras
