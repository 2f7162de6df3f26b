; Aritmética y lógica con registros, con (IX+d) y con (IY+d), sin fin y sin interrupciones.
        ORG 0
        di
        ld sp,0
        ld ix,08000H
        ld iy,08100H
        ld hl,0
vuelta: ld b,0
bucle:  ld a,b
        add a,c
        adc a,d
        sub e
        sbc a,h
        and 07FH
        xor l
        or b
        cp c
        inc c
        dec d
        ld e,a
        add a,(ix+3)
        ld (ix+4),a
        xor (iy-2)
        ld (iy+1),a
        inc (ix+5)
        ld l,(iy+1)
        rlca
        add hl,bc
        inc ix
        dec iy
        djnz bucle
        ld ix,08000H
        ld iy,08100H
        jr vuelta
