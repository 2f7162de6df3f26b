"""Pasa los dibujos de texto de cartridge/graficos a bytes y a símbolos para el ensamblador.

fuente.txt    -> fuente.bin (8 bytes por carácter, del 32 en adelante) y fuente.inc
baldosas.txt  -> celdas.bin (celdas de 8 × 8 sin repetir) y baldosas.inc
sprites.txt   -> sprites.bin (por figura: 16 filas de dibujo y 16 de máscara) y sprites.inc
"""

from pathlib import Path


class ErrorDeDibujo(Exception):
    pass


def lee_bloques(ruta):
    """Devuelve [(nombre, [filas])] de un fichero de dibujos «= nombre» + filas."""
    bloques = []
    actual = None
    for numero, linea in enumerate(Path(ruta).read_text(encoding="utf-8").splitlines(), 1):
        if linea.startswith("= "):
            actual = (linea[2:], [], numero)
            bloques.append(actual)
        elif linea.strip() == "":
            actual = None
        elif actual is None:
            if linea.startswith("#"):
                continue  # comentario: sólo fuera de los dibujos
            raise ErrorDeDibujo(f"{ruta}:{numero}: fila fuera de un dibujo")
        else:
            actual[1].append(linea)
    return [(nombre, filas, numero) for nombre, filas, numero in bloques]


def comprueba(ruta, nombre, numero, filas, ancho, alto, validos):
    if len(filas) != alto:
        raise ErrorDeDibujo(f"{ruta}:{numero}: «{nombre}» tiene {len(filas)} filas, no {alto}")
    for i, fila in enumerate(filas):
        if len(fila) != ancho or any(c not in validos for c in fila):
            raise ErrorDeDibujo(
                f"{ruta}:{numero + 1 + i}: fila de «{nombre}» mal formada: {fila!r}")


def bits(fila, tinta="#"):
    """Fila de puntos -> entero (el bit más alto es el punto de la izquierda)."""
    valor = 0
    for c in fila:
        valor = valor << 1 | (1 if c in tinta else 0)
    return valor


# ---------------------------------------------------------------- fuente

def lee_fuente(ruta):
    """Devuelve (bytes de la fuente desde el 32, {carácter: código}, {icono: código}).

    Los primeros dibujos son los caracteres 32 a 126 en orden; desde el 127 vienen las letras
    españolas y los iconos, con los códigos que les toquen por su orden.
    """
    codigos, iconos, datos = {}, {}, bytearray()
    for codigo, (nombre, filas, numero) in enumerate(lee_bloques(ruta), 32):
        comprueba(ruta, nombre, numero, filas, 8, 8, "#.")
        caracter = " " if nombre == "espacio" else nombre if len(nombre) == 1 else None
        if codigo < 127 and (caracter is None or ord(caracter) != codigo):
            raise ErrorDeDibujo(f"{ruta}:{numero}: se esperaba el carácter {codigo}")
        if caracter:
            codigos[caracter] = codigo
        else:
            iconos[nombre] = codigo
        datos += bytes(bits(f) for f in filas)
    if 32 + len(datos) // 8 > 256:
        raise ErrorDeDibujo(f"{ruta}: demasiados caracteres")
    return bytes(datos), codigos, iconos


def escribe_fuente(ruta, destino):
    datos, codigos, iconos = lee_fuente(ruta)
    (destino / "fuente.bin").write_bytes(datos)
    lineas = ["; Generado por construye.py desde graficos/fuente.txt: no editar."]
    lineas.append(f"ULTIMO_CARACTER equ {32 + len(datos) // 8 - 1}")
    for nombre, codigo in iconos.items():
        lineas.append(f"ICONO_{nombre.upper()} equ {codigo}")
    (destino / "fuente.inc").write_text("\n".join(lineas) + "\n", encoding="ascii")
    return codigos


# ---------------------------------------------------------------- baldosas

