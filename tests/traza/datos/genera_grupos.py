#!/usr/bin/env python3
"""Escribe grupos.asm: cada código de cada grupo (sin prefijo, CB, ED, DD, FD, DDCB, FDCB)
ejecutado con varios juegos de registros, y después los saltos, llamadas y retornos con cada
condición. Tras cada caso los registros y SP se apilan en un registro que corre por la memoria
alta, así que la huella de la memoria de cada cuadro los recoge todos."""

DATOS = 0x9180  # direcciones de memoria con las que se prueba: 0x9100-0x92FF
NN = '09180H'

# Los de control (saltos, llamadas, retornos, HALT, DI, EI) y los prefijos van aparte.
CONTROL = {0x10, 0x18, 0x20, 0x28, 0x30, 0x38, 0x76, 0xC3, 0xCD, 0xC9, 0xE9, 0xF3, 0xFB,
           0xCB, 0xDD, 0xED, 0xFD}
CONTROL |= {c for c in range(0xC0, 0x100) if c & 7 in (0, 2, 4, 7)}

def operandos(op):
    """Bytes que siguen al código sin prefijo."""
    if op in (0x01, 0x11, 0x21, 0x31):
        return [0x34, 0x92]
    if op in (0x22, 0x2A, 0x32, 0x3A):
        return [DATOS & 0xFF, DATOS >> 8]
    if op & 0xC7 == 0x06 or op & 0xC7 == 0xC6:
        return [0x5A]
    if op == 0xD3:
        return [0xFE]  # OUT (0xFE),A: borde y altavoz
    if op == 0xDB:
        return [0xFE]
    return []

def usa_memoria(op):
    return (op in (0x02, 0x0A, 0x12, 0x1A, 0x22, 0x2A, 0x32, 0x3A, 0x34, 0x35, 0x36, 0xE3)
            or (0x40 <= op < 0xC0 and (op & 7 == 6 or (op & 0xF8) == 0x70))
            or op in (0xC1, 0xD1, 0xE1, 0xF1, 0xC5, 0xD5, 0xE5, 0xF5))

casos = []  # (bytes, seguro): seguro = sólo con registros que señalan a los datos

for op in range(256):
    if op in CONTROL:
        continue
    casos.append(([op] + operandos(op), usa_memoria(op)))

for op in range(256):
    casos.append(([0xCB, op], (op & 7) == 6))

for op in range(256):
    if 0x40 <= op < 0x80:
        y, z = (op >> 3) & 7, op & 7
        if z == 5 and op not in (0x45, 0x4D):  # RETN, RETI van con los retornos
            continue
        if op in (0x45, 0x4D):
            continue
        if z == 6:
            continue  # IM va aparte
        extra = [DATOS & 0xFF, DATOS >> 8] if z == 3 else []
        casos.append(([0xED, op] + extra, z in (3, 7)))
    elif (op & 0xE4) == 0xA0:
        if op & 0x10:
            continue  # las que se repiten están en bloques.asm
        casos.append(([0xED, op], True))
    elif op % 5 == 0:
        casos.append(([0xED, op], False))  # sin instrucción: una muestra

def indice(prefijo):
    for op in range(256):
        if op in CONTROL or op in (0xE9,):
            continue
        if op in (0x22, 0x2A):
            casos.append(([prefijo, op, DATOS & 0xFF, DATOS >> 8], False))
            continue
        if op == 0x21:
            casos.append(([prefijo, op, 0x55, 0x91], False))
            continue
        if op == 0x36:
            casos.append(([prefijo, op, 0xFE, 0x77], True))
            continue
        if op in (0x26, 0x2E):
            casos.append(([prefijo, op, 0xA5], False))
            continue
        memoria = op in (0x34, 0x35) or (0x40 <= op < 0xC0 and op != 0x76 and
                                         (op & 7 == 6 or (op & 0xF8) == 0x70))
        if memoria:
            for d in (0x03, 0xFB):
                casos.append(([prefijo, op, d], True))
            continue
        # Los demás: con el índice (IXH, IXL, ADD IX, PUSH IX...) o el prefijo solo.
        casos.append(([prefijo, op] + operandos(op), usa_memoria(op) or op in (0xE1, 0xE5)))
    for op in range(256):
        for d in ((0x02, 0xFD) if op % 3 == 0 else (0x7F,)):
            casos.append(([prefijo, 0xCB, d, op], True))

indice(0xDD)
indice(0xFD)

def hexa(v):
    return '0%02XH' % v

out = []
w = out.append
w('; Generado por genera_grupos.py: no se edita a mano.')
w('casos:')
for bytes_, seguro in casos:
    assert len(bytes_) <= 4, bytes_
    relleno = bytes_ + [0] * (4 - len(bytes_))
    w('        DEFB %s, %d' % (', '.join(hexa(b) for b in relleno), 1 if seguro else 0))
w('        DEFB 0FFH  ; fin')
w('ncasos  EQU %d' % len(casos))

# Condiciones: cada salto, llamada y retorno condicional con F de cada juego de banderas.
efes = [0x00, 0xFF, 0x01, 0x04, 0x40, 0x80, 0x41, 0x84, 0xC5, 0x3A]
w('condiciones:')
n = 0
for f in efes:
    for cc in range(8):
        for forma in ('jp', 'jr', 'call', 'ret'):
            if forma == 'jr' and cc >= 4:
                continue
            cond = ['nz', 'z', 'nc', 'c', 'po', 'pe', 'p', 'm'][cc]
            n += 1
            w('        ld bc,%s' % hexa(f))
            w('        push bc')
            w('        pop af')
            w('        ld hl,0')
            if forma == 'ret':
                w('        call ret_%s' % cond)
            elif forma == 'call':
                w('        call %s,suma_uno' % cond)
            else:
                w('        %s %s,cond_%d' % (forma, cond, n))
                w('        inc hl')
                w('cond_%d:' % n)
            w('        call anota')
w('        ret')
for cond in ['nz', 'z', 'nc', 'c', 'po', 'pe', 'p', 'm']:
    w('ret_%s:  ret %s' % (cond, cond))
    w('        inc hl')
    w('        ret')
open('grupos_casos.asm', 'w').write('\n'.join(out) + '\n')
print(len(casos), 'casos')
