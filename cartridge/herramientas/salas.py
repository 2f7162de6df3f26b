"""Lee las salas (salas.txt), las comprueba y escribe salas.inc para el ensamblador.

Las comprobaciones cogen los errores que romperían una partida: bordes que no casan con la
sala vecina, salidas al vacío, guardianes metidos en un muro, objetos que faltan o sobran, y
llamas, llaves o el faro que no se pueden alcanzar desde el principio con las llaves que hay.
En las salas con bloques, el recorrido da por pisables los bloques y el agua que se puede
llenar con ellos (que el rompecabezas tiene solución lo mira la jugadora de las pruebas).
"""

import re
from collections import deque
from pathlib import Path

ANCHO, ALTO = 16, 10
COLUMNAS, FILAS = 8, 4              # el mapa de salas; puede tener huecos sin sala
MINIMOSALAS = 28
T_SOLIDO, T_PELIGRO, T_PUERTA, T_OBJETO, T_FARO, T_CAMBIA, T_EMPUJA = 1, 2, 4, 8, 16, 32, 64
TIPOS = {"0": 0, "T_SOLIDO": T_SOLIDO, "T_PELIGRO": T_PELIGRO, "T_PUERTA": T_PUERTA,
         "T_OBJETO": T_OBJETO, "T_FARO": T_FARO, "T_CAMBIA": T_CAMBIA,
         "T_ARDE": T_PELIGRO | T_CAMBIA, "T_BLOQUE": T_SOLIDO | T_EMPUJA}
LLAVES = {"K_ROJA": 0, "K_AZUL": 1, "K_VERDE": 2, "K_AMARILLA": 3}
GUARDIANES = {"sombra": 1, "murcielago": 2, "espectro": 3, "arana": 4, "sabueso": 5,
              "chispa": 6}
DIRECCIONES = {"derecha": (1, 0), "izquierda": (-1, 0), "abajo": (0, 1), "arriba": (0, -1)}
MAXGUARDIANES, MAXOBJETOS, MAXCAMBIAN, MAXPOZOS = 4, 8, 24, 8


class ErrorDeSala(Exception):
    pass


def lee_baldosas(ruta_asm):
    """{carácter: (tipo, dato)} de las líneas «baldosa» de baldosas.asm."""
    baldosas = {}
    patron = re.compile(r"^\s+baldosa\s+'(.)',\s*(\w+),(?:[^,]*,){4}\s*(\w+),\s*(.+?)\s*$")
    for linea in Path(ruta_asm).read_text(encoding="utf-8").splitlines():
        encontrado = patron.match(linea)
        if encontrado:
            caracter, _, tipo, dato = encontrado.groups()
            if tipo not in TIPOS:
                raise ErrorDeSala(f"baldosas.asm: tipo desconocido {tipo}")
            llave = next((v for k, v in LLAVES.items() if k in dato), None)
            baldosas[caracter] = (TIPOS[tipo], dato, llave)
    return baldosas


class Sala:
    def __init__(self, numero, nombre, linea):
        self.numero, self.nombre, self.linea = numero, nombre, linea
        self.colores, self.bajo, self.guardianes, self.mapa = None, ".", [], []
        self.viento = False

    def baldosa(self, x, y):
        return self.mapa[y][x]


def lee_salas(ruta):
    """Las salas {número: Sala}, el inicio (sala, x, y) y las escenas {nombre: Sala}: dibujos
    hechos de baldosas que no son salas del mapa (la del final)."""
    salas, inicio, actual, escenas = {}, None, None, {}
    for numero, linea in enumerate(Path(ruta).read_text(encoding="utf-8").splitlines(), 1):
        if linea.startswith("# ") or linea.strip() == "":
            continue
        donde = f"{ruta}:{numero}"
        palabras = linea.split()
        if linea.startswith("= "):
            indice, nombre = linea[2:].split(" ", 1)
            actual = Sala(int(indice), nombre.strip(), donde)
            if actual.numero in salas or not 0 <= actual.numero < COLUMNAS * FILAS:
                raise ErrorDeSala(f"{donde}: número de sala repetido o fuera del mapa")
            salas[actual.numero] = actual
        elif palabras[0] == "escena" and len(palabras) == 2:
            actual = Sala(None, palabras[1], donde)
            escenas[palabras[1]] = actual
        elif palabras[0] == "inicio" and actual is None:
            inicio = tuple(int(p) for p in palabras[1:4])
        elif actual is None:
            raise ErrorDeSala(f"{donde}: línea fuera de una sala")
        elif palabras[0] == "colores":
            actual.colores = [int(p, 0) for p in palabras[1:5]]
        elif palabras[0] == "bajo":
            actual.bajo = palabras[1] if len(palabras) > 1 else " "
        elif palabras[0] == "viento" and len(palabras) == 1:
            actual.viento = True
        elif palabras[0] in GUARDIANES:
            if len(palabras) != 5:
                raise ErrorDeSala(f"{donde}: guardián: tipo x y parámetro velocidad")
            actual.guardianes.append((palabras[0], int(palabras[1]), int(palabras[2]),
                                      palabras[3], int(palabras[4]), donde))
        elif len(linea) == ANCHO and len(actual.mapa) < ALTO:
            actual.mapa.append(linea)
        else:
            raise ErrorDeSala(f"{donde}: línea que no se entiende: {linea!r}")
    return salas, inicio, escenas


