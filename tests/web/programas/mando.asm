; Llena la pantalla de tinta y lee la palanca Kempston (puerto 0x1F) sin parar, con el borde de
; sus tres bits de abajo: derecha da azul, izquierda rojo y abajo verde. Así la prueba de la
; página ve que corre y lo que llega del mando.
        org 32768
inicio: ld hl,16384
        ld de,16385
        ld bc,6143
        ld (hl),255
        ldir
        di
bucle:  in a,(31)
        and 7
        out (254),a
        jr bucle
        end inicio
