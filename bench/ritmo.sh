#!/usr/bin/env bash
# El ritmo del programa de escritorio de verdad, a pantalla completa en un servidor X virtual
# sin tarjeta de sonido: cuadros por segundo, temblor entre cuadros, uso del procesador y
# tiempo hasta el primer cuadro. Primero el cartucho; después el peor caso, un programa que
# cambia los colores de toda la pantalla en cada cuadro (así cada cuadro se vuelve a pintar).
#   bench/ritmo.sh [programa] [cuadros]
set -euo pipefail
programa=${1:-$(dirname "$0")/../velmora}
cuadros=${2:-1500}
mide() {
  SDL_AUDIODRIVER=dummy xvfb-run -a -s "-screen 0 1024x768x24" "$programa" --cuadros "$cuadros" --cifras "$@"
}

echo "== El cartucho"
mide

echo "== Toda la pantalla cambia en cada cuadro"
animado=$(mktemp)
trap 'rm -f "$animado"' EXIT
# DI; LD HL,0x5800; bucle: INC (HL); INC HL; LD A,H; CP 0x5B; JR NZ,bucle; JR al principio
printf '\xF3\x21\x00\x58\x34\x23\x7C\xFE\x5B\x20\xF9\x18\xF4' > "$animado"
truncate -s 65536 "$animado"
mide --memoria "$animado"
