; Escribe el mapa de la pantalla (0x4000-0x57FF) una y otra vez, sin interrupciones.
        ORG 0
        di
        ld sp,0
        ld c,0
vuelta: ld hl,04000H
bucle:  ld a,l
        xor c
        ld (hl),a
        inc hl
        ld a,h
        cp 058H
        jr nz,bucle
        inc c
        jr vuelta
