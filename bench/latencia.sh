#!/usr/bin/env bash
# Lo que tarda el sonido en salir tras pulsar una tecla, en el programa de escritorio de verdad:
# un servidor de PulseAudio propio con un sumidero nulo (sin tarjeta de sonido), un servidor X
# virtual y un programa que pita mientras haya una tecla pulsada. XTest pulsa el espacio; parec
# graba lo que sale por el sumidero, y la latencia es del suceso de la tecla a la primera
# muestra fuerte (el búfer del dispositivo incluido). Da mínimo, mediana y máximo, y los cortes
# (tramos planos en mitad del pitido).
#   bench/latencia.sh [programa...] [-- pulsaciones]
# Con varios programas (por ejemplo la compilación de antes y la de ahora) se intercalan.
# Necesita pulseaudio, pulseaudio-utils, xvfb y python3.
set -euo pipefail
programas=()
pulsaciones=20
while [ $# -gt 0 ]; do
  if [ "$1" = "--" ]; then
    pulsaciones=$2
    break
  fi
  programas+=("$1")
  shift
done
[ ${#programas[@]} -gt 0 ] || programas=("$(dirname "$0")/../velmora")
for orden in pulseaudio pactl parec Xvfb python3; do
  command -v "$orden" > /dev/null || {
    echo "latencia.sh: falta «$orden» (apt-get install pulseaudio pulseaudio-utils xvfb python3)" >&2
    exit 1
  }
done

carpeta=$(mktemp -d)
trap 'kill $(jobs -p) 2>/dev/null || true; rm -rf "$carpeta"' EXIT
export XDG_RUNTIME_DIR=$carpeta PULSE_RUNTIME_PATH=$carpeta/pulse
export PULSE_SERVER=unix:$carpeta/pulse.sock
pulseaudio -n --daemonize=no --exit-idle-time=-1 --disallow-exit --log-target=stderr \
  -L "module-native-protocol-unix socket=$carpeta/pulse.sock auth-anonymous=1" \
  -L "module-null-sink sink_name=nulo rate=44100" 2> "$carpeta/pulse.log" &
for _ in $(seq 50); do pactl info > /dev/null 2>&1 && break; sleep 0.1; done
pactl set-default-sink nulo

# DI; E = 0; bucle: si hay una tecla de la semifila del espacio, cambia el altavoz (OUT 0xFE
# con el bit 4) y espera un poco: un pitido de unos 1.900 Hz; si no, nada.
printf '\xF3\x1E\x00\x3E\x7F\xDB\xFE\xE6\x1F\xFE\x1F\x28\xF6\x7B\xEE\x10\x5F\xD3\xFE\x06\x40\x10\xFE\x18\xEA' \
  > "$carpeta/pitido.bin"
truncate -s 65536 "$carpeta/pitido.bin"

pantalla=:$((90 + RANDOM % 100))
Xvfb "$pantalla" -screen 0 1024x768x24 -nolisten tcp 2> /dev/null &
export DISPLAY=$pantalla
for _ in $(seq 50); do [ -e "/tmp/.X11-unix/X${pantalla#:}" ] && break; sleep 0.1; done

mide() {  # mide <programa>: una línea por pulsación con la latencia en ms, y los cortes
  "$1" --memoria "$carpeta/pitido.bin" > /dev/null 2>&1 &
  local pid=$!
  sleep 2
  /usr/bin/python3 - "$pulsaciones" << 'FIN'
import ctypes, random, subprocess, sys, time
x11 = ctypes.cdll.LoadLibrary("libX11.so.6")
xtst = ctypes.cdll.LoadLibrary("libXtst.so.6")
x11.XOpenDisplay.restype = ctypes.c_void_p
x11.XOpenDisplay.argtypes = [ctypes.c_char_p]
x11.XKeysymToKeycode.argtypes = [ctypes.c_void_p, ctypes.c_ulong]
x11.XFlush.argtypes = [ctypes.c_void_p]
xtst.XTestFakeKeyEvent.argtypes = [ctypes.c_void_p, ctypes.c_uint, ctypes.c_int, ctypes.c_ulong]
xtst.XTestFakeMotionEvent.argtypes = [ctypes.c_void_p, ctypes.c_int, ctypes.c_int, ctypes.c_int,
                                      ctypes.c_ulong]
d = x11.XOpenDisplay(None)
espacio = x11.XKeysymToKeycode(d, 0x20)
xtst.XTestFakeMotionEvent(d, -1, 512, 384, 0)
x11.XFlush(d)

TASA = 22050
rec = subprocess.Popen(["parec", "-d", "nulo.monitor", "--format=u8", "--rate=%d" % TASA,
                        "--channels=1", "--raw", "--latency-msec=2"], stdout=subprocess.PIPE)
leidas = 0  # muestras leídas
def lee():
    """Un trozo de la grabación y la hora de su última muestra."""
    trozo = rec.stdout.read1(64)
    global leidas
    leidas += len(trozo)
    return trozo, time.monotonic()

# Se deja asentar la grabación en silencio.
fin = time.monotonic() + 0.5
while time.monotonic() < fin:
    trozo, _ = lee()
base = trozo[-1] if trozo else 128

cifras, cortes = [], 0
for _ in range(int(sys.argv[1])):
    # La tecla, en un momento cualquiera del cuadro (las pulsaciones van cada 700 ms, 35
    # cuadros justos: sin esto caerían siempre en el mismo sitio del cuadro), y la primera
    # muestra que se aparta del silencio.
    fin = time.monotonic() + random.uniform(0, 0.02)
    while time.monotonic() < fin:
        lee()
    pulsada = time.monotonic()
    xtst.XTestFakeKeyEvent(d, espacio, 1, 0)
    x11.XFlush(d)
    oida = None
    while oida is None and time.monotonic() - pulsada < 1:
        trozo, hora = lee()
        for i, m in enumerate(trozo):
            if abs(m - base) > 20:
                oida = hora - (len(trozo) - i) / TASA
                break
    if oida is not None:
        cifras.append((oida - pulsada) * 1000)
    # 300 ms de pitido: un tramo plano de más de 2 ms en él (el pitido cambia cada 0,26 ms)
    # es un corte.
    plana, anterior, fin = 0, None, time.monotonic() + 0.3
    while time.monotonic() < fin:
        trozo, _ = lee()
        for m in trozo:
            plana = plana + 1 if m == anterior else 0
            anterior = m
            if plana == int(TASA * 0.002):
                cortes += 1
    xtst.XTestFakeKeyEvent(d, espacio, 0, 0)
    x11.XFlush(d)
    fin = time.monotonic() + 0.4
    while time.monotonic() < fin:
        trozo, _ = lee()
    base = trozo[-1] if trozo else base
rec.kill()
cifras.sort()
if cifras:
    print("latencia ms: mín %.1f  mediana %.1f  máx %.1f  (%d de %s)  cortes: %d" %
          (cifras[0], cifras[len(cifras) // 2], cifras[-1], len(cifras), sys.argv[1], cortes))
else:
    print("no se oyó nada")
FIN
  kill "$pid"
  wait "$pid" 2> /dev/null || true
}

for ronda in 1 2; do
  for p in "${programas[@]}"; do
    echo "== $p (ronda $ronda)"
    mide "$p"
  done
done
