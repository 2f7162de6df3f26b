; Datos que genera construye.py (fuente, celdas, figuras, salas, portada) y tablas fijas.

Fuente:         incbin "fuente.bin"     ; del carácter 32 al ULTIMO_CARACTER, 8 bytes cada uno
Celdas:         incbin "celdas.bin"     ; las celdas de 8 × 8 de las baldosas
SpritesFuente:  incbin "sprites.bin"    ; por figura: 16 filas de dibujo y 16 de máscara
FinSprites:
PortadaComprimida:
                incbin "portada.rle"    ; la portada entera, para volver a ella

        include "salas.inc"
        include "filas.inc"

; Dirección en pantalla de cada una de las 192 líneas.
TablaLineas:
linea   defl 0
        rept 192
        dw PANTALLA + ((linea & 0xC0) << 5) + ((linea & 7) << 8) + ((linea & 0x38) << 2)
linea   defl linea + 1
        endm

; El bit de cada punto dentro de su byte, y el de un par de puntos.
TablaBits:
        db 0x80, 0x40, 0x20, 0x10, 0x08, 0x04, 0x02, 0x01
TablaPares:
        db 0xC0, 0x60, 0x30, 0x18, 0x0C, 0x06, 0x03, 0x01

; Tablas que llena el arranque.
PunterosBaldosa:
        ds 2 * 64
TablaCaracteres:
        ds 96
