; Escribe un texto por el puerto de consola 1 y se para con DI y HALT: así las pruebas ven
; que el programa cargado de la cinta corre.
        org 32768
inicio: ld hl,texto
bucle:  ld a,(hl)
        or a
        jr z,fin
        out (1),a
        inc hl
        jr bucle
fin:    di
        halt
texto:  db "CARGADO DE LA CINTA",0
        end inicio
