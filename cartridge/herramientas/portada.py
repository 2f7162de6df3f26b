"""La portada de Velmora: la ciudadela en su acantilado, de noche, con el faro apagado y el
mar debajo; «VELMORA» grande en colores de fuego y «PULSA UNA TECLA» parpadeando.

Se dibuja con PIL en los 16 colores del Spectrum (0-7 normales, 8-15 con brillo) y luego
se pasa a la forma de su pantalla: 6144 bytes de dibujo y 768 atributos, dos colores por
celda de 8 × 8.

Escribe portada.scr (6912 bytes) y portada.rle (comprimida, véase Descomprime en
pantalla.asm).
"""

import math
from collections import Counter
from pathlib import Path

from PIL import Image, ImageDraw

ANCHO, ALTO = 256, 192
NEGRO, AZUL, ROJO, MAGENTA, VERDE, CIAN, AMARILLO, BLANCO = range(8)
BRILLO = 8

# «VELMORA» en una rejilla de 8 filas; cada cuadro son 4 × 4 puntos.
LETRAS = {
    "V": ["##..##", "##..##", "##..##", "##..##", "##..##", ".####.", ".####.", "..##.."],
    "E": ["######", "######", "##....", "#####.", "#####.", "##....", "######", "######"],
    "L": ["##....", "##....", "##....", "##....", "##....", "##....", "######", "######"],
    "M": ["##....##", "###..###", "########", "##.##.##", "##....##", "##....##",
          "##....##", "##....##"],
    "O": [".####.", "######", "##..##", "##..##", "##..##", "##..##", "######", ".####."],
    "R": ["#####.", "######", "##..##", "######", "#####.", "##.##.", "##..##", "##..##"],
    "A": [".####.", "######", "##..##", "##..##", "######", "######", "##..##", "##..##"],
}

class Lienzo:
    """Una imagen de índices de color con las operaciones que usa la portada."""

    def __init__(self):
        self.imagen = Image.new("L", (ANCHO, ALTO), NEGRO)
        self.dibujo = ImageDraw.Draw(self.imagen)
        self.parpadeo = set()  # celdas con atributo de parpadeo

    def punto(self, x, y, color):
        if 0 <= x < ANCHO and 0 <= y < ALTO:
            self.imagen.putpixel((x, y), color)

    def color(self, x, y):
        return self.imagen.getpixel((x, y))

    def rectangulo(self, x0, y0, x1, y1, color):
        self.dibujo.rectangle((x0, y0, x1, y1), fill=color)

    def poligono(self, puntos, color):
        self.dibujo.polygon(puntos, fill=color)


def azar(semilla):
    """Generador congruencial propio, para que la portada salga siempre igual."""
    estado = semilla
    while True:
        estado = (estado * 1103515245 + 12345) & 0x7FFFFFFF
        yield estado >> 8


