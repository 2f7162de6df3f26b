#!/usr/bin/python3
"""La ronda perfecta de salas.txt: el camino más corto que, desde el principio, recoge las siete
llamas (con las llaves que hagan falta por el camino) y llega al pie del Gran Faro.

Cuenta baldosas de 16 × 16 en ocho direcciones (Lía anda dos puntos por cuadro en cada eje,
así que cada baldosa, recta o en diagonal, son ocho cuadros) y da el orden de lo que recoge.
No cuenta lo que se espera (braseros, marea, guardianes) ni lo que cuesta mover los bloques:
es lo menos que puede durar una vuelta. Da también el aceite que gasta en la primera vuelta,
cuántas tinajas le hacen falta y por cuántas pasa.

Uso: /usr/bin/python3 cartridge/herramientas/ronda.py [salas.txt]
"""

import heapq
import sys
from collections import deque
from pathlib import Path

CARPETA = Path(__file__).resolve().parent
sys.path.insert(0, str(CARPETA))

import salas as S  # noqa: E402

CUADROSPORBALDOSA = 8
GOTEO, ACEITEMAXIMO, ACEITETINAJA = 64, 112, 56  # como en partida.asm y constantes.asm


def vecina(mapa, s, x, y, dx, dy):
    """La baldosa de al lado (en la sala vecina si se sale por un borde), o None."""
    nx, ny, ns = x + dx, y + dy, s
    if nx < 0:
        ns, nx = s - 1, S.ANCHO - 1
    elif nx >= S.ANCHO:
        ns, nx = s + 1, 0
    elif ny < 0:
        ns, ny = s - S.COLUMNAS, S.ALTO - 1
    elif ny >= S.ALTO:
        ns, ny = s + S.COLUMNAS, 0
    if dx and ns // S.COLUMNAS != s // S.COLUMNAS:
        return None
    return (ns, nx, ny) if ns in mapa else None


def distancias(mapa, baldosas, bloques, origen, llaves, padres=None):
    """Baldosas hasta cada sitio desde origen, con esas llaves (y, si se da padres, de dónde
    se llega a cada uno)."""
    def pisa(s, x, y):
        return S.pisable(baldosas, mapa[s].baldosa(x, y), llaves, s in bloques)
    dist = {origen: 0}
    cola = deque([origen])
    while cola:
        n = cola.popleft()
        s, x, y = n
        for dx, dy in ((1, 0), (-1, 0), (0, 1), (0, -1), (1, 1), (1, -1), (-1, 1), (-1, -1)):
            if dx and dy:  # en diagonal, sin cortar esquinas y dentro de la sala
                if not (0 <= x + dx < S.ANCHO and 0 <= y + dy < S.ALTO) or \
                        not (pisa(s, x + dx, y) and pisa(s, x, y + dy) and pisa(s, x + dx, y + dy)):
                    continue
                m = (s, x + dx, y + dy)
            else:
                m = vecina(mapa, s, x, y, dx, dy)
                if m is None or not pisa(*m):
                    continue
            if m not in dist:
                dist[m] = dist[n] + 1
                if padres is not None:
                    padres[m] = n
                cola.append(m)
    return dist


