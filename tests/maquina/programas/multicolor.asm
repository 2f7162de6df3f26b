; Una celda multicolor: cada cuadro, la celda de la fila 12, columna 0 (líneas 96 a 103, toda
; tinta) se pone azul al empezar y roja cuando el haz va por la línea 100. Pintada como la
; pinta el haz, sus líneas de arriba salen azules y las de abajo rojas; pintada con la memoria
; del fin de cuadro, roja entera.
        org 0
        jp inicio

        org 0x38                ; IM 1: sólo despierta al HALT
        ei
        ret

inicio: di
        ld sp,0
        ld hl,0x4000            ; el mapa entero, tinta
        ld de,0x4001
        ld bc,6143
        ld (hl),0xFF
        ldir
        ld hl,0x5800            ; los atributos: tinta blanca sobre negro
        ld de,0x5801
        ld bc,767
        ld (hl),0x07
        ldir
        im 1
        ei
cuadro: halt
        ld a,0x01               ; tinta azul, unos 50 T tras la interrupción
        ld (0x5800+12*32),a
        ld bc,1400              ; 1400 vueltas de 26 T: hasta la línea 100 (T 36.738)
espera: dec bc
        ld a,b
        or c
        jr nz,espera
        ld a,0x02               ; tinta roja
        ld (0x5800+12*32),a
        jr cuadro
        end
