#!/usr/bin/python3
"""Construye el cartucho Velmora: dibujos, salas y portada a bytes, ensamblado con pasmo y
el texto de la imagen en memory/cartucho.txt (cada byte, dos cifras hexadecimales en
mayúscula y un blanco; 65.382 bytes, de 0x0000 a 0xFF65).

Uso: /usr/bin/python3 cartridge/construye.py [--salida RUTA] [--trabajo CARPETA]
                                              [--simbolos RUTA] [--vista CARPETA]
"""

import argparse
import shutil
import subprocess
import sys
import tempfile
from pathlib import Path

CARPETA = Path(__file__).resolve().parent
sys.path.insert(0, str(CARPETA / "herramientas"))

import graficos  # noqa: E402
import portada  # noqa: E402
import salas  # noqa: E402

TAMANO = 65382
NOMBRES_NOTAS = ["DO", "DOS", "RE", "RES", "MI", "FA", "FAS", "SOL", "SOLS", "LA", "LAS", "SI"]
# Lo que tiene que estar en su sitio (véase la cabecera de velmora.asm).
SIMBOLOS_FIJOS = {"DireccionCelda": 0x0004, "TablaFilas": 0x0023, "ActivaInterrupciones": 0x3401,
                  "Interrupcion": 0x340B, "Arranque": 0xF4C0, "cuadros": 0x5B00}


class ErrorDeConstruccion(Exception):
    pass


def escribe_notas(destino):
    """notas.inc: el semiperiodo de cada nota en vueltas de 26 T-estados (SuenaHastaCuadro
    gasta 58 + 26 × n por semiperiodo; el reloj va a 3,5 MHz)."""
    lineas = ["; Generado por construye.py: semiperiodos de las notas (LA4 = 440 Hz)."]
    for midi in range(36, 100):
        frecuencia = 440.0 * 2 ** ((midi - 69) / 12)
        unidades = round((1750000 / frecuencia - 58) / 26)
        nombre = f"{NOMBRES_NOTAS[midi % 12]}{midi // 12 - 1}"
        lineas.append(f"{nombre} equ {unidades}")
    (destino / "notas.inc").write_text("\n".join(lineas) + "\n", encoding="ascii")


def traduce_linea(linea, codigos, donde):
    """Cambia las letras que no son ASCII de las cadenas por sus códigos de la fuente."""
    salida, comilla = [], None
    for i, c in enumerate(linea):
        if comilla is None:
            if c == ";":
                salida.append(linea[i:])
                break
            if c in "\"'" and not (c == "'" and linea[max(0, i - 2):i].lower() == "af"):
                comilla = c
            salida.append(c)
        elif c == comilla:
            comilla = None
            salida.append(c)
        elif ord(c) > 127:
            if comilla == "'" or c not in codigos:
                raise ErrorDeConstruccion(f"{donde}: {c!r} no se puede escribir aquí")
            salida.append(f"\\x{codigos[c]:02X}")
        else:
            salida.append(c)
    return "".join(salida)


def copia_fuentes(destino, codigos):
    for ruta in sorted(CARPETA.glob("*.asm")):
        lineas = ruta.read_text(encoding="utf-8").splitlines()
        traducidas = [traduce_linea(linea, codigos, f"{ruta.name}:{n}")
                      for n, linea in enumerate(lineas, 1)]
        (destino / ruta.name).write_text("\n".join(traducidas) + "\n", encoding="utf-8")


def lee_simbolos(ruta):
    simbolos = {}
    for linea in Path(ruta).read_text(encoding="latin-1").splitlines():
        partes = linea.split()
        if len(partes) == 3 and partes[1] == "EQU":
            simbolos[partes[0]] = int(partes[2].rstrip("H"), 16)
    return simbolos


