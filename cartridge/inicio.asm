; Lo que va en las direcciones fijas del principio: el salto al arranque, la rutina que da
; la dirección de una celda de la pantalla y la tabla de filas que usa.

        di                      ; 0x0000
        jp Arranque             ; 0x0001: la rutina de arranque está en 0xF4C0

; 0x0004. Entrada: L = fila de caracteres (0-23), H = columna (0-31).
; Salida: HL = dirección en pantalla de la primera línea de esa celda. Conserva BC y DE.
DireccionCelda:
        push de
        ld a,h
        ld h,0
        add hl,hl
        ld de,TablaFilas
        add hl,de
        ld e,(hl)
        inc hl
        ld d,(hl)
        ex de,hl
        add a,l
        ld l,a
        pop de
        ret

        defs 0x0023 - $

; 0x0023: la dirección de la primera línea de cada fila de caracteres.
TablaFilas:
fila    defl 0
        rept 24
        dw PANTALLA + ((fila & 0x18) << 8) + ((fila & 7) << 5)
fila    defl fila + 1
        endm
