; Pone el borde rojo y la pantalla entera de tinta, y se queda dando vueltas: así la prueba de
; la página ve que el programa cargado de la cinta corre.
        org 32768
inicio: ld a,2
        out (254),a
        ld hl,16384
        ld de,16385
        ld bc,6143
        ld (hl),255
        ldir
bucle:  jr bucle
        end inicio
