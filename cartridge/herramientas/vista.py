"""Hoja de muestra de los dibujos (fuente, baldosas y figuras) para mirarlos en PNG.

Uso: /usr/bin/python3 cartridge/herramientas/vista.py salida.png
"""

import sys
from pathlib import Path

from PIL import Image

import graficos

CARPETA = Path(__file__).resolve().parent.parent / "graficos"
ESCALA = 3


def pinta_filas(imagen, x0, y0, filas, colores):
    for y, fila in enumerate(filas):
        for x, c in enumerate(fila):
            if c in colores:
                imagen.putpixel((x0 + x, y0 + y), colores[c])


def main(salida):
    fuente = graficos.lee_bloques(CARPETA / "fuente.txt")
    baldosas = graficos.lee_bloques(CARPETA / "baldosas.txt")
    figuras = graficos.lee_figuras(CARPETA / "sprites.txt")
    imagen = Image.new("RGB", (32 * 9, 8 * 10 + 6 * 36 + 3 * 20 + 20), (40, 40, 40))
    for i, (_, filas, _) in enumerate(fuente):
        pinta_filas(imagen, (i % 32) * 9, (i // 32) * 10, filas, {"#": (255, 255, 255),
                                                                  ".": (0, 0, 0)})
    y0 = 8 * 10
    x = 0
    for _, filas, _ in baldosas:
        ancho = len(filas[0])
        if x + ancho > imagen.width:
            x, y0 = 0, y0 + 36
        pinta_filas(imagen, x, y0, filas, {"#": (0, 200, 255), ".": (0, 0, 0)})
        x += ancho + 4
    y0 += 40
    for i, (_, filas) in enumerate(figuras):
        x, y = (i % 14) * 20, y0 + (i // 14) * 20
        # fondo de suelo punteado para ver la máscara
        for yy in range(16):
            for xx in range(16):
                if (xx + yy) % 3 == 0:
                    imagen.putpixel((x + xx, y + yy), (0, 0, 160))
        mascara = graficos.mascara(filas)
        for yy in range(16):
            for xx in range(16):
                if not mascara[yy] >> (15 - xx) & 1:
                    imagen.putpixel((x + xx, y + yy), (0, 0, 0))
        pinta_filas(imagen, x, y, filas, {"#": (255, 255, 0)})
    imagen = imagen.resize((imagen.width * ESCALA, imagen.height * ESCALA), Image.NEAREST)
    imagen.save(salida)


if __name__ == "__main__":
    main(sys.argv[1])
