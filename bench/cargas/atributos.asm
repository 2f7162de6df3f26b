; Escribe los atributos (0x5800-0x5AFF) una y otra vez, sin interrupciones.
        ORG 0
        di
        ld sp,0
        ld c,0
vuelta: ld hl,05800H
bucle:  ld a,l
        add a,c
        ld (hl),a
        inc hl
        ld a,h
        cp 05BH
        jr nz,bucle
        inc c
        jr vuelta