def dibuja_letras(lienzo):
    ancho = sum(len(LETRAS[letra][0]) * 4 for letra in "VELMORA") + 6 * 4
    x = (ANCHO - ancho) // 2
    for letra in "VELMORA":
        rejilla = LETRAS[letra]
        columnas = len(rejilla[0])

        def vacio(f, c):
            return not (0 <= f < 8 and 0 <= c < columnas) or rejilla[f][c] != "#"

        for fila, linea in enumerate(rejilla):
            for columna, c in enumerate(linea):
                if c != "#":
                    continue
                x0, y0 = x + columna * 4, 8 + fila * 4
                color = (AMARILLO + BRILLO, AMARILLO + BRILLO, ROJO + BRILLO, ROJO)[fila // 2]
                lienzo.rectangulo(x0, y0, x0 + 3, y0 + 3, color)
                # esquinas achaflanadas donde el trazo dobla hacia fuera
                for df, dc, esquina in ((-1, -1, (x0, y0)), (-1, 1, (x0 + 3, y0)),
                                        (1, -1, (x0, y0 + 3)), (1, 1, (x0 + 3, y0 + 3))):
                    if vacio(fila + df, columna) and vacio(fila, columna + dc):
                        lienzo.punto(*esquina, NEGRO)
        x += columnas * 4 + 4
    # lenguas de fuego sobre las letras, en la fila de arriba
    numeros = azar(7)
    for x in range(0, ANCHO, 3):
        if lienzo.color(x, 8) == NEGRO:
            continue
        alto = 2 + next(numeros) % 6
        for y in range(8 - alto, 8):
            ancho = 1 if y < 8 - alto + 2 else 2
            for dx in range(ancho):
                lienzo.punto(x + dx, y, ROJO + BRILLO)


def dibuja_cielo(lienzo):
    # la luna: creciente
    cx, cy, r = 214, 68, 13
    for y in range(cy - r, cy + r + 1):
        for x in range(cx - r, cx + r + 1):
            dentro = (x - cx) ** 2 + (y - cy) ** 2 <= r * r
            sombra = (x - cx + 7) ** 2 + (y - cy + 3) ** 2 <= (r - 1) ** 2
            if dentro and not sombra:
                lienzo.punto(x, y, BLANCO + BRILLO)


def dibuja_mar(lienzo):
    lienzo.rectangulo(0, 152, 255, 175, AZUL)
    numeros = azar(11)
    for y in range(154, 176, 4):
        desfase = next(numeros) % 16
        for x in range(0, 256):
            onda = math.sin((x + desfase + y * 3) / 5.0)
            if onda > 0.6 and (x + y) % 3:
                lienzo.punto(x, y + (1 if onda > 0.85 else 0), CIAN)
    # el reflejo de la luna
    for y in range(154, 176, 2):
        ancho = 9 - (y - 154) // 4
        x0 = 214 - ancho + (y * 7) % 5
        for x in range(x0, x0 + 2 * ancho, 2):
            lienzo.punto(x, y, BLANCO)


def dibuja_acantilado(lienzo):
    roca = MAGENTA
    contorno = [(0, 118), (40, 120), (100, 119), (150, 121), (162, 128), (168, 136),
                (176, 144), (180, 152), (0, 152)]
    lienzo.poligono(contorno, roca)
    # la piedra: manchas de sombra en bloques irregulares, medio tramado y grietas que bajan
    def ruido(a, b):
        return (a * 73856093 ^ b * 19349663) % 97

    for y in range(118, 152):
        for x in range(0, 184):
            if lienzo.color(x, y) != roca:
                continue
            mancha = ruido(x // 4 + y // 9, y // 4) % 9
            sombra = mancha < 1 or (mancha < 4 and (x + y) % 2 == 0) or \
                (mancha < 6 and x % 2 == 0 and y % 2 == 0)
            grieta = ruido(x // 2, y // 6) % 23 == 0
            if y > 120 and (sombra or grieta):
                lienzo.punto(x, y, NEGRO)
    # rocas al pie y espuma
    numeros = azar(23)
    for x0 in (8, 40, 76, 120, 166):
        alto = 3 + next(numeros) % 4
        lienzo.poligono([(x0, 152 + alto), (x0 + 6, 150), (x0 + 14, 152 + alto)], roca)
    for x in range(176, 200):
        for y in (153, 157, 161):
            if next(numeros) % 2:
                lienzo.punto(x, y, BLANCO)


def almenas(lienzo, x0, x1, y, color, paso=4):
    for x in range(x0, x1, paso * 2):
        lienzo.rectangulo(x, y - 3, min(x + paso - 1, x1), y - 1, color)


def dibuja_ciudadela(lienzo):
    muro = AZUL
    # muralla sobre el acantilado
    lienzo.rectangulo(8, 104, 167, 123, muro)
    almenas(lienzo, 8, 167, 104, muro)
    # torres: (x0, ancho, arriba, tejado)
    torres = [(16, 16, 84, True), (48, 12, 92, False), (72, 16, 80, True),
              (136, 16, 78, True), (156, 10, 94, False)]
    for x0, ancho, arriba, tejado in torres:
        lienzo.rectangulo(x0, arriba, x0 + ancho - 1, 123, muro)
        if tejado:
            lienzo.poligono([(x0 - 2, arriba), (x0 + ancho + 1, arriba),
                             (x0 + ancho // 2, arriba - 14)], muro)
        else:
            almenas(lienzo, x0, x0 + ancho - 1, arriba, muro, 2)
    # la torre del faro, la más alta, de la columna de celdas 12 a la 14
    lienzo.rectangulo(100, 72, 115, 123, muro)
    lienzo.rectangulo(97, 72, 118, 75, muro)         # la galería
    # ventanas oscuras (huecos) en la muralla y las torres
    for x, y in ((22, 96), (76, 92), (142, 90), (104, 84), (104, 100), (110, 92),
                 (30, 112), (60, 112), (90, 112), (124, 112), (150, 112)):
        lienzo.rectangulo(x, y, x + 1, y + 3, NEGRO)
    # la linterna del faro, apagada: cristal con barrotes bajo una cúpula
    linterna = BLANCO
    for x in range(98, 118):
        lienzo.punto(x, 58, linterna)
        lienzo.punto(x, 71, linterna)
    for x in range(98, 118, 4):
        for y in range(58, 72):
            lienzo.punto(x, y, linterna)
    lienzo.punto(117, 64, linterna)
    for y in range(49, 58):
        medio = (y - 49) + 1
        for x in range(108 - medio, 108 + medio):
            lienzo.punto(x, y, linterna)
    lienzo.punto(107, 48, linterna)
    lienzo.punto(107, 47, linterna)


def dibuja_estrellas(lienzo):
    numeros = azar(3)
    for _ in range(90):
        x, y = next(numeros) % ANCHO, 2 + next(numeros) % 140
        fila, columna = y // 8, x // 8
        celda = [lienzo.color(columna * 8 + i, fila * 8 + j) for j in range(8) for i in range(8)]
        if any(c != NEGRO for c in celda) or fila < 6:
            continue  # sólo en cielo limpio, y no entre las letras
        lienzo.punto(x, y, (BLANCO + BRILLO, BLANCO, CIAN + BRILLO)[next(numeros) % 3])


def dibuja_aviso(lienzo, fuente):
    texto = "PULSA UNA TECLA"
    columna = (32 - len(texto)) // 2
    for i, letra in enumerate(texto):
        filas = fuente[ord(letra)]
        for y, valor in enumerate(filas):
            for x in range(8):
                if valor >> (7 - x) & 1:
                    lienzo.punto((columna + i) * 8 + x, 22 * 8 + y, BLANCO + BRILLO)
        lienzo.parpadeo.add((22, columna + i))


def a_pantalla(lienzo):
    """Índices de color -> 6912 bytes de pantalla del Spectrum.

    En esta máquina el brillo sólo aviva la tinta: el papel se ve siempre a nivel normal.
    Por eso el papel es negro siempre que se puede, una celda de un solo color va toda en
    tinta, y de dos colores sin negro el que tiene brillo va en la tinta.
    """
    dibujo = bytearray(6144)
    atributos = bytearray(768)
    for fila in range(24):
        for columna in range(32):
            puntos = [[lienzo.color(columna * 8 + x, fila * 8 + y) for x in range(8)]
                      for y in range(8)]
            cuenta = Counter(c for linea in puntos for c in linea if c % 8)
            base = Counter()
            for c, n in cuenta.items():
                base[c % 8] += n
            negros = sum(1 for linea in puntos for c in linea if c % 8 == 0)
            if negros:
                base[NEGRO] = negros
            dos = [c for c, _ in base.most_common(2)]
            brillantes = {c % 8 for c in cuenta if c >= BRILLO}
            if len(dos) == 1:
                papel, tinta = NEGRO, dos[0]
            elif NEGRO in dos:
                papel, tinta = NEGRO, dos[0] if dos[1] == NEGRO else dos[1]
            elif dos[0] in brillantes and dos[1] not in brillantes:
                papel, tinta = dos[1], dos[0]
            else:
                papel, tinta = dos
            brillo = tinta in brillantes
            for y in range(8):
                valor = 0
                for x in range(8):
                    c = puntos[y][x] % 8
                    if c == tinta or c == papel:
                        es_tinta = c == tinta and tinta != NEGRO
                    else:
                        es_tinta = distancia(c, tinta) < distancia(c, papel)
                    valor = valor << 1 | int(es_tinta)
                dibujo[((fila & 0x18) << 8) | ((fila & 7) << 5) | (y << 8) | columna] = valor
            atributo = papel * 8 + tinta + (64 if brillo else 0)
            if (fila, columna) in lienzo.parpadeo:
                atributo |= 128
            atributos[fila * 32 + columna] = atributo
    return bytes(dibujo + atributos)


def distancia(a, b):
    return sum(((a >> i) & 1) != ((b >> i) & 1) for i in range(3))


def comprime(datos):
    """Bloques de Descomprime: n < 128 literales; n >= 128 repite (n - 126) veces."""
    salida = bytearray()
    literales = bytearray()
    i = 0
    while i < len(datos):
        repetidos = 1
        while i + repetidos < len(datos) and datos[i + repetidos] == datos[i] and \
                repetidos < 129:
            repetidos += 1
        if repetidos >= 3:
            if literales:
                salida += bytes([len(literales)]) + literales
                literales = bytearray()
            salida += bytes([repetidos + 126, datos[i]])
            i += repetidos
        else:
            literales.append(datos[i])
            i += 1
            if len(literales) == 127:
                salida += bytes([127]) + literales
                literales = bytearray()
    if literales:
        salida += bytes([len(literales)]) + literales
    return bytes(salida + b"\x00")


def dibuja(fuente):
    lienzo = Lienzo()
    dibuja_cielo(lienzo)
    dibuja_mar(lienzo)
    dibuja_acantilado(lienzo)
    dibuja_ciudadela(lienzo)
    dibuja_letras(lienzo)
    dibuja_estrellas(lienzo)
    dibuja_aviso(lienzo, fuente)
    return lienzo


def escribe_portada(destino, fuente):
    """fuente: {código: 8 bytes} de la fuente del juego."""
    pantalla = a_pantalla(dibuja(fuente))
    (Path(destino) / "portada.scr").write_bytes(pantalla)
    (Path(destino) / "portada.rle").write_bytes(comprime(pantalla))
    return pantalla


PALETA = [(0, 0, 0), (0, 0, 192), (192, 0, 0), (192, 0, 192), (0, 192, 0), (0, 192, 192),
          (192, 192, 0), (192, 192, 192), (0, 0, 0), (0, 0, 255), (255, 0, 0), (255, 0, 255),
          (0, 255, 0), (0, 255, 255), (255, 255, 0), (255, 255, 255)]


def pantalla_a_png(datos, ruta, escala=3):
    """6912 bytes de pantalla -> PNG, para mirar lo dibujado."""
    imagen = Image.new("RGB", (ANCHO, ALTO))
    for y in range(ALTO):
        for x in range(ANCHO):
            direccion = ((y & 0xC0) << 5) | ((y & 7) << 8) | ((y & 0x38) << 2) | (x >> 3)
            atributo = datos[6144 + (y >> 3) * 32 + (x >> 3)]
            brillo = 8 if atributo & 64 else 0       # aviva la tinta y el papel
            tinta = datos[direccion] >> (7 - (x & 7)) & 1
            color = ((atributo & 7) if tinta else (atributo >> 3 & 7)) + brillo
            imagen.putpixel((x, y), PALETA[color])
    imagen.resize((ANCHO * escala, ALTO * escala), Image.NEAREST).save(ruta)