def ronda(ruta):
    baldosas = S.lee_baldosas(CARPETA.parent / "baldosas.asm")
    mapa, inicio, _ = S.lee_salas(ruta)
    bloques = {n for n, sala in mapa.items() if S.con_bloques(sala, baldosas)}
    objetos, faro = [], None  # (qué, (sala, x, y), llave)
    for n, sala in mapa.items():
        for y in range(S.ALTO):
            for x in range(S.ANCHO):
                tipo, dato, llave = baldosas[sala.baldosa(x, y)]
                if tipo & S.T_OBJETO and ("OBJ_LLAMA" in dato or llave is not None):
                    objetos.append(("llama" if llave is None else f"llave {llave}", (n, x, y), llave))
                if sala.baldosa(x, y) == "g":
                    faro = (n, x, y + 2)  # al pie, bajo el cuadro gh / jk
    sala0, x0, y0 = inicio
    sitios = [(sala0, (x0 + 8) // 16, (y0 + 10) // 16)] + [p for _, p, _ in objetos] + [faro]
    tabla = {}
    for juego in range(16):
        llaves = frozenset(k for k in range(4) if juego >> k & 1)
        for i, sitio in enumerate(sitios[:-1]):
            d = distancias(mapa, baldosas, bloques, sitio, llaves)
            tabla[juego, i] = [d.get(otro) for otro in sitios]
    llamas = sum(1 << i for i, (que, _, _) in enumerate(objetos) if que == "llama")
    cola, vistos, fin = [(0, 0, 0, (sitios[0],))], set(), len(sitios) - 1
    while cola:
        coste, hechos, donde, camino = heapq.heappop(cola)
        if (hechos, donde) in vistos:
            continue
        vistos.add((hechos, donde))
        if donde == fin:
            return coste, camino
        juego = sum(1 << llave for i, (_, _, llave) in enumerate(objetos)
                    if llave is not None and hechos >> i & 1)
        if hechos & llamas == llamas:
            d = tabla[juego, donde][fin]
            if d is not None:
                heapq.heappush(cola, (coste + d, hechos, fin, camino + (("faro", faro, d, juego),)))
            continue
        for i, (que, sitio, _) in enumerate(objetos):
            d = tabla[juego, donde][i + 1]
            if not hechos >> i & 1 and d is not None:
                heapq.heappush(cola, (coste + d, hechos | 1 << i, i + 1,
                                      camino + ((que, sitio, d, juego),)))
    return None, ()


def baldosas_de(ruta, camino):
    """Las baldosas (sala, x, y) de cada tramo de la ronda, en orden, sin la de salida."""
    baldosas = S.lee_baldosas(CARPETA.parent / "baldosas.asm")
    mapa, _, _ = S.lee_salas(ruta)
    bloques = {n for n, sala in mapa.items() if S.con_bloques(sala, baldosas)}
    tramos, desde = [], camino[0]
    for _, sitio, _, juego in camino[1:]:
        padres = {}
        distancias(mapa, baldosas, bloques, desde, frozenset(k for k in range(4) if juego >> k & 1),
                   padres)
        paso, tramo = sitio, [sitio]
        while padres[paso] != desde:
            paso = padres[paso]
            tramo.append(paso)
        tramos.append(tramo[::-1])
        desde = sitio
    return tramos


def salas_de(tramo, desde):
    """Las salas por las que pasa un tramo que sale de la baldosa desde."""
    salas = [desde[0]]
    for sala, _, _ in tramo:
        if sala != salas[-1]:
            salas.append(sala)
    return salas


def main():
    ruta = Path(sys.argv[1]) if len(sys.argv) > 1 else CARPETA.parent / "salas.txt"
    coste, camino = ronda(ruta)
    if coste is None:
        print("no hay ronda: algo no se alcanza", file=sys.stderr)
        return 1
    tramos = baldosas_de(ruta, camino)
    desde = camino[0]
    for (que, sitio, d, _), tramo in zip(camino[1:], tramos):
        sala, x, y = sitio
        print(f"  {que:10s} sala {sala:2d} ({x:2d}, {y}): {d:3d} baldosas, "
              f"por {' '.join(map(str, salas_de(tramo, desde)))}")
        desde = sitio
    cuadros = coste * CUADROSPORBALDOSA
    print(f"{coste} baldosas, {cuadros} cuadros: {cuadros // 3000} min {cuadros % 3000 // 50} s "
          "andando sin parar")
    # El aceite: un punto cada GOTEO cuadros (el doble de deprisa con viento), en la primera vuelta.
    mapa, _, _ = S.lee_salas(ruta)
    pisadas = [b for tramo in tramos for b in tramo]
    viento = sum(mapa[s].viento for s, _, _ in pisadas)
    gasto = (len(pisadas) + viento) * CUADROSPORBALDOSA / GOTEO
    tinajas = len({b for b in pisadas if mapa[b[0]].baldosa(b[1], b[2]) == "o"})
    faltan = max(0, -int((ACEITEMAXIMO - gasto) // ACEITETINAJA))
    print(f"gasta {gasto:.0f} puntos de aceite de {ACEITEMAXIMO} ({viento} baldosas con viento): "
          f"necesita {faltan} tinaja{'s' if faltan != 1 else ''} y pasa por {tinajas}")
    return 0


if __name__ == "__main__":
    sys.exit(main())