def comprueba_imagen(imagen, simbolos):
    if len(imagen) != TAMANO:
        raise ErrorDeConstruccion(f"la imagen tiene {len(imagen)} bytes, no {TAMANO}")
    for nombre, direccion in SIMBOLOS_FIJOS.items():
        if simbolos.get(nombre) != direccion:
            raise ErrorDeConstruccion(f"{nombre} tiene que estar en 0x{direccion:04X}")
    if imagen[0:4] != bytes([0xF3, 0xC3, 0xC0, 0xF4]):
        raise ErrorDeConstruccion("el principio no es DI; JP 0xF4C0")
    if imagen[0x33FF:0x3401] != bytes([0x0B, 0x34]):
        raise ErrorDeConstruccion("el vector del modo 2 no apunta a 0x340B")
    if any(imagen[0x7000:0x8800]):
        raise ErrorDeConstruccion("0x7000-0x87FF tiene que ir a cero")


def construye(salida, trabajo, simbolos_salida=None, vista=None):
    trabajo.mkdir(parents=True, exist_ok=True)
    codigos = graficos.escribe_todo(CARPETA / "graficos", trabajo)
    salas.escribe_salas(CARPETA / "salas.txt", CARPETA / "baldosas.asm", trabajo, codigos)
    datos_fuente = (trabajo / "fuente.bin").read_bytes()
    fuente = {32 + i: datos_fuente[i * 8:i * 8 + 8] for i in range(len(datos_fuente) // 8)}
    pantalla = portada.escribe_portada(trabajo, fuente)
    escribe_notas(trabajo)
    copia_fuentes(trabajo, codigos)
    resultado = subprocess.run(
        ["pasmo", "--alocal", "--bin", "velmora.asm", "velmora.bin", "velmora.sym"],
        cwd=trabajo, capture_output=True, text=True)
    if resultado.returncode != 0:
        raise ErrorDeConstruccion("pasmo falló:\n" + resultado.stdout + resultado.stderr)
    imagen = (trabajo / "velmora.bin").read_bytes()
    simbolos = lee_simbolos(trabajo / "velmora.sym")
    comprueba_imagen(imagen, simbolos)
    texto = "".join(f"{byte:02X} " for byte in imagen)
    temporal = salida.with_name(salida.name + ".nuevo")
    temporal.write_text(texto, encoding="ascii")
    temporal.replace(salida)
    if simbolos_salida:
        shutil.copyfile(trabajo / "velmora.sym", simbolos_salida)
    if vista:
        vista.mkdir(parents=True, exist_ok=True)
        portada.pantalla_a_png(pantalla, vista / "portada.png")
    return imagen, simbolos


def main():
    argumentos = argparse.ArgumentParser(description="Construye el cartucho Velmora.")
    argumentos.add_argument("--salida", type=Path,
                            default=CARPETA.parent / "memory" / "cartucho.txt",
                            help="el texto de la imagen (por defecto memory/cartucho.txt)")
    argumentos.add_argument("--trabajo", type=Path,
                            help="carpeta para los ficheros intermedios (si no, una temporal)")
    argumentos.add_argument("--simbolos", type=Path, help="copia aquí la tabla de símbolos")
    argumentos.add_argument("--vista", type=Path, help="deja aquí la portada en PNG")
    opciones = argumentos.parse_args()
    try:
        if opciones.trabajo:
            construye(opciones.salida, opciones.trabajo, opciones.simbolos, opciones.vista)
        else:
            with tempfile.TemporaryDirectory(prefix="velmora-") as carpeta:
                construye(opciones.salida, Path(carpeta), opciones.simbolos, opciones.vista)
    except (ErrorDeConstruccion, graficos.ErrorDeDibujo, salas.ErrorDeSala) as error:
        print(f"construye.py: {error}", file=sys.stderr)
        return 1
    except FileNotFoundError as error:
        print(f"construye.py: no se encuentra {error.filename}", file=sys.stderr)
        return 1
    return 0


if __name__ == "__main__":
    sys.exit(main())