def celdas_de_bloque(filas):
    """Parte un dibujo en celdas de 8 × 8: [(fila, columna, 8 bytes)]."""
    celdas = []
    for fila in range(len(filas) // 8):
        for columna in range(len(filas[0]) // 8):
            celda = bytes(bits(filas[fila * 8 + y][columna * 8:columna * 8 + 8])
                          for y in range(8))
            celdas.append((fila, columna, celda))
    return celdas


def escribe_baldosas(ruta, destino):
    unicas = {}
    lineas = ["; Generado por construye.py desde graficos/baldosas.txt: no editar.",
              "; Para cada baldosa de 16 x 16, sus cuatro celdas: _si _sd _ii _id."]
    for nombre, filas, numero in lee_bloques(ruta):
        ancho = len(filas[0]) if filas else 0
        if ancho not in (16, 32) or len(filas) != ancho:
            raise ErrorDeDibujo(f"{ruta}:{numero}: «{nombre}» debe ser de 16 × 16 o 32 × 32")
        comprueba(ruta, nombre, numero, filas, ancho, ancho, "#.")
        partes = {}
        for fila, columna, celda in celdas_de_bloque(filas):
            partes[fila, columna] = unicas.setdefault(celda, len(unicas))
        if ancho == 16:
            subbloques = [("", 0, 0)]
        else:
            subbloques = [("_s", 0, 0), ("_s", 0, 2), ("_i", 2, 0), ("_i", 2, 2)]
            subbloques = [(f"{a}{'i' if c == 0 else 'd'}", f, c) for a, f, c in subbloques]
        for sufijo, f0, c0 in subbloques:
            base = f"B_{nombre}{sufijo}"
            for parte, (f, c) in zip(("si", "sd", "ii", "id"), ((0, 0), (0, 1), (1, 0), (1, 1))):
                lineas.append(f"{base}_{parte} equ {partes[f0 + f, c0 + c]}")
    if len(unicas) > 256:
        raise ErrorDeDibujo(f"{ruta}: más de 256 celdas distintas")
    (destino / "celdas.bin").write_bytes(b"".join(unicas))
    lineas.append(f"CELDAS_DISTINTAS equ {len(unicas)}")
    (destino / "baldosas.inc").write_text("\n".join(lineas) + "\n", encoding="ascii")


# ---------------------------------------------------------------- figuras

def mascara(filas):
    """1 donde se conserva el fondo: fuera de la figura y de su ribete."""
    alto, ancho = len(filas), len(filas[0])
    cubre = [[filas[y][x] != "." for x in range(ancho)] for y in range(alto)]
    tinta = [[filas[y][x] == "#" for x in range(ancho)] for y in range(alto)]
    resultado = []
    for y in range(alto):
        valor = 0
        for x in range(ancho):
            tapa = cubre[y][x] or any(
                0 <= y + dy < alto and 0 <= x + dx < ancho and tinta[y + dy][x + dx]
                for dy, dx in ((-1, 0), (1, 0), (0, -1), (0, 1)))
            valor = valor << 1 | (0 if tapa else 1)
        resultado.append(valor)
    return resultado


def lee_figuras(ruta):
    """[(nombre, filas)] de sprites.txt, con las figuras en espejo ya volteadas."""
    figuras, dibujos = [], {}
    for nombre, filas, numero in lee_bloques(ruta):
        if " espejo de " in nombre:
            nombre, original = nombre.split(" espejo de ")
            if original not in dibujos:
                raise ErrorDeDibujo(f"{ruta}:{numero}: «{original}» tiene que ir antes")
            filas = [fila[::-1] for fila in dibujos[original]]
        comprueba(ruta, nombre, numero, filas, 16, 16, "#.o")
        dibujos[nombre] = filas
        figuras.append((nombre, filas))
    return figuras


def escribe_sprites(ruta, destino):
    datos = bytearray()
    lineas = ["; Generado por construye.py desde graficos/sprites.txt: no editar."]
    figuras = lee_figuras(ruta)
    for indice, (nombre, filas) in enumerate(figuras):
        for fila in filas:
            datos += bits(fila).to_bytes(2, "big")
        for valor in mascara(filas):
            datos += valor.to_bytes(2, "big")
        lineas.append(f"FIG_{nombre.upper()} equ {indice}")
    lineas.append(f"FIGURAS equ {len(figuras)}")
    (destino / "sprites.bin").write_bytes(bytes(datos))
    (destino / "sprites.inc").write_text("\n".join(lineas) + "\n", encoding="ascii")
    # Filas que tienen algo (dibujo o ribete): sólo esas se pintan y se borran.
    filas = ["; Generado por construye.py: por figura, su primera fila con algo y cuantas.",
             "FilasFiguras:"]
    for nombre, dibujo in figuras:
        tapadas = [y for y, valor in enumerate(mascara(dibujo)) if valor != 0xFFFF]
        primera, ultima = (tapadas[0], tapadas[-1]) if tapadas else (0, 0)
        filas.append(f"        db {primera}, {ultima - primera + 1}  ; {nombre}")
    (destino / "filas.inc").write_text("\n".join(filas) + "\n", encoding="ascii")


def escribe_todo(carpeta_graficos, destino):
    """Genera los tres pares de ficheros; devuelve la tabla de caracteres de la fuente."""
    codigos = escribe_fuente(carpeta_graficos / "fuente.txt", destino)
    escribe_baldosas(carpeta_graficos / "baldosas.txt", destino)
    escribe_sprites(carpeta_graficos / "sprites.txt", destino)
    return codigos