def pareja(baldosas, caracter):
    """La otra baldosa de una que cambia con el tiempo (su dato es «'c'»), o None."""
    tipo, dato, _ = baldosas[caracter]
    if not tipo & T_CAMBIA:
        return None
    otra = dato.strip().strip("'")
    if otra not in baldosas or pareja_simple(baldosas, otra) != caracter:
        raise ErrorDeSala(f"baldosas.asm: «{caracter}» y «{otra}» tienen que ser pareja")
    return otra


def pareja_simple(baldosas, caracter):
    return baldosas[caracter][1].strip().strip("'")


def pasable(baldosas, caracter, llaves=frozenset()):
    """Si Lía puede pisarla (una baldosa que cambia, si lo es en alguno de sus dos estados)."""
    tipo, _, llave = baldosas[caracter]
    if tipo & T_PUERTA:
        return llave in llaves
    libre = not tipo & (T_SOLIDO | T_PELIGRO | T_FARO)
    otra = pareja(baldosas, caracter)
    return libre or (otra is not None and not baldosas[otra][0] & (T_SOLIDO | T_PELIGRO))


def se_llena(baldosas, caracter):
    """Si es agua que un bloque llena (un peligro que no cambia, con la baldosa que queda)."""
    tipo, dato, _ = baldosas[caracter]
    return bool(tipo & T_PELIGRO) and not tipo & T_CAMBIA and dato.strip() not in ("0", "")


def con_bloques(sala, baldosas):
    return any(baldosas[c][0] & T_EMPUJA for fila in sala.mapa for c in fila)


def pisable(baldosas, caracter, llaves, bloques):
    """Para el recorrido: como pasable, y en una sala con bloques, también ellos y el agua."""
    if bloques and (baldosas[caracter][0] & T_EMPUJA or se_llena(baldosas, caracter)):
        return True
    return pasable(baldosas, caracter, llaves)


def comprueba_escena(escena, baldosas):
    escena.mapa += [" " * ANCHO] * (ALTO - len(escena.mapa))   # lo que falta, liso
    if len(escena.mapa) != ALTO or escena.colores is None or len(escena.colores) != 4 or \
            escena.guardianes:
        raise ErrorDeSala(f"{escena.linea}: la escena necesita colores y {ALTO} filas, sin guardianes")
    if any(c not in baldosas for fila in escena.mapa for c in fila):
        raise ErrorDeSala(f"{escena.linea}: carácter desconocido en la escena")


