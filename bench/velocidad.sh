#!/usr/bin/env bash
# La velocidad del núcleo en cinco cargas, por el ejecutor sin ventana sin ritmo: un bucle de
# aritmética con IX e IY, uno que escribe el mapa de la pantalla, uno que escribe los
# atributos, BASIC imprimiendo con la pantalla corriendo (desde una instantánea) y una partida
# entera del cartucho (una copia fija) jugada con un guion. De cada una: instrucciones del Z80
# por segundo y veces el tiempo real.
#
#   bench/velocidad.sh PROGRAMA [BASE] [VUELTAS]
#       con BASE (otro build del programa), las dos se alternan en la misma corrida y se da
#       mínimo / mediana / máximo de cada una y cuántas veces más rápido va PROGRAMA.
#   bench/velocidad.sh --callgrind PROGRAMA
#       instrucciones del anfitrión (callgrind) por instrucción del Z80 en cada carga: las del
#       anfitrión de una corrida sin --cifras entre las del Z80 de la misma corrida con --cifras.
# Con MODELO=48k en el entorno, las cargas corren en el modelo exacto (--modelo 48k).
set -euo pipefail
cargas=$(cd "$(dirname "$0")/cargas" && pwd)

nombres=(alu mapa atributos basic partida)
opciones() {
  [[ -n ${MODELO:-} ]] && echo -n "--modelo $MODELO "
  case $1 in
    alu | mapa | atributos) echo "--memoria $cargas/$1.bin" ;;
    basic) echo "$cargas/basic.sna" ;;
    partida) echo "--memoria $cargas/cartucho.bin --guion $cargas/partida.guion" ;;
  esac
}
cuadros() {  # cuadros <carga> [los de las cargas sin guion]; la partida dura lo que su guion
  case $1 in partida) echo 8800 ;; *) echo "${2:-5000}" ;; esac
}

# corre <programa> <carga> [cuadros]: las cifras en la salida.
corre() {
  # shellcheck disable=SC2046
  "$1" --sin-ventana $(opciones "$2") --cuadros "$(cuadros "$2" "${3:-}")" --cifras 2>&1 >/dev/null
}
campo() { sed -n "s/^$1: //p"; }

if [[ ${1:-} == --callgrind ]]; then
  programa=$2
  printf '%-10s %14s %14s %16s\n' carga anfitrion z80 por_instruccion
  for n in "${nombres[@]}"; do
    salida=$(mktemp)
    # shellcheck disable=SC2046
    valgrind --tool=callgrind --callgrind-out-file=/dev/null "$programa" --sin-ventana \
      $(opciones "$n") --cuadros "$(cuadros "$n" 1000)" >/dev/null 2>"$salida"
    ir=$(sed -n 's/.*Collected : //p' "$salida")
    # shellcheck disable=SC2046
    z80=$("$programa" --sin-ventana $(opciones "$n") --cuadros "$(cuadros "$n" 1000)" --cifras \
      2>&1 >/dev/null | campo Instrucciones)
    rm -f "$salida"
    printf '%-10s %14s %14s %16.1f\n' "$n" "$ir" "$z80" "$(echo "$ir / $z80" | bc -l)"
  done
  exit 0
fi

programa=${1:?Uso: bench/velocidad.sh PROGRAMA [BASE] [VUELTAS]}
base=${2:-}
vueltas=${3:-7}

resumen() {  # mínimo, mediana y máximo de los números de la entrada
  sort -g | awk '{v[NR]=$1} END {printf "%8.1f %8.1f %8.1f", v[1], v[int((NR+1)/2)], v[NR]}'
}
mediana() { sort -g | awk '{v[NR]=$1} END {print v[int((NR+1)/2)]}'; }

printf '%-10s %12s | %-26s' carga "instr/s (M)" "veces tiempo real: mín med máx"
[[ -n $base ]] && printf ' | %-26s | %s' "base: mín med máx" "veces más rápido"
echo
for n in "${nombres[@]}"; do
  nuevo=() viejo=() ips=()
  for ((i = 0; i < vueltas; i++)); do
    [[ -n $base ]] && viejo+=("$(corre "$base" "$n" | campo "Veces el tiempo real")")
    cifras=$(corre "$programa" "$n")
    nuevo+=("$(campo "Veces el tiempo real" <<< "$cifras")")
    ips+=("$(campo "Instrucciones por segundo" <<< "$cifras")")
  done
  printf '%-10s %12.1f | %s    ' "$n" "$(echo "$(printf '%s\n' "${ips[@]}" | mediana) / 1000000" | bc -l)" \
    "$(printf '%s\n' "${nuevo[@]}" | resumen)"
  if [[ -n $base ]]; then
    mn=$(printf '%s\n' "${nuevo[@]}" | mediana)
    mv=$(printf '%s\n' "${viejo[@]}" | mediana)
    printf ' | %s    | %6.2f' "$(printf '%s\n' "${viejo[@]}" | resumen)" "$(echo "$mn / $mv" | bc -l)"
  fi
  echo
done
