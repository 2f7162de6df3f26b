#!/usr/bin/env python3
"""Escribe en memory/cartucho.txt un cartucho provisional mínimo con la disposición del de verdad.

0x0000: DI; JP 0xF4C0. 0x0023: las 24 direcciones de pantalla de la primera línea de cada fila
de caracteres. 0xF4C0: HALT; JR 0xF4C0. Ceros en todo lo demás. El juego de verdad, cuando llegue,
ocupa su sitio (cartridge/ hace su texto).
"""
from pathlib import Path

BYTES_CARTUCHO = 65382  # 0x0000-0xFF65

imagen = bytearray(BYTES_CARTUCHO)
imagen[0x0000:0x0004] = bytes([0xF3, 0xC3, 0xC0, 0xF4])
for fila in range(24):
    direccion = 0x4000 + (fila // 8) * 0x800 + (fila % 8) * 32
    imagen[0x0023 + 2 * fila:0x0025 + 2 * fila] = direccion.to_bytes(2, "little")
imagen[0xF4C0:0xF4C3] = bytes([0x76, 0x18, 0xFD])

texto = "".join(f"{byte:02X} " for byte in imagen)
Path(__file__).with_name("cartucho.txt").write_text(texto, encoding="ascii")
