#!/usr/bin/env bash
# La memoria residente del ejecutor sin ventana en corridas largas: el pico (ru_maxrss) tras
# 10.000 y tras 1.000.000 de cuadros del cartucho. Sin --guarda-sonido no se guarda nada que
# crezca con los cuadros, así que las dos cifras han de quedar casi iguales (y bajo 30 MB).
#   bench/memoria_residente.sh [programa] [cuadros...]
set -euo pipefail
programa=${1:-$(dirname "$0")/../velmora}
shift || true
[ $# -gt 0 ] || set -- 10000 1000000
for cuadros in "$@"; do
  python3 - "$programa" "$cuadros" <<'PY'
import resource, subprocess, sys, time
programa, cuadros = sys.argv[1], sys.argv[2]
inicio = time.monotonic()
subprocess.run([programa, "--sin-ventana", "--cuadros", cuadros], check=True)
segundos = time.monotonic() - inicio
pico = resource.getrusage(resource.RUSAGE_CHILDREN).ru_maxrss / 1024
print(f"{int(cuadros):>9} cuadros: memoria residente máxima {pico:6.1f} MB ({segundos:.1f} s)")
PY
done