def comprueba(salas, inicio, baldosas):
    if len(salas) < MINIMOSALAS:
        raise ErrorDeSala(f"hay {len(salas)} salas y tienen que ser al menos {MINIMOSALAS}")
    distintas = {}
    for sala in salas.values():
        for forma in (tuple(sala.mapa), tuple(f[::-1] for f in sala.mapa), tuple(sala.mapa[::-1]),
                      tuple(f[::-1] for f in sala.mapa[::-1])):
            if forma in distintas and distintas[forma] != sala.numero:
                raise ErrorDeSala(f"{sala.linea}: la misma forma que «{salas[distintas[forma]].nombre}»")
        distintas[tuple(sala.mapa)] = sala.numero
    if inicio is None:
        raise ErrorDeSala("falta la línea «inicio sala x y»")
    llamas, llaves, faros = 0, {}, 0
    for sala in salas.values():
        if len(sala.mapa) != ALTO or sala.colores is None or len(sala.colores) != 4:
            raise ErrorDeSala(f"{sala.linea}: la sala necesita colores y {ALTO} filas de mapa")
        for fila in sala.mapa:
            for c in fila:
                if c not in baldosas:
                    raise ErrorDeSala(f"{sala.linea}: carácter desconocido {c!r} en el mapa")
        if sala.bajo not in baldosas or not pasable(baldosas, sala.bajo):
            raise ErrorDeSala(f"{sala.linea}: la baldosa bajo los objetos debe ser suelo")
        objetos = 0
        for y, fila in enumerate(sala.mapa):
            for x, c in enumerate(fila):
                tipo, dato, llave = baldosas[c]
                borde = x in (0, ANCHO - 1) or y in (0, ALTO - 1)
                if tipo & T_OBJETO:
                    objetos += 1
                    if "OBJ_LLAMA" in dato:
                        llamas += 1
                    if llave is not None:
                        llaves.setdefault(llave, []).append(sala.numero)
                if tipo & (T_PUERTA | T_OBJETO | T_EMPUJA) and borde:
                    raise ErrorDeSala(f"{sala.linea}: puerta, objeto o bloque en el borde ({x}, {y})")
                if c == "g":
                    faros += 1
                    if sala.mapa[y][x + 1:x + 2] != "h" or y + 1 >= ALTO or \
                            sala.mapa[y + 1][x:x + 2] != "jk":
                        raise ErrorDeSala(f"{sala.linea}: el faro va en un cuadro gh / jk")
        if objetos > MAXOBJETOS:
            raise ErrorDeSala(f"{sala.linea}: más de {MAXOBJETOS} objetos")
        if len(sala.guardianes) > MAXGUARDIANES:
            raise ErrorDeSala(f"{sala.linea}: más de {MAXGUARDIANES} guardianes")
        cambian = sum(1 for fila in sala.mapa for c in fila if baldosas[c][0] & T_CAMBIA)
        if cambian > MAXCAMBIAN:
            raise ErrorDeSala(f"{sala.linea}: más de {MAXCAMBIAN} baldosas que cambian")
        if sum(1 for fila in sala.mapa for c in fila if se_llena(baldosas, c)) > MAXPOZOS:
            raise ErrorDeSala(f"{sala.linea}: más de {MAXPOZOS} aguas que se llenan con bloques")
        for tipo, x, y, parametro, velocidad, donde in sala.guardianes:
            comprueba_guardian(sala, baldosas, tipo, x, y, parametro, velocidad, donde)
        comprueba_bordes(salas, sala, baldosas)
    if llamas != 7:
        raise ErrorDeSala(f"hay {llamas} llamas y tienen que ser 7")
    if faros != 1:
        raise ErrorDeSala("tiene que haber un faro")
    for llave in range(4):
        if len(llaves.get(llave, [])) != 1:
            raise ErrorDeSala(f"la llave {llave} tiene que estar una vez")
    comprueba_alcance(salas, inicio, baldosas)


