#!/usr/bin/env python3
"""Pasa una cinta .tap a una .tzx de bloques CSW en Z-RLE (comprimidos con zlib), con los tiempos
del cargador de la ROM muestreados a 44.100 Hz: la prueba de la página abre con ella lo que
comprime zlib y no escribió nadie del equipo."""
import struct
import sys
import zlib

FRECUENCIA = 44100
RELOJ = 3_500_000


def bloques(tap):
    i = 0
    while i + 2 <= len(tap):
        largo = tap[i] | tap[i + 1] << 8
        yield tap[i + 2:i + 2 + largo]
        i += 2 + largo


def pulsos(bloque):
    """Los pulsos del bloque en T-estados: guía, sincronía y dos por bit."""
    yield from [2168] * (8063 if bloque[0] < 128 else 3223)
    yield from (667, 735)
    for byte in bloque:
        for bit in range(7, -1, -1):
            yield from [1710 if byte >> bit & 1 else 855] * 2


def csw(bloque):
    rle = bytearray()
    hecho = cuenta = 0
    tiempo = 0
    for t in pulsos(bloque):
        tiempo += t
        muestras = round(tiempo * FRECUENCIA / RELOJ) - hecho
        hecho += muestras
        cuenta += 1
        rle += bytes([muestras]) if 0 < muestras < 256 else b"\0" + struct.pack("<I", muestras)
    datos = zlib.compress(bytes(rle))
    cuerpo = struct.pack("<H", 1000) + FRECUENCIA.to_bytes(3, "little") + bytes([2])
    cuerpo += struct.pack("<I", cuenta) + datos
    return b"\x18" + struct.pack("<I", len(cuerpo)) + cuerpo


with open(sys.argv[1], "rb") as f:
    tap = f.read()
with open(sys.argv[2], "wb") as f:
    f.write(b"ZXTape!\x1a\x01\x14" + b"".join(csw(b) for b in bloques(tap)))
