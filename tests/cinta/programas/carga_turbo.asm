; Lo que trae el bloque turbo: escribe su texto por el puerto 1 y se para.
        org 0A000h
        ld hl,texto
bucle:  ld a,(hl)
        or a
        jr z,fin
        out (1),a
        inc hl
        jr bucle
fin:    di
        halt
texto:  db "CARGA TURBO BIEN",0
        ds 40 - ($ - 0A000h)
        end
