#!/usr/bin/env bash
# Cuánto tarda el ejecutor sin ventana en acabar tras un SIGTERM, en el peor programa: uno que
# copia casi 64 KB con LDIR y las interrupciones cerradas, así que pasa cuadros enteros dentro
# de una sola instrucción. Tan deprisa como pueda y a ritmo real; mínimo, mediana y máximo en
# milisegundos desde la señal hasta que el proceso ha terminado.
#   bench/senal.sh [programa] [vueltas]
set -euo pipefail
programa=${1:-$(dirname "$0")/../velmora}
vueltas=${2:-20}
python3 - "$programa" "$vueltas" <<'PY'
import os, statistics, subprocess, sys, tempfile, time
programa, vueltas = sys.argv[1], int(sys.argv[2])
# DI; L: LD BC,0xFFD8; LDIR; JR L
memoria = bytes([0xF3, 0x01, 0xD8, 0xFF, 0xED, 0xB0, 0x18, 0xF9]).ljust(65536, b"\0")
with tempfile.NamedTemporaryFile(suffix=".bin") as f:
    f.write(memoria)
    f.flush()
    for extra in ([], ["--ritmo-real"]):
        tiempos = []
        for _ in range(vueltas):
            p = subprocess.Popen([programa, "--sin-ventana", "--memoria", f.name] + extra)
            time.sleep(0.3)
            antes = time.monotonic()
            p.terminate()
            estado = p.wait()
            tiempos.append((time.monotonic() - antes) * 1000)
            if estado != 0:
                sys.exit(f"acabó con estado {estado}")
        nombre = " ".join(extra) or "tan deprisa como pueda"
        print(f"{nombre:>24}: de SIGTERM al final, mín {min(tiempos):.1f} ms, "
              f"mediana {statistics.median(tiempos):.1f} ms, máx {max(tiempos):.1f} ms "
              f"({vueltas} vueltas)")
PY
