#!/usr/bin/env bash
# La memoria residente del ejecutor sin ventana en corridas largas: el pico (ru_maxrss) tras
# 10.000 y tras 1.000.000 de cuadros, del cartucho y de la ROM. Sin --guarda-sonido no se
# guarda nada que crezca con los cuadros, así que las dos cifras de cada uno han de quedar casi
# iguales (y bajo 30 MB). Después, una hora de juego (180.000 cuadros: la partida entera de
# bench/cargas y la portada) con el rebobinado puesto (lo pone la F8 del final), que ha de
# quedar bajo 40 MB; y, si hay xvfb-run, la misma hora en la ventana (con F9 mantenida, para que
# no dure una hora), al lado de sus primeros 3.000 cuadros: lo que crece es lo del rebobinado (la
# ventana sola, con las bibliotecas de SDL y de OpenGL, ocupa mucho más que el ejecutor).
#   bench/memoria_residente.sh [programa] [cuadros...]
set -euo pipefail
programa=${1:-$(dirname "$0")/../velmora}
# Las cargas, junto al guion o, en su copia de build/bench, en las fuentes.
cargas=$(dirname "$0")/cargas
[ -d "$cargas" ] || cargas=$(dirname "$0")/../../bench/cargas
shift || true
[ $# -gt 0 ] || set -- 10000 1000000
mide() {  # mide <nombre> <cuadros> <opciones...>
  python3 - "$programa" "$@" <<'PY'
import os, resource, subprocess, sys, time
programa, nombre, cuadros = sys.argv[1:4]
if nombre.startswith("ventana"):
    orden = ["xvfb-run", "-a", "-s", "-screen 0 1920x1080x24", programa, "--cuadros", cuadros]
    os.environ["SDL_AUDIODRIVER"] = "dummy"
else:
    orden = [programa, "--sin-ventana", "--cuadros", cuadros]
orden += sys.argv[4:]
inicio = time.monotonic()
subprocess.run(orden, check=True)
segundos = time.monotonic() - inicio
pico = resource.getrusage(resource.RUSAGE_CHILDREN).ru_maxrss / 1024
print(f"{nombre:>22}, {int(cuadros):>9} cuadros: memoria residente máxima {pico:6.1f} MB "
      f"({segundos:.1f} s)")
PY
}
for cuadros in "$@"; do mide cartucho "$cuadros"; done
for cuadros in "$@"; do mide --rom "$cuadros" --rom; done
mide "partida con rebobinado" 180000 --memoria "$cargas/cartucho.bin" \
  --guion "$cargas/partida.guion" --teclea "179990:VK_F8"
if command -v xvfb-run > /dev/null; then
  guion=$(mktemp)
  trap 'rm -f "$guion"' EXIT
  { echo "0 pulsa VK_F9"; cat "$cargas/partida.guion"; } > "$guion"
  for cuadros in 3000 180000; do
    mide "ventana con rebobinado" "$cuadros" --memoria "$cargas/cartucho.bin" --guion "$guion"
  done
fi