def comprueba_guardian(sala, baldosas, tipo, x, y, parametro, velocidad, donde):
    if not (0 <= x <= 240 and 0 <= y <= 144 and 0 < velocidad < 256):
        raise ErrorDeSala(f"{donde}: guardián fuera de la sala o con velocidad imposible")
    if tipo == "sombra" and parametro not in DIRECCIONES:
        raise ErrorDeSala(f"{donde}: la sombra va hacia derecha, izquierda, arriba o abajo")
    if tipo == "murcielago":
        partes = parametro.split("-")
        if len(partes) != 2 or partes[0] not in ("arriba", "abajo") or \
                partes[1] not in ("izquierda", "derecha"):
            raise ErrorDeSala(f"{donde}: el murciélago va en diagonal: abajo-derecha...")
    if tipo == "arana" and not (parametro.isdigit() and 8 <= int(parametro) <= 128):
        raise ErrorDeSala(f"{donde}: la araña necesita el largo de su hilo (8-128)")
    if tipo == "espectro":
        return  # atraviesa los muros
    for py in (y + 2, y + 13):
        for px in (x + 2, x + 13):
            tipo_baldosa = baldosas[sala.baldosa(px // 16, py // 16)][0]
            if tipo_baldosa & (T_SOLIDO | T_PELIGRO | T_PUERTA | T_FARO):
                raise ErrorDeSala(f"{donde}: el guardián empieza metido en un muro o peligro")


def comprueba_bordes(salas, sala, baldosas):
    fila, columna = divmod(sala.numero, COLUMNAS)
    lados = [
        ("norte", -1, 0, [(x, 0) for x in range(ANCHO)], [(x, ALTO - 1) for x in range(ANCHO)]),
        ("sur", 1, 0, [(x, ALTO - 1) for x in range(ANCHO)], [(x, 0) for x in range(ANCHO)]),
        ("oeste", 0, -1, [(0, y) for y in range(ALTO)], [(ANCHO - 1, y) for y in range(ALTO)]),
        ("este", 0, 1, [(ANCHO - 1, y) for y in range(ALTO)], [(0, y) for y in range(ALTO)]),
    ]
    for nombre, df, dc, propias, ajenas in lados:
        f, c = fila + df, columna + dc
        vecina = salas.get(f * COLUMNAS + c) if 0 <= f < FILAS and 0 <= c < COLUMNAS else None
        for (x, y), (vx, vy) in zip(propias, ajenas):
            tipo = baldosas[sala.baldosa(x, y)][0]
            if tipo & T_PELIGRO and vecina is None:
                continue  # el mar de la Puerta del Mar llega al borde
            abierta = pasable(baldosas, sala.baldosa(x, y))
            if vecina is None:
                if abierta:
                    raise ErrorDeSala(f"{sala.linea}: salida al {nombre} fuera del mapa")
            elif abierta != pasable(baldosas, vecina.baldosa(vx, vy)):
                raise ErrorDeSala(
                    f"{sala.linea}: el borde {nombre} no casa con «{vecina.nombre}» en ({x}, {y})")


def comprueba_alcance(salas, inicio, baldosas):
    """Recorre el mundo baldosa a baldosa, abriendo puertas con las llaves que se alcanzan."""
    sala0, x0, y0 = inicio
    comienzo = (sala0, (x0 + 8) // 16, (y0 + 10) // 16)
    if not pasable(baldosas, salas[sala0].baldosa(comienzo[1], comienzo[2])):
        raise ErrorDeSala("Lía empieza encima de algo que no se pisa")
    llaves = frozenset()
    while True:
        vistas = recorre(salas, baldosas, comienzo, llaves)
        nuevas = set(llaves)
        for s, x, y in vistas:
            llave = baldosas[salas[s].baldosa(x, y)][2]
            if baldosas[salas[s].baldosa(x, y)][0] & T_OBJETO and llave is not None:
                nuevas.add(llave)
        if nuevas == set(llaves):
            break
        llaves = frozenset(nuevas)
    for sala in salas.values():
        for y, fila in enumerate(sala.mapa):
            for x, c in enumerate(fila):
                tipo = baldosas[c][0]
                if tipo & T_OBJETO and (sala.numero, x, y) not in vistas:
                    raise ErrorDeSala(f"{sala.linea}: no se llega al objeto de ({x}, {y})")
                if c == "g" and not any((sala.numero, x + dx, y + dy) in vistas
                                        for dx in range(-1, 3) for dy in range(-1, 3)):
                    raise ErrorDeSala(f"{sala.linea}: no se llega al faro")


def recorre(salas, baldosas, comienzo, llaves):
    bloques = {n for n, sala in salas.items() if con_bloques(sala, baldosas)}
    vistas = {comienzo}
    cola = deque([comienzo])
    while cola:
        s, x, y = cola.popleft()
        for dx, dy in DIRECCIONES.values():
            ns, nx, ny = s, x + dx, y + dy
            if nx < 0:
                ns, nx = s - 1, ANCHO - 1
            elif nx >= ANCHO:
                ns, nx = s + 1, 0
            elif ny < 0:
                ns, ny = s - COLUMNAS, ALTO - 1
            elif ny >= ALTO:
                ns, ny = s + COLUMNAS, 0
            if ns not in salas or (ns, nx, ny) in vistas:
                continue
            if pisable(baldosas, salas[ns].baldosa(nx, ny), llaves, ns in bloques):
                vistas.add((ns, nx, ny))
                cola.append((ns, nx, ny))
    return vistas


def cadena(texto, codigos):
    """Texto -> literal de pasmo con los códigos de la fuente del juego."""
    partes = []
    for c in texto:
        if c not in codigos:
            raise ErrorDeSala(f"la fuente no tiene el carácter {c!r}")
        codigo = codigos[c]
        partes.append(c if 32 <= codigo < 127 and c not in '"\\' else f"\\x{codigo:02X}")
    return '"' + "".join(partes) + '"'


def comprime(mapa):
    """RLE de los 160 caracteres: un carácter suelto va tal cual; n iguales (3 a 127), el
    byte 128 + n y el carácter."""
    texto, salida, i = "".join(mapa), bytearray(), 0
    while i < len(texto):
        n = 1
        while i + n < len(texto) and texto[i + n] == texto[i] and n < 127:
            n += 1
        if n >= 3:
            salida += bytes([128 + n, ord(texto[i])])
        else:
            salida += texto[i:i + n].encode("ascii")
        i += n
    return bytes(salida)


def escribe_salas(ruta, ruta_baldosas, destino, codigos):
    baldosas = lee_baldosas(ruta_baldosas)
    salas, inicio, escenas = lee_salas(ruta)
    comprueba(salas, inicio, baldosas)
    if "final" not in escenas:
        raise ErrorDeSala("falta la «escena final»")
    for escena in escenas.values():
        comprueba_escena(escena, baldosas)
    lineas = ["; Generado por construye.py desde salas.txt: no editar.",
              f"SALAINICIAL equ {inicio[0]}", f"XINICIAL equ {inicio[1]}",
              f"YINICIAL equ {inicio[2]}", f"SALASDELMAPA equ {len(salas)}", "TablaSalas:"]
    lineas += [f"        dw {'Sala_' + str(n) if n in salas else 0}"
               for n in range(COLUMNAS * FILAS)]
    # por sala, los bits de sus objetos que son llamas (para el mapa)
    llamas = []
    for n in range(COLUMNAS * FILAS):
        bits, numero = 0, 0
        for fila in (salas[n].mapa if n in salas else []):
            for c in fila:
                tipo, dato, _ = baldosas[c]
                if tipo & T_OBJETO:
                    if "OBJ_LLAMA" in dato:
                        bits |= 1 << numero
                    numero += 1
        llamas.append(bits)
    # por sala, sus salidas (para los pasos del mapa): 1 norte, 2 sur, 4 oeste, 8 este
    salidas = []
    for n in range(COLUMNAS * FILAS):
        bits = 0
        if n in salas:
            m = salas[n]
            for bit, (x, y) in ((1, (7, 0)), (2, (7, ALTO - 1)), (4, (0, 4)), (8, (ANCHO - 1, 4))):
                if pasable(baldosas, m.baldosa(x, y)):
                    bits |= bit
        salidas.append(bits)
    lineas.append("SalidasDeSala:")
    lineas.append("        db " + ", ".join(str(b) for b in salidas))
    lineas.append("LlamasDeSala:")
    lineas.append("        db " + ", ".join(str(b) for b in llamas))
    for n in sorted(salas):
        sala = salas[n]
        lineas.append(f"Sala_{n}:  ; {sala.nombre.encode('ascii', 'replace').decode()}")
        lineas.append(f"        dw Nombre_{n}, Guardianes_{n}")
        lineas.append("        db " + ", ".join(f"0x{c:02X}" for c in sala.colores) +
                      f", '{sala.bajo}', {1 if sala.viento else 0}")
        lineas.append("        db " + ", ".join(str(b) for b in comprime(sala.mapa)))
        lineas.append(f"Guardianes_{n}:")
        lineas.append(f"        db {len(sala.guardianes)}")
        for tipo, x, y, parametro, velocidad, _ in sala.guardianes:
            dx, dy, largo = 0, 0, 0
            if tipo == "sombra":
                dx, dy = DIRECCIONES[parametro]
            elif tipo == "murcielago":
                vertical, horizontal = parametro.split("-")
                dx, dy = DIRECCIONES[horizontal][0], DIRECCIONES[vertical][1]
            elif tipo == "arana":
                largo = int(parametro)
            elif tipo == "chispa":
                largo = x       # el sitio al que vuelve tras cada tiro: x aquí, y en el ancla
            lineas.append(f"        db {GUARDIANES[tipo]}, {x}, {y}, {dx & 255}, {dy & 255}, "
                          f"{largo}, {velocidad}")
        lineas.append(f"Nombre_{n}:")
        lineas.append(f"        db {cadena(sala.nombre.upper(), codigos)}, 0")
    for nombre, escena in sorted(escenas.items()):
        lineas.append(f"Escena_{nombre}:")
        lineas.append("        db " + ", ".join(f"0x{c:02X}" for c in escena.colores))
        lineas.append("        db " + ", ".join(str(b) for b in comprime(escena.mapa)))
    (destino / "salas.inc").write_text("\n".join(lineas) + "\n", encoding="ascii")
